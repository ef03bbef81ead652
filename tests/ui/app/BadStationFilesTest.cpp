// The station on a copy of the demo station in which one file is missing,
// empty, cut in half, random bytes or a FIFO. The program starts and keeps
// running, or refuses with a message, and ends cleanly when told to; it never
// crashes and never hangs. And a student sits a whole exam on it: the result
// is recorded, or a message says why the exam cannot be given.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "core/problems/files/FileKey.h"
#include "core/problems/files/RecordFile.h"
#include "core/text/Cp932.h"
#include "support/ProgramRunner.h"
#include "support/TempDir.h"
#include "ui/app/ExamRobot.h"

namespace kalvora {
namespace {

namespace stdfs = std::filesystem;

constexpr int kStartMs = 30000;
constexpr int kRunMs = 1500;  // long enough for the title screens to load their pictures

enum class Damage { kMissing, kEmpty, kHalf, kRandom, kFifo };
constexpr Damage kDamages[] = {Damage::kMissing, Damage::kEmpty, Damage::kHalf, Damage::kRandom,
                               Damage::kFifo};
const char* Name(Damage d) {
  static const char* const names[] = {"missing", "empty", "cut in half", "random bytes", "a FIFO"};
  return names[static_cast<int>(d)];
}

void Apply(Damage damage, const std::string& path) {
  std::error_code ec;
  const auto size = stdfs::exists(path) ? stdfs::file_size(path, ec) : 0;
  std::ifstream in(path, std::ios::binary);
  std::string bytes(std::istreambuf_iterator<char>(in), {});
  in.close();
  stdfs::remove(path, ec);
  switch (damage) {
    case Damage::kMissing:
      return;
    case Damage::kEmpty:
      bytes.clear();
      break;
    case Damage::kHalf:
      bytes.resize(bytes.size() / 2);
      break;
    case Damage::kRandom: {
      std::mt19937 rng(static_cast<unsigned>(size) + 7);
      bytes.assign(size == 0 ? 256 : size, '\0');
      for (char& c : bytes) c = static_cast<char>(rng());
      break;
    }
    case Damage::kFifo:
      ASSERT_EQ(mkfifo(path.c_str(), 0644), 0) << path;
      return;
  }
  std::ofstream(path, std::ios::binary) << bytes;
}

class BadStationFile : public ::testing::TestWithParam<const char*> {};

void CopyDemoStation(const test::TempDir& station) {
  stdfs::copy(std::string(KALVORA_BINARY_DIR) + "/demo-station", station.path(),
              stdfs::copy_options::recursive | stdfs::copy_options::copy_symlinks);
}

TEST_P(BadStationFile, StartsOrRefusesNeverCrashesNorHangs) {
  for (Damage damage : kDamages) {
    SCOPED_TRACE(std::string(GetParam()) + " " + Name(damage));
    test::TempDir station;
    test::TempDir runtime;
    CopyDemoStation(station);
    // The data folders the program makes once start-up has passed every check.
    stdfs::remove_all(station.Path("DATA"));
    Apply(damage, station.Path(GetParam()));
    test::ProgramRunner program(station.Path("kalvora"), station.path(), runtime.path());
    const bool settled = test::ProgramRunner::WaitFor(
        [&] {
          return stdfs::exists(station.Path("DATA")) ||
                 program.Stderr().find("kalvora: ") != std::string::npos;
        },
        kStartMs);
    ASSERT_TRUE(settled) << "neither started nor refused: " << program.Stderr();
    EXPECT_EQ(program.WaitForExit(kRunMs), -1) << "ended by itself: " << program.Stderr();
    program.Terminate();
    EXPECT_EQ(program.WaitForExit(kStartMs), 0) << program.Stderr();
  }
}

// Three questions a test instead of ten, and short title screens: each
// question's title takes its time in earnest.
void ShortenTests(const test::TempDir& station) {
  const std::string sets = station.Path("初期設定/SKFORM03.dat");  // the school's set
  std::vector<std::string> records;
  ASSERT_TRUE(ReadRecordFile(sets, kFileKey, records));
  int shortened = 0;
  for (std::string& r : records) {
    if (r.rfind("$3\t", 0) != 0) continue;
    r = r.ends_with("\r\n") ? "$3\t3\t2\r\n" : "$3\t3\t2";
    ++shortened;
  }
  ASSERT_EQ(shortened, 1) << records.size() << " records, the first: " << records.at(0);
  ASSERT_TRUE(WriteRecordFileAtomic(sets, kFileKey, records));
  station.Write("初期設定/AUTOTIMER.DAT", "5000\t50\t");
}

TEST_P(BadStationFile, AStudentSitsTheExamOrAMessageSaysWhyNot) {
  // Empty files only in the program test above: each exam takes its time.
  for (Damage damage : {Damage::kMissing, Damage::kHalf, Damage::kRandom}) {
    SCOPED_TRACE(std::string(GetParam()) + " " + Name(damage));
    test::TempDir station;
    CopyDemoStation(station);
    ShortenTests(station);
    Apply(damage, station.Path(GetParam()));
    test::CurrentFolder here(station.path());
    test::StationUnderTest app(station.path());
    if (app.load.refusal != StartupRefusal::kNone) continue;  // refused at start, with its message
    if (!app.frame->Initialize()) continue;

    RecordStore& store = *app.frame->context().store;
    CandidateRecord student;
    test::RegisterStudent(store, "１８級", student);  // a damaged entry list may refuse the line

    test::Student robot(*app.frame, app.bank);
    ASSERT_TRUE(app.Run(test::Student::kLimitMs)) << "the station did not come back and end";
    EXPECT_FALSE(robot.gaveUp) << "a screen stayed open";
    const std::vector<ResultRecord> lines = store.ReadResultLines(student);
    const bool recorded = lines.size() == 2 && lines[1].grade == Utf8ToCp932("１８級");
    EXPECT_TRUE(recorded || !robot.messages.isEmpty())
        << "neither a result nor a message; results seen: " << robot.resultsSeen;
  }
}

INSTANTIATE_TEST_SUITE_P(
    DemoStation, BadStationFile,
    ::testing::Values("Registration.dat", "QZSPFORM.DAT", "初期設定/KENTEICONFIG.ini",
                      "初期設定/SYSTEM.DAT", "初期設定/INIT.DAT", "初期設定/AUTOTIMER.DAT",
                      "初期設定/TVSRRUL.DAT", "初期設定/SKFORM00.dat", "初期設定/SKFORM03.dat",
                      "初期設定/SSFORMK.DAT", "初期設定/SSFORMGENK.DAT", "PNG/起動画面.png",
                      "PNG/標準背景.png", "SOUND/A0000.wav", "DATANAME/NMDCLicenseEntryK.dat"),
    [](const ::testing::TestParamInfo<const char*>& info) {
      return "File" + std::to_string(info.index);
    });

}  // namespace
}  // namespace kalvora
