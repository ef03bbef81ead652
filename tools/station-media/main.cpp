// Draws the demo station's pictures and records its sounds:
//   kalvora-station-media <station folder> <cache folder> <espeak-ng> <sox>
// Files that are already up to date are left alone, so that a build that
// changed nothing here costs a fraction of a second.
#include <sys/stat.h>

#include <QBuffer>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

#include "CueSynth.h"
#include "ExamArt.h"
#include "MediaWriter.h"
#include "ScreenArt.h"
#include "Voices.h"
#include "core/app/StationPaths.h"
#include "core/exam/ExamPicture.h"
#include "core/platform/FileSystem.h"
#include "media/DibImage.h"
#include "media/PcmSound.h"
#include "media/cpng_read.h"

namespace kalvora::art {
namespace {

// Brings the station's pictures, cue sounds and voices up to date in separate passes. Each pass
// asks the writer whether a file still matches its key, makes the bytes only if it does not,
// writes them, and then loads the file back through the station's own reader. A pass stops at its
// first failure and returns false, which main uses to skip the passes after it. The writer and the
// voice maker are held by reference, so both must outlive this object.
class Generator {
 public:
  Generator(MediaWriter& writer, VoiceMaker& voices)
      : writer_(writer), voices_(voices), build_(ProgramBuildKey()) {}

  bool Pictures(const std::string& folder, const std::vector<NamedPicture>& pictures) {
    for (const auto& [name, draw] : pictures) {
      const std::string rel = fs::Join(folder, name);
      if (writer_.UpToDate(rel, build_)) {
        writer_.CountSkipped();
        continue;
      }
      QByteArray png;
      QBuffer buffer(&png);
      buffer.open(QIODevice::WriteOnly);
      // The picture is drawn only here, after the up-to-date check, so a skipped file costs no
      // drawing. If encoding fails, nothing is written.
      if (!draw().save(&buffer, "PNG") ||
          !writer_.Write(rel, build_, std::string(png.constData(), png.size()))) {
        return Fail("cannot write " + rel);
      }
      // The station reads pictures with its own reader: make sure it can.
      DibImage check;
      if (!check.LoadPng(writer_.PathOf(rel))) return Fail("the station cannot read " + rel);
    }
    return true;
  }

  bool Cues() {
    for (const auto& [name, samples] : CueSounds()) {
      const std::string rel = fs::Join(paths::kSoundFolder, name);
      if (writer_.UpToDate(rel, build_)) {
        // The order matters: Playable loads the file from disk, so it has to run after Write.
        writer_.CountSkipped();
      } else if (!writer_.Write(rel, build_, WavBytes(samples)) || !Playable(rel)) {
        return Fail("cannot write " + rel);
      }
    }
    return true;
  }

  // The station reads sounds with its own reader: make sure it can.
  bool Playable(const std::string& rel) {
    return LoadPcmSound(writer_.PathOf(rel), kSoundRate) != nullptr;
  }

  // A voice that cannot be recorded (no espeak-ng) is left out: the station
  // plays nothing where it is missing.
  bool Voices() {
    for (const VoiceLine& line : VoiceLines()) {
      const std::string rel = fs::Join(paths::kSoundFolder, line.file);
      // A plain voice depends on its own key alone, so a new build key does not cause it to be
      // recorded again. A voice with music also depends on the music made by this program: with
      // voice key K and build key B, the first gets "K" and the second "K+B".
      const std::string key =
          voices_.Key(line.kana) + (line.music == VoiceLine::kNone ? std::string() : "+" + build_);
      if (writer_.UpToDate(rel, key)) {
        writer_.CountSkipped();
        continue;
      }
      std::optional<std::string> recording = voices_.Record(line.kana);
      if (!recording) {
        std::fprintf(stderr, "station-media: no recording for %s\n", line.file.c_str());
        continue;
      }
      std::optional<std::string> bytes = line.music == VoiceLine::kNone
                                             ? fs::ReadFile(*recording)
                                             : WithMusic(*recording, line.music);
      // An empty result, from an unreadable recording or a failed mix, ends the pass, unlike a
      // missing recording above.
      if (!bytes || !writer_.Write(rel, key, *bytes) || !Playable(rel)) {
        return Fail("cannot write " + rel);
      }
    }
    return true;
  }

 private:
  std::optional<std::string> WithMusic(const std::string& recording, VoiceLine::Music music) {
    std::shared_ptr<const PcmSound> voice = LoadPcmSound(recording, kSoundRate);
    if (!voice) return std::nullopt;
    // Anything but the fanfare gets the chime; kNone does not get here, because Voices handles it
    // first.
    Samples out = music == VoiceLine::kPassFanfare ? PassFanfare() : FailChime();
    Samples spoken;
    // Keeps samples 0, 2, 4 and so on, and scales them to the range from -1.0 to just under 1.0:
    // 16384 becomes 0.5.
    for (size_t i = 0; i < voice->samples.size(); i += 2)
      spoken.push_back(voice->samples[i] / 32768.0f);
    Append(out, spoken, 0.1);
    return WavBytes(out);
  }

  bool Fail(const std::string& what) {
    std::fprintf(stderr, "station-media: %s\n", what.c_str());
    return false;
  }

  MediaWriter& writer_;
  VoiceMaker& voices_;
  std::string build_;
};

}  // namespace
}  // namespace kalvora::art

int main(int argc, char** argv) {
  using namespace kalvora;
  using namespace kalvora::art;
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s <station folder> <cache folder> <espeak-ng> <sox>\n", argv[0]);
    return 2;
  }
  const std::string station = argv[1], cache = argv[2];
  // Has to be set before the QGuiApplication is built, since Qt picks its platform plugin there.
  // Offscreen needs no display.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const std::string runtime = fs::Join(cache, "runtime");
  fs::MakeDirectories(runtime);
  chmod(runtime.c_str(), 0700);
  // The final 0 keeps a value that the environment already has.
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 0);
  QGuiApplication app(argc, argv);
  MediaWriter writer(station, fs::Join(cache, "manifest.txt"));
  VoiceMaker voices(argv[3], argv[4], fs::Join(cache, "voices"));
  Generator generator(writer, voices);

  bool ok = generator.Pictures(paths::kPictureFolder, ScreenBackgrounds());
  for (DisplayMode mode : {DisplayMode::kH600, DisplayMode::kH768, DisplayMode::kH1024}) {
    ok = ok && generator.Pictures(fs::Join(paths::kPictureFolder, ExamPictureFolder(mode)),
                                  ExamPictureSet(mode));
  }
  ok = ok && generator.Cues() && generator.Voices();
  // Runs after a failure too, so files finished before it still reach the manifest.
  writer.SaveManifest();
  std::printf("station-media: %d files written, %d up to date\n", writer.written(),
              writer.skipped());
  return ok ? 0 : 1;
}
