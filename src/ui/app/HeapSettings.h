#pragma once
// How the C library's heap keeps freed memory. Called first thing in main,
// before any thread has taken memory.

namespace kalvora {

// The PDF engine takes and frees two 10 MB buffers for every page it writes.
// Taken from the kernel and handed back each time (as blocks that large are),
// they cost more than the page itself: they stay in the heap instead, and the
// heap keeps that much free room. A worker thread's own heap may still hand
// room back after a page. Later calls change nothing.
void KeepLargeBlocksInHeap();

}  // namespace kalvora
