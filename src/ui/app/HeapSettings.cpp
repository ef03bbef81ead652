#include "ui/app/HeapSettings.h"

#include <cstdlib>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace kalvora {
namespace {
// Above the PDF engine's buffers, below the size that is mapped on its own.
constexpr size_t kRoomBytes = 20u << 20;
constexpr size_t kRooms = 3;
// Larger than any free block left in the heap: taken from its end, behind the rooms.
constexpr size_t kPinBytes = 2u << 20;
}  // namespace

void KeepLargeBlocksInHeap() {
#ifdef __GLIBC__
  static const bool once = [] {
    mallopt(M_MMAP_THRESHOLD, 24 << 20);
    mallopt(M_TRIM_THRESHOLD, 48 << 20);
    return true;
  }();
  (void)once;
#endif
}

LargeBlocksRoom::LargeBlocksRoom() {
  KeepLargeBlocksInHeap();  // else a block this large is mapped on its own
  void* volatile rooms[kRooms] = {};
  for (void* volatile& room : rooms) room = std::malloc(kRoomBytes);
  pin_ = std::malloc(kPinBytes);
  for (void* room : rooms) std::free(room);
}

LargeBlocksRoom::~LargeBlocksRoom() {
  std::free(pin_);
}

}  // namespace kalvora
