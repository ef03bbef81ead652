#pragma once
// How the C library's heap keeps freed memory. Called first thing in main,
// before any thread has taken memory.

namespace kalvora {

// The PDF engine takes and frees two 10 MB buffers for every page it writes,
// on the output's worker thread. Taken from the kernel and handed back each
// time (as blocks that large are, and as a worker thread's own heap does once
// nothing lies behind them), they cost more than the page itself: every thread
// takes from the one heap, which keeps them. Later calls change nothing.
void KeepLargeBlocksInHeap();

}  // namespace kalvora
