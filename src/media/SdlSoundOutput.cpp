#include <SDL.h>
#include <alsa/asoundlib.h>

#include "media/CueMixer.h"
#include "media/SoundOutput.h"

namespace kalvora {
namespace {

constexpr Uint16 kDeviceFrames = 512;  // about 23 ms at 22050 Hz

// ALSA reports a PC without a sound card in a dozen lines on stderr; the
// station says it in one line of its own instead.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

class SdlSoundOutput : public SoundOutput {
 public:
  explicit SdlSoundOutput(SoundRenderer& renderer) : renderer_(renderer) {}
  ~SdlSoundOutput() override {
    if (device_) SDL_CloseAudioDevice(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool Open(int rate) {
    snd_lib_error_set_handler(&QuietAlsa);
    // SDL must leave SIGINT and SIGTERM to the station.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kDeviceFrames;
    want.callback = &SdlSoundOutput::Callback;
    want.userdata = this;
    // No changes allowed: SDL converts to whatever the hardware wants.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have_, 0);
    if (device_ == 0) return false;
    rate_ = rate;
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  int rate() const override { return rate_; }
  std::string Describe() const override {
    const char* driver = SDL_GetCurrentAudioDriver();
    return std::string("SDL ") + (driver ? driver : "?") + " " + std::to_string(rate_) + " Hz, " +
           std::to_string(have_.samples) + " frames";
  }

 private:
  static void Callback(void* self, Uint8* stream, int length) {
    auto* out = static_cast<SdlSoundOutput*>(self);
    const size_t frames = static_cast<size_t>(length) / (2 * sizeof(int16_t));
    // The buffer asked for now follows the one the device plays.
    const int64_t heard =
        clock_.NowNs() + static_cast<int64_t>(frames) * 1'000'000'000 / out->rate_;
    out->renderer_.Render(reinterpret_cast<int16_t*>(stream), frames, heard);
  }

  static inline MonotonicSoundClock clock_;
  SoundRenderer& renderer_;
  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec have_{};
  bool subsystem_ = false;
  int rate_ = 0;
};

}  // namespace

std::unique_ptr<SoundOutput> OpenSdlOutput(SoundRenderer& renderer, int rate) {
  auto out = std::make_unique<SdlSoundOutput>(renderer);
  if (!out->Open(rate)) return nullptr;
  return out;
}

}  // namespace kalvora
