#pragma once
// Memory that a closed screen freed goes back to the system, instead of
// staying with the process as free heap.

namespace kalvora {

void ReturnFreedMemory();

}  // namespace kalvora
