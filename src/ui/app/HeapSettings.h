#pragma once
// How the C library's heap keeps freed memory. Called first thing in main,
// before any thread has taken memory, so that every thread shares the one heap.

namespace kalvora {

// The PDF engine takes and frees two 10 MB buffers for every page it writes.
// Taken from the kernel and handed back each time (as blocks that large are,
// and as a worker thread's own heap does), they cost more than the page
// itself: they stay in the one heap instead. Later calls change nothing.
void KeepLargeBlocksInHeap();

}  // namespace kalvora
