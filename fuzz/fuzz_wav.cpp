// The WAV reader and the sound loader, at the device's usual rate.
#include "FuzzSupport.h"
#include "media/PcmSound.h"
#include "media/WaveFile.h"

using namespace kalvora;
using namespace kalvora::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = Put("sound.wav", Bytes(data, size));
  LoadPcmSound(path, 22050);
  WaveFile wave;
  if (wave.Open(path) && wave.FindData()) {
    uint8_t buffer[4096];
    while (wave.Read(sizeof buffer, buffer) > 0) {
    }
  }
  return 0;
}
