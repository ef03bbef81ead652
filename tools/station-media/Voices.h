#pragma once
// The spoken files of the station, read by espeak-ng from hiragana (its
// Japanese voice reads kana only) and cleaned up with sox.
#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace kalvora::art {

struct VoiceLine {
  enum Music { kNone, kPassFanfare, kFailChime };
  std::string file;  // name in the sound folder (UTF-8)
  QString kana;
  Music music = kNone;  // played before the voice
};

std::vector<VoiceLine> VoiceLines();

class VoiceMaker {
 public:
  VoiceMaker(std::string espeak, std::string sox, std::string cacheDir)
      : espeak_(std::move(espeak)), sox_(std::move(sox)), cache_(std::move(cacheDir)) {}

  // What decides a recording: the text, the voice and the clean-up.
  std::string Key(const QString& kana) const;
  // Path of the cleaned-up recording (16-bit mono, 22050 Hz), made once per key
  // and kept in the cache; nullopt when the tools fail.
  std::optional<std::string> Record(const QString& kana);

 private:
  std::string espeak_, sox_, cache_;
};

}  // namespace kalvora::art
