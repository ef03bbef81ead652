// The PNG reader.
#include "FuzzSupport.h"
#include "media/DibImage.h"
#include "media/cpng_read.h"

using namespace kalvora;
using namespace kalvora::fuzz;

// Loads the input as a picture from a file; the outcome is ignored, since a refused picture is a
// normal result.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = Put("picture.png", Bytes(data, size));
  DibImage image;
  image.LoadPng(path);
  return 0;
}
