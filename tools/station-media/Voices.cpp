/*
 * Lists what the station says and turns a line of kana into a WAV file by running two external
 * programs. VoiceLines pairs each sound file name with its text and, for the pass and fail
 * results, the music that goes before it; it runs no program. VoiceMaker::Record takes such a
 * text, has espeak speak it into a raw file, has sox clean that up, and keeps the result in a
 * cache directory under a name hashed from the text and the tool settings. A later call with the
 * same text and settings returns the kept file without starting either program.
 */
#include "Voices.h"

#include <QProcess>
#include <QStringList>

#include "MediaWriter.h"
#include "core/platform/FileSystem.h"
#include "core/problems/grades/GradeCatalogue.h"
#include "core/text/Cp932.h"
#include "media/SoundFiles.h"

namespace kalvora::art {
namespace {

// Speed 135 words a minute, pitch 58 on a scale of 0 to 99. Key hashes this list and kSoxEffects,
// so editing either gives new cache names and fresh recordings.
const QStringList kEspeakArgs = {"-v", "ja", "-s", "135", "-p", "58"};
// Trim the silence at both ends, fade the edges, level to -2 dB, a little air around.
// clang-format off
const QStringList kSoxEffects = {
    "highpass", "70",
    "silence", "1", "0.02", "0.4%", "reverse", "silence", "1", "0.02", "0.4%",
    "fade", "t", "0.03", "reverse", "fade", "t", "0.006",
    "norm", "-2",
    "pad", "0.04", "0.1"};
// clang-format on

// Readings of the digits in the abacus dictation ("…円なり").
const char* const kDigitReadings[10] = {"れい", "いち", "に",   "さん", "よ",
                                        "ご",   "ろく", "なな", "はち", "きゅう"};

// Indexed by grade number minus 1, from 20th kyu up to 10th dan: grade 1 reads entry 0, grade 20
// is first kyu and grade 21 is first dan. The order must follow the grade numbers.
const char* const kGradeReadings[30] = {"にじゅっきゅう",   "じゅうきゅうきゅう",
                                        "じゅうはっきゅう", "じゅうななきゅう",
                                        "じゅうろっきゅう", "じゅうごきゅう",
                                        "じゅうよんきゅう", "じゅうさんきゅう",
                                        "じゅうにきゅう",   "じゅういっきゅう",
                                        "じゅっきゅう",     "きゅうきゅう",
                                        "はっきゅう",       "ななきゅう",
                                        "ろっきゅう",       "ごきゅう",
                                        "よんきゅう",       "さんきゅう",
                                        "にきゅう",         "いっきゅう",
                                        "しょだん",         "にだん",
                                        "さんだん",         "よだん",
                                        "ごだん",           "ろくだん",
                                        "ななだん",         "はちだん",
                                        "くだん",           "じゅうだん"};

// Entry 0 only fills the place, so that a question number is its own index; kQuestionTitleVoices
// must not go above 20.
const char* const kNumberReadings[21] = {
    "",           "いち",         "に",         "さん",     "よん",       "ご",
    "ろく",       "なな",         "はち",       "きゅう",   "じゅう",     "じゅういち",
    "じゅうに",   "じゅうさん",   "じゅうよん", "じゅうご", "じゅうろく", "じゅうなな",
    "じゅうはち", "じゅうきゅう", "にじゅう"};

bool Run(const std::string& program, const QStringList& args) {
  QProcess p;
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  p.start(QString::fromStdString(program), args);
  // waitForFinished is false both when the program can't be started and when it runs past 60
  // seconds, so a missing tool counts as a failure like a non-zero exit code.
  return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace

std::vector<VoiceLine> VoiceLines() {
  using V = VoiceLine;
  std::vector<VoiceLine> lines = {
      {sounds::kExamStart, QStringLiteral("これから、しけんを はじめます。"), V::kNone},
      {sounds::kStartButton, QStringLiteral("じゅんびが できたら、えんたーきーを おしてください。"),
       V::kNone},
      {sounds::kAbacusStart, QStringLiteral("ねがいましては"), V::kNone},
      {sounds::kAbacusEnd, QStringLiteral("でわ"), V::kNone},
      {sounds::kPlus, QStringLiteral("たす"), V::kNone},
      {sounds::kMinus, QStringLiteral("ひく"), V::kNone},
      {sounds::kPass, QStringLiteral("ごうかくです。 おめでとう ございます。"), V::kPassFanfare},
      {sounds::kFail, QStringLiteral("ざんねん、ふごうかくです。 つぎも がんばりましょう。"),
       V::kFailChime},
      {sounds::kInsertUsb, QStringLiteral("ゆーえすびー めもりーを いれてください。"), V::kNone},
  };
  for (int d = 0; d < 10; ++d) {
    const QString digit = QString::fromUtf8(kDigitReadings[d]);
    // Digit 3 gives "さんえんなり" here and "さんえん" for the last number.
    lines.push_back({sounds::NumberVoice(d), digit + QStringLiteral("えんなり"), V::kNone});
    lines.push_back({sounds::LastNumberVoice(d), digit + QStringLiteral("えん"), V::kNone});
  }
  for (int q = 1; q <= sounds::kQuestionTitleVoices; ++q) {
    lines.push_back(
        {sounds::QuestionTitle(q),
         QStringLiteral("だい") + QString::fromUtf8(kNumberReadings[q]) + QStringLiteral("もん"),
         V::kNone});
  }
  for (GradeIndex g = kLowestGrade; g <= kHighestGrade; ++g) {
    lines.push_back({sounds::GradeAnnouncement(Cp932ToUtf8(GradeNameFromIndex(g))),
                     QString::fromUtf8(kGradeReadings[g - 1]) + QStringLiteral("の けんていです。"),
                     V::kNone});
  }
  return lines;
}

std::string VoiceMaker::Key(const QString& kana) const {
  return HashText((kana + "|" + kEspeakArgs.join(' ') + "|" + kSoxEffects.join(' ')).toStdString());
}

std::optional<std::string> VoiceMaker::Record(const QString& kana) {
  const std::string key = Key(kana);
  const std::string done = fs::Join(cache_, key + ".wav");
  if (fs::Exists(done)) return done;
  if (!fs::MakeDirectories(cache_)) return std::nullopt;
  const std::string raw = fs::Join(cache_, key + ".raw.wav");
  const std::string cleaned = fs::Join(cache_, key + ".tmp.wav");
  // The && chain stops at the first failure, and the finished name is filled only as the last
  // step. The Exists test above relies on this: a half-made recording must never stand under that
  // name.
  const bool ok =
      Run(espeak_, QStringList(kEspeakArgs) << "-w" << QString::fromStdString(raw) << kana) &&
      Run(sox_, QStringList{QString::fromStdString(raw), "-r", "22050", "-b", "16", "-c", "1",
                            QString::fromStdString(cleaned)}
                    << kSoxEffects) &&
      fs::ReplaceFile(cleaned, done);
  // Runs on failure too, which is why the result is held in ok until both working files are dealt
  // with.
  fs::RemoveFile(raw);
  fs::RemoveFile(cleaned);
  if (!ok) return std::nullopt;
  return done;
}

}  // namespace kalvora::art
