// A whole exam through the real frame, offscreen: main menu, identification,
// start screen, every question flashed and answered, announcement, result,
// and the record book afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "core/app/SchoolSetup.h"
#include "core/app/Startup.h"
#include "core/exam/ExamEngine.h"
#include "core/problems/assembly/StartupTestValues.h"
#include "core/problems/files/FileKey.h"
#include "core/problems/files/ProfileForm.h"
#include "core/problems/files/RecordFile.h"
#include "core/problems/files/RecordText.h"
#include "core/store/StoreTexts.h"
#include "core/text/Cp932.h"
#include "media/CDirectDraw.h"
#include "support/TempDir.h"
#include "ui/app/CMainFrame.h"
#include "ui/app/ExamRobot.h"
#include "ui/screens/CDialogEnd.h"
#include "ui/screens/CDialogEnd1.h"
#include "ui/screens/CDialogGo.h"
#include "ui/screens/CDialogMenuTtl.h"
#include "ui/screens/CDialogStart.h"
#include "ui/screens/CDialogStart1.h"

namespace kalvora {
namespace {

using test::CurrentFolder;
using test::PressLater;
using test::StationUnderTest;
using test::Student;
using test::TypeBirthDate;

std::string Sjis(const char* utf8) {
  return Utf8ToCp932(utf8);
}

// A station whose set 3 offers ２０級 as three designated questions of two
// one-digit numbers in 400 ms, so that the sums are known and the exam is short.
struct ShortExamStation {
  test::TempDir dir;

  // hardFirstLine: ２０級 asks for thirty three-digit numbers of the abacus
  // rule that almost never fits, with nothing designated.
  explicit ShortExamStation(bool hardFirstLine = false) {
    const std::string first =
        hardFirstLine ? "1\t3\t30\t9000\t203\t0\tA\t" : "1\t1\t2\t400\t1\t3\tA\t";
    dir.Write("初期設定/KENTEICONFIG.ini", "[System]\r\nSystemID=504\r\nDisplayMode=H600\r\n");
    // A long answer time: the robot types in real time, the exam clock moves per pass.
    dir.Write("初期設定/AUTOTIMER.DAT", "60000\t50\t");
    WriteRecords("初期設定/SKFORM00.dat", "$9\t3\r\n$8\tK\tSKFORM03.dat\t3\r\n");
    WriteRecords("初期設定/SKFORM03.dat",
                 "$1\t" + Sjis("テスト検定") + "\r\n$2\t" + Sjis("３問") + "\r\n$3\t" +
                     (hardFirstLine ? "20" : "3") + "\t2\r\n! grade lines from record 5\r\n" +
                     first + Sjis("２０級") + "\t10\t0\r\n2\t1\t2\t400\t1\t0\tB\t" +
                     Sjis("１９級") + "\t20\t0\r\n");
    dir.Write("指定問題/Md03001.dat", "title\r\n3\t5\r\n6\t1\r\n9\t4\r\n");
    std::filesystem::copy_file(std::string(KALVORA_BINARY_DIR) + "/demo-station/QZSPFORM.DAT",
                               dir.Path("QZSPFORM.DAT"));
    std::string settings = "Orlavex-APKeyJNM\t" + Sjis("テスト教室") +
                           "\r\nOrlavex-APKeyJNO\t0123\r\nOrlavex-APKeyJSX\txx\r\n";
    dir.Write("Registration.dat", SettingsStore::Scramble(settings));
  }

  void WriteRecords(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(dir.Path(name)).parent_path());
    ASSERT_TRUE(WriteRecordFileAtomic(dir.Path(name), kFileKey, RecordsFromText(text)));
  }
};

TEST(WholeExam, FromTheMainMenuToTheRecordBookAndTheNextGrade) {
  ShortExamStation station;
  CurrentFolder here(station.dir.path());
  StationUnderTest app(station.dir.path());
  ASSERT_EQ(app.load.refusal, StartupRefusal::kNone);
  ASSERT_TRUE(app.frame->Initialize());

  RecordStore& store = *app.frame->context().store;
  CandidateRecord student;
  ASSERT_TRUE(test::RegisterStudent(store, "２０級", student));

  Student robot(*app.frame, app.bank);
  ASSERT_TRUE(app.Run(Student::kLimitMs)) << "the station did not come back to the menu and end";
  EXPECT_FALSE(robot.gaveUp) << "a screen stayed open";

  EXPECT_EQ(robot.titlesSeen, 3);
  EXPECT_TRUE(robot.firstConfirmation.contains(QString::fromUtf8("２０級")))
      << robot.firstConfirmation.toStdString();
  EXPECT_TRUE(robot.secondConfirmation.contains(QString::fromUtf8("１９級")))
      << robot.secondConfirmation.toStdString();
  EXPECT_EQ(app.frame->engine().correctCount(), 3);

  std::vector<ResultRecord> lines = store.ReadResultLines(student);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].grade, Sjis("２０級"));
  EXPECT_EQ(lines[1].score, "30");
  EXPECT_EQ(lines[1].passMark, store_text::kPass);
}

// A new school's station as the first start creates it from the template: its
// own problem sets, pictures and sounds carry a whole exam.
TEST(WholeExam, ANewSchoolsStationFromTheTemplate) {
  test::TempDir home;
  const std::string root = home.Path("Kalvora");
  ASSERT_EQ(CreateStation(std::string(KALVORA_BINARY_DIR) + "/station-template", root, "",
                          {"テスト教室", "0123", "504"}),
            "");
  home.Write("Kalvora/初期設定/AUTOTIMER.DAT", "5000\t50\t");  // short title screens
  CurrentFolder here(root);
  StationUnderTest app(root);
  ASSERT_EQ(app.load.refusal, StartupRefusal::kNone);
  EXPECT_EQ(app.load.settings.schoolName, Sjis("テスト教室"));
  ASSERT_TRUE(app.frame->Initialize());

  RecordStore& store = *app.frame->context().store;
  CandidateRecord student;
  ASSERT_TRUE(test::RegisterStudent(store, "１８級", student));

  Student robot(*app.frame, app.bank);
  ASSERT_TRUE(app.Run(Student::kLimitMs)) << "the station did not come back to the menu and end";
  EXPECT_FALSE(robot.gaveUp) << "a screen stayed open";
  EXPECT_EQ(robot.titlesSeen, 10);
  EXPECT_EQ(app.frame->engine().correctCount(), 10);
  EXPECT_TRUE(robot.secondConfirmation.contains(QString::fromUtf8("１７級")))
      << robot.secondConfirmation.toStdString();
  std::vector<ResultRecord> lines = store.ReadResultLines(student);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].grade, Sjis("１８級"));
  EXPECT_EQ(lines[1].passMark, store_text::kPass);
}

// Plays the teacher who starts an exam on a grade line that cannot be built:
// reads the message, closes it, and ends the station from the menu.
class Teacher : public test::ModalRobot {
 public:
  QString message;
  int menusSeen = 0;

 private:
  void Act(QWidget* modal) override {
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      message = box->text();
      test::AcceptLater(box);
    } else if (auto* menu = dynamic_cast<CDialogStart*>(modal)) {
      // The menu also comes to the front while the identification hands over.
      ++menusSeen;
      if (!identified_) PressLater(menu, Qt::Key_Return);
      if (!message.isEmpty()) PressLater(menu, Qt::Key_Escape);
    } else if (auto* id = dynamic_cast<CDialogStart1*>(modal)) {
      identified_ = true;
      test::ActLater(id, [](QWidget* target) {
        TypeBirthDate(static_cast<CDialogStart1*>(target));
        PressLater(target, Qt::Key_Return);
      });
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      dialog->reject();  // no other screen belongs here
    }
  }

  bool identified_ = false;
};

TEST(WholeExam, ALineThatCannotBeBuiltStopsTheStartInTimeWithAMessage) {
  ShortExamStation station(/*hardFirstLine=*/true);
  CurrentFolder here(station.dir.path());
  StationUnderTest app(station.dir.path());
  ASSERT_EQ(app.load.refusal, StartupRefusal::kNone);
  ASSERT_TRUE(app.frame->Initialize());
  RecordStore& store = *app.frame->context().store;
  CandidateRecord student;
  ASSERT_TRUE(test::RegisterStudent(store, "２０級", student));

  Teacher teacher;
  ASSERT_TRUE(app.Run(60000)) << "the station did not come back to the menu and end";
  EXPECT_TRUE(teacher.message.contains(QString::fromUtf8("問題セット 3(テスト検定)の「２０級」")))
      << teacher.message.toStdString();
  EXPECT_GE(teacher.menusSeen, 2) << "the menu came back after the message";
  EXPECT_EQ(app.frame->flow().state(), ScreenFlow::kMainMenu);
  // The build gave up on the exam clock within its budget, one question late at most.
  const GenerationStats& stats = app.bank.LastGeneration();
  EXPECT_TRUE(stats.timedOut);
  EXPECT_GE(stats.elapsedMs, kGenerationBudgetMs);
  EXPECT_LE(stats.elapsedMs, kGenerationBudgetMs + 10);
}

}  // namespace
}  // namespace kalvora
