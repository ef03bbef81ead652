#pragma once
// How the C library's heap keeps freed memory. Called first thing in main,
// before any thread has taken memory.

namespace kalvora {

// The PDF engine takes and frees two 10 MB buffers for every page it writes.
// Taken from the kernel and handed back each time (as blocks that large are,
// and as a worker thread's own heap does), they cost more than the page
// itself: they stay in the one heap instead. Later calls change nothing.
void KeepLargeBlocksInHeap();

// A worker thread has a heap of its own, which hands a large block's room back
// to the kernel once nothing lies behind it: for every page a heap mapped,
// grown and unmapped. While this lives, the calling thread's heap keeps room
// for the PDF engine's large buffers (held by a block behind them; faulted in
// only as far as used). Made just before the pages, so nothing else splits it.
class LargeBlocksRoom {
 public:
  LargeBlocksRoom();
  ~LargeBlocksRoom();
  LargeBlocksRoom(const LargeBlocksRoom&) = delete;
  LargeBlocksRoom& operator=(const LargeBlocksRoom&) = delete;

 private:
  void* volatile pin_ = nullptr;
};

}  // namespace kalvora
