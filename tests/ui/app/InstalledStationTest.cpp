// An installed station as a school meets it on its second day: the programs
// and the station template installed under a home of their own, the school set
// up with kalvora-tool and given an access code of its own, and the station
// started the ways a desktop menu, a terminal and a teacher start it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <map>

#include "core/app/SettingsStore.h"
#include "core/app/StationPaths.h"
#include "core/platform/FileSystem.h"
#include "core/screens/AccessCode.h"
#include "core/text/Cp932.h"
#include "support/FolderSnapshot.h"
#include "support/ProgramRunner.h"
#include "support/ScopedProcessState.h"
#include "support/TempDir.h"
#include "ui/app/CKalvoraApp.h"
#include "ui/app/ExamRobot.h"
#include "ui/app/StationStart.h"
#include "ui/screens/CDialogPass.h"
#include "ui/screens/CDialogStart.h"
#include "ui/screens/CDialogStartT.h"

namespace kalvora {
namespace {

namespace stdfs = std::filesystem;

constexpr int kRunMs = 20000;
constexpr const char* kSchool = "かるぼら珠算教室";
constexpr const char* kCode = "k9#z";

std::string Canonical(const std::string& path) { return stdfs::canonical(path).string(); }

// The programs and the template under HOME/.local as an installation into that
// prefix lays them out; the school's station HOME/Kalvora set up by the tool.
class InstalledStation : public ::testing::Test {
 protected:
  void SetUp() override {
    stdfs::create_directories(bin_);
    for (const char* program : {KALVORA_PROGRAM, KALVORA_TOOL_PROGRAM, KALVORA_ACCESS_CODE_PROGRAM})
      stdfs::copy_file(program, fs::Join(bin_, stdfs::path(program).filename().string()));
    stdfs::create_directories(home_.Path(".local/share/kalvora"));
    stdfs::copy(std::string(KALVORA_BINARY_DIR) + "/station-template",
                home_.Path(".local/share/kalvora/station-template"), stdfs::copy_options::recursive);

    auto setup = Run("kalvora-tool", home_.path(),
                     {"setup", station_, "--school-name", kSchool, "--school-number", "0123",
                      "--body", "504"});
    ASSERT_EQ(setup->WaitForExit(kRunMs), 0) << setup->Stderr();
    // The teacher changes the code in the station folder, as README tells.
    auto code = Run("kalvora-access-code", station_, {}, std::string(kCode) + "\n" + kCode + "\n");
    ASSERT_EQ(code->WaitForExit(kRunMs), 0) << code->Stderr();
  }

  std::string Program(const char* name) const { return fs::Join(bin_, name); }

  std::unique_ptr<test::ProgramRunner> Run(const char* name, const std::string& currentDir,
                                           const std::vector<std::string>& args = {},
                                           const std::string& input = {}) {
    return std::make_unique<test::ProgramRunner>(
        Program(name),
        test::ProgramOptions{currentDir, runtime_.path(), home_.path(), records_.path(), input},
        args);
  }

  // Everything in the home but the station folder and the installed programs.
  std::map<std::string, std::string> OutsideTheStation() const {
    auto entries = test::FolderSnapshot(home_.path());
    std::erase_if(entries, [](const auto& e) {
      return e.first.rfind("Kalvora", 0) == 0 || e.first.rfind(".local/bin/", 0) == 0;
    });
    return entries;
  }

  // The station's own Registration.dat: the school's name and the changed code.
  void ExpectOwnSettings(const std::string& context) const {
    SettingsStore settings;
    settings.Load(fs::Join(station_, paths::kSettingsFile));
    std::string name;
    settings.Get(kSettingsSection, "APKeyJNM", name);
    EXPECT_EQ(Cp932ToUtf8(name), kSchool) << context;
    EXPECT_FALSE(CheckAccessCode(settings, kDefaultAccessCode)) << context;
    EXPECT_TRUE(CheckAccessCode(settings, kCode)) << context;
  }

  test::TempDir home_, runtime_, records_;
  const std::string bin_ = home_.Path(".local/bin");
  const std::string station_ = home_.Path("Kalvora");
};

// From the home folder (the desktop entry's Exec=kalvora), from the root
// folder, and from a folder holding a program link but no 初期設定/: every
// start runs in ~/Kalvora, reads and writes its settings there, and nothing
// elsewhere.
TEST_F(InstalledStation, EveryStartRunsInTheUsersStation) {
  test::TempDir unrelated;
  stdfs::create_symlink(Program("kalvora"), unrelated.Path("kalvora"));
  const bool rootHadSettings = stdfs::exists("/Registration.dat");
  struct Case {
    const char* name;
    std::string currentDir;
  } cases[] = {
      {"from the home folder", home_.path()},
      {"from the root folder", "/"},
      {"from a folder with a program link", unrelated.path()},
  };
  for (const auto& c : cases) {
    // The data folders are made again by every start that passes its checks.
    stdfs::remove_all(fs::Join(station_, "DATABACK"));
    const auto outside = OutsideTheStation();
    const auto unrelatedBefore = test::FolderSnapshot(unrelated.path());

    auto program = Run("kalvora", c.currentDir);
    ASSERT_TRUE(test::ProgramRunner::WaitFor(
        [&] { return stdfs::exists(fs::Join(station_, "DATABACK")); }, kRunMs))
        << c.name << ": " << program->Stderr();
    EXPECT_EQ(program->CurrentDir(), Canonical(station_)) << c.name;
    program->Terminate();
    EXPECT_EQ(program->WaitForExit(kRunMs), 0) << c.name << ": " << program->Stderr();

    ExpectOwnSettings(c.name);
    EXPECT_EQ(OutsideTheStation(), outside) << c.name;
    EXPECT_EQ(test::FolderSnapshot(unrelated.path()), unrelatedBefore) << c.name;
    EXPECT_EQ(stdfs::exists("/Registration.dat"), rootHadSettings) << c.name;
  }
  // The settings the station added at its first exit went into its own file.
  SettingsStore settings;
  settings.Load(fs::Join(station_, paths::kSettingsFile));
  std::string sound;
  EXPECT_EQ(settings.Get(kSettingsSection, "APKeyJSX", sound), 0);
}

// Outside a station the access-code command refuses and writes nothing; it
// knows --help and --version.
TEST_F(InstalledStation, TheAccessCodeCommandNeedsAStation) {
  test::TempDir unrelated;
  for (const std::vector<std::string>& args : {std::vector<std::string>{}, {unrelated.path()}}) {
    auto code = Run("kalvora-access-code", unrelated.path(), args, "abcd\nabcd\n");
    EXPECT_EQ(code->WaitForExit(kRunMs), 1);
    EXPECT_NE(code->Stderr().find("はステーションのフォルダではありません"), std::string::npos)
        << code->Stderr();
    EXPECT_TRUE(test::FolderSnapshot(unrelated.path()).empty());
  }
  ExpectOwnSettings("after the refusals");

  struct Case {
    const char* program;
    const char* option;
    const char* expected;
  } cases[] = {
      {"kalvora-access-code", "--help", "usage: kalvora-access-code [STATION-FOLDER]"},
      {"kalvora-access-code", "--version", "kalvora-access-code 1."},
      {"kalvora", "--help", "usage: kalvora [CNVFILE] [--station FOLDER]"},
      {"kalvora", "--version", "kalvora 1."},
  };
  for (const auto& c : cases) {
    auto run = Run(c.program, unrelated.path(), {c.option});
    EXPECT_EQ(run->WaitForExit(kRunMs), 0) << c.program << " " << c.option;
    EXPECT_EQ(run->Stdout().rfind(c.expected, 0), 0u) << c.program << " " << c.option << ": "
                                                       << run->Stdout();
    EXPECT_EQ(run->Stderr(), "") << c.program << " " << c.option;
  }
}

// Plays the teacher at the main menu: reads the school's name, asks for the
// teacher menu, tries the code of a new station, then the school's own.
class Teacher : public test::ModalRobot {
 public:
  QString schoolName;
  QStringList messages;
  bool teacherMenuSeen = false;

 private:
  void Act(QWidget* modal) override {
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      messages.push_back(box->text());
      test::AcceptLater(box);
    } else if (auto* menu = dynamic_cast<CDialogStart*>(modal)) {
      schoolName = menu->staticText(CDialogStart::kIdSchoolName)->text();
      if (teacherMenuSeen)
        test::PressLater(menu, Qt::Key_Escape);
      else
        test::PressLater(menu, Qt::Key_F12, Qt::ShiftModifier);
    } else if (dynamic_cast<CDialogPass*>(modal)) {
      const char* code = codesTyped_++ == 0 ? kDefaultAccessCode : kCode;
      test::ActLater(modal, [code](QWidget* pass) {
        QWidget* field = pass->findChild<QWidget*>(QString::number(CDialogPass::kIdCode));
        QTest::keyClicks(field, code);
        QTest::keyClick(field, Qt::Key_Return);
      });
    } else if (dynamic_cast<CDialogStartT*>(modal)) {
      teacherMenuSeen = true;
      test::PressLater(modal, Qt::Key_Escape);
    }
  }

  int codesTyped_ = 0;
};

// The start-up path of the program itself, in this process: entered from an
// unrelated folder, the station shows its school and wants its own code.
TEST_F(InstalledStation, TheMainMenuShowsTheSchoolAndWantsItsOwnCode) {
  test::TempDir unrelated;
  stdfs::create_symlink(Program("kalvora"), unrelated.Path("kalvora"));
  const auto outside = OutsideTheStation();
  const auto unrelatedBefore = test::FolderSnapshot(unrelated.path());
  test::EnvironmentVariable home("HOME", home_.path());
  test::EnvironmentVariable runtime("XDG_RUNTIME_DIR", runtime_.path());
  test::EnvironmentVariable config("XDG_CONFIG_HOME", home_.Path(".config"));
  test::CurrentFolder here(unrelated.path());

  char name[] = "kalvora";
  char* argv[] = {name, nullptr};
  int argc = 1;
  const StationStart start = EnterStation(CommandLine{}, argc, argv);
  ASSERT_EQ(start.outcome, StationStart::Outcome::kRun);
  EXPECT_EQ(start.folder, Canonical(station_));
  EXPECT_EQ(fs::CurrentDirectory(), start.folder);

  Teacher teacher;
  {
    CKalvoraApp app(CommandLine{}, start.folder);
    ASSERT_TRUE(app.InitInstance());
    QTimer giveUp;  // a teacher who got stuck ends the station rather than the test run
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [&app] { app.RequestQuit(); });
    giveUp.start(60000);
    EXPECT_EQ(app.Run(), 0);
    app.ExitInstance();
  }
  EXPECT_EQ(teacher.schoolName, QString::fromUtf8(kSchool));
  ASSERT_EQ(teacher.messages.size(), 1) << "0000 must be refused once, the school's code taken";
  EXPECT_TRUE(teacher.messages[0].startsWith(QString::fromUtf8("パスワードが一致しません。")))
      << teacher.messages[0].toStdString();
  EXPECT_TRUE(teacher.teacherMenuSeen);
  EXPECT_EQ(OutsideTheStation(), outside);
  EXPECT_EQ(test::FolderSnapshot(unrelated.path()), unrelatedBefore);
}

}  // namespace
}  // namespace kalvora
