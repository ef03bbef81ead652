// Every screen with the longest texts it can get: each caption and static
// text fits its control, nothing is cut off. With KALVORA_SCREEN_SHOTS set to
// a folder, each screen is also captured as it stands on the display (run
// under a real X server, e.g. xvfb-run, for the pictures to show anything).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QScreen>

#include "core/app/DisplayGeometry.h"
#include "ui/controls/CChildView.h"
#include "ui/controls/CColorButton.h"
#include "ui/controls/CEditSP.h"
#include "ui/lists/CDialogExList.h"
#include "ui/lists/CDialogExListAL.h"
#include "ui/lists/CDialogListAL.h"
#include "ui/lists/ListControls.h"
#include "ui/lists/ListScreensKit.h"
#include "ui/maintenance/CDialogCnvFile.h"
#include "ui/maintenance/CDialogDelFile.h"
#include "ui/maintenance/CDialogKankyo.h"
#include "ui/maintenance/CDialogKankyo2.h"
#include "ui/print/CDialogPrFnt.h"
#include "ui/print/CDialogPrPos.h"
#include "ui/print/CDialogPrSet.h"
#include "ui/print/CFontDialogEx.h"
#include "ui/screens/CDialogEnd.h"
#include "ui/screens/CDialogEnd1.h"
#include "ui/screens/CDialogGo.h"
#include "ui/screens/CDialogJustM.h"
#include "ui/screens/CDialogMenuTtl.h"
#include "ui/screens/CDialogPass.h"
#include "ui/screens/CDialogStart.h"
#include "ui/screens/CDialogStart1.h"
#include "ui/screens/CDialogStartT.h"
#include "ui/screens/CDialogTobi.h"
#include "ui/screens/ScreenTestKit.h"

namespace kalvora {
namespace {

using test::Utf8;

// 16 full-width characters: the longest name a record holds (32 bytes).
const char* kLongName = "勅使河原左衛門三郎右衛門之助子";
// Fifteen full-width characters, 30 bytes in CP932. SetUp() stores it in the settings, so screens
// that show the school name are measured with it.
const char* kLongSchool = "フラッシュ暗算そろばん教室本校";

// Lays the text out in the label's inner box with its own font, alignment and wrapping, then
// compares the space needed. Text that may not wrap fails by width, such as 210 pixels in a box of
// 200. Wrapping text grows downwards instead: two lines of 20 pixels need a box 40 high.
bool Fits(const QLabel* label) {
  const QRect box = label->contentsRect();
  const QFontMetrics fm(label->font());
  const QRect need = fm.boundingRect(
      box,
      int(label->alignment()) | Qt::TextExpandTabs | (label->wordWrap() ? Qt::TextWordWrap : 0),
      label->text());
  return need.width() <= box.width() && need.height() <= box.height();
}

// The text is measured as one line and must leave 8 pixels of width and 4 of height to spare: on a
// button 100 wide a text of 92 fits and one of 93 does not.
bool Fits(const QAbstractButton* b) {
  const QFontMetrics fm(b->font());
  return fm.horizontalAdvance(b->text()) + 8 <= b->width() && fm.height() + 4 <= b->height();
}

// Searches nested children too, but skips controls that the screen itself keeps hidden, since
// their texts are not seen. EXPECT carries on after a failure, so one run lists the texts that do
// not fit, with `what` naming the screen.
void ExpectTextsFit(const QWidget* screen, const char* what) {
  for (const QLabel* l : screen->findChildren<QLabel*>()) {
    if (l->isVisibleTo(screen)) {
      EXPECT_TRUE(Fits(l)) << what << ": " << l->text().toStdString();
    }
  }
  for (const QAbstractButton* b : screen->findChildren<QAbstractButton*>()) {
    if (b->isVisibleTo(screen)) {
      EXPECT_TRUE(Fits(b)) << what << ": " << b->text().toStdString();
    }
  }
}

// Each test passes its screens to Check() one after another over the backdrop. A finished screen
// is hidden before an unrelated one is shown, because a capture takes the whole display.
class ScreenLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fx.context.pictureFolder = QString(KALVORA_BINARY_DIR) + "/demo-station/PNG";
    fx.settings.schoolName = Utf8ToCp932(kLongSchool);
    // With NOW the result screen shows its print button on a pass, so that caption is measured as
    // well.
    fx.settings.printTiming = "NOW";
    QScreen* screen = QGuiApplication::primaryScreen();
    const Size size{screen->size().width(), screen->size().height()};
    // Display mode 1: the 800 × 600 screens centred on the desktop.
    const FrameGeometry g =
        ComputeFrameGeometry(DisplayChoice{DisplayMode::kH600, kStationScreenSize}, size);
    fx.context.dialogOrigin = QPoint(g.dialogOrigin.x, g.dialogOrigin.y);
    backdrop.setGeometry(screen->geometry());
    backdrop.show();
  }

  // Shows the screen, checks its texts and, when asked, captures the display.
  void Check(QWidget& screen, const char* name) {
    // show() rather than exec() keeps control in the test. The wait is needed because a capture
    // taken before the window is exposed could miss it. A failed ASSERT_TRUE leaves only Check(),
    // not the calling test.
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    ExpectTextsFit(&screen, name);
    Capture(name);
  }

  // Does nothing when the variable is unset or empty. Window 0 is the whole desktop, backdrop
  // included. save() creates no folder, so the target must exist beforehand.
  static void Capture(const char* name) {
    const QByteArray folder = qgetenv("KALVORA_SCREEN_SHOTS");
    if (folder.isEmpty()) return;
    QTest::qWait(100);  // let the X server draw before the capture
    QGuiApplication::primaryScreen()->grabWindow(0).save(QString(folder) + "/" + name + ".png");
  }

  test::StationFixture fx;
  test::MessageBoxAnswerer boxes;
  CChildView backdrop;  // the frame's blue under the screens
};

TEST_F(ScreenLayoutTest, MainMenuAccessCodeAndTeacherMenu) {
  CDialogStart menu(fx.context);
  Check(menu, "01-main-menu");
  CDialogPass pass(fx.context, &menu);
  pass.findChild<CEditSP*>("1073")->setText("00");
  Check(pass, "02-access-code");
  pass.hide();
  CDialogStartT teacher(fx.context);
  Check(teacher, "03-teacher-menu");
  teacher.hide();
  CDialogKankyo settings(fx.context);
  Check(settings, "03a-environment-menu");
  settings.hide();
  CDialogKankyo2 maintenance(fx.context);
  Check(maintenance, "03b-information-menu");
}

// Four states of the identification, each on a fresh screen. Years are typed as Heisei years: 18
// means 18 + 1988 = 2006, so 18, 4, 1 finds the one student with 2006. 4. 1. The entry 22, 7, 7
// matches two students and leads to the list; 21, 11, 30 finds one who has a book line but was not
// registered here.
TEST_F(ScreenLayoutTest, IdentificationInEveryState) {
  fx.Register(kLongName, "2006. 4. 1", "２０級");
  fx.Register("佐藤 太郎", "2010. 7. 7", "１５級");
  fx.Register("佐藤 花子", "2010. 7. 7", "１２級");
  fx.AddBookLine(fx.Student("鈴木 一郎", "2009.11.30"), "2024. 5. 1 10:00", "１２級", "90", true);
  struct Step {
    const char* year;
    const char* name;
    const char* month;
    const char* day;
  } steps[] = {{nullptr, "04-identification-entry", nullptr, nullptr},
               {"22", "05-identification-list", "7", "7"},
               {"18", "06-identification-confirmed", "4", "1"},
               {"21", "07-identification-register-again", "11", "30"}};
  for (const Step& step : steps) {
    CDialogStart1 screen(fx.context);
    screen.show();
    // focusWidget() is null while no window of the program is active, so typing has to wait for
    // this. It is asked for anew at each key below because Return moves the focus on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    if (step.year) {
      for (const char* part : {step.year, step.month, step.day}) {
        QTest::keyClicks(QApplication::focusWidget(), part);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      }
    } else {
      // No Return here: the year stays in its field and the screen remains at entry.
      QTest::keyClicks(QApplication::focusWidget(), "18");
    }
    if (screen.state() == CDialogStart1::kChoosing) QTest::keyClick(&screen, Qt::Key_Down);
    Check(screen, step.name);
  }
}

TEST_F(ScreenLayoutTest, ExamStartTitleAndSkipGrade) {
  fx.context.candidate = fx.Student(kLongName, "2006. 4. 1");
  fx.context.candidate.grade = Utf8ToCp932("１５級");
  fx.context.candidateFlag = 1;
  CDialogTobi tobi(fx.context, fx.context.candidate.name, "2006. 4. 1", Utf8ToCp932("２０級"));
  Check(tobi, "08-skip-grade");
  tobi.hide();
  CDialogGo go(fx.context);
  Check(go, "09-exam-start");
  go.hide();
  CDialogMenuTtl title(fx.context);
  title.SetQuestion(20, 3, 15, 2500, 60000);
  Check(title, "10-question-title");
  title.reject();
}

TEST_F(ScreenLayoutTest, AnnouncementResultsAndProgress) {
  ProblemSetInfo info;
  ASSERT_TRUE(fx.bank.SetInfo(info));
  fx.Register(kLongName, "2006. 4. 1", "１５級");
  fx.context.candidate = fx.Student(kLongName, "2006. 4. 1");
  fx.context.candidate.grade = Utf8ToCp932("１５級");
  fx.context.candidateFlag = 1;
  CDialogEnd1 end1(fx.context);
  Check(end1, "11-announcement");
  end1.hide();
  // correctCount is set before each CDialogEnd is built: full marks give the pass screen, 0 the
  // fail screen.
  fx.context.correctCount = info.questionsPerTest;
  CDialogEnd pass(fx.context);
  Check(pass, "12-result-pass");
  pass.hide();
  fx.context.correctCount = 0;
  CDialogEnd fail(fx.context);
  Check(fail, "13-result-fail");
  fail.hide();
  CDialogJustM progress;
  progress.SetTitle(Utf8("成績記録簿を読んでいます"));
  progress.SetCurrent(Utf8(kLongName));
  progress.SetPosition(40);
  Check(progress, "14-progress");
}

TEST_F(ScreenLayoutTest, ListScreensAndBatchCertificates) {
  test::PutListBooks(fx.store);
  // Brings the long name into the lists; its date, 2024. 5.11, lies inside the period searched
  // below.
  test::PutBook(fx.store, kLongName, "2006. 4. 1",
                test::SjLines({"2024. 5.11 10:00\t十段\t100\t合格\t済"}));
  CDialogExList menu(fx.context);
  Check(menu, "30-list-types");
  // Loading goes on after the screen appears, and the lists below are built from its table, so
  // Loaded() has to be true first.
  ASSERT_TRUE(test::WaitFor([&] { return menu.Loaded(); }));
  menu.hide();
  const char* names[] = {"31-list-latest", "32-list-period", "33-list-grade"};
  for (ListType type : {ListType::kLatest, ListType::kPeriod, ListType::kGradeInPeriod}) {
    CDialogExListAL list(fx.context, menu.Table(), type);
    // kLatest is checked as it opens; the other two get a period and a click on search first.
    if (type != ListType::kLatest) {
      SetPickedDate(list.findChild<QDateEdit*>(QString::number(CDialogExListAL::kIdStartDate)),
                    {2024, 5, 1});
      SetPickedDate(list.findChild<QDateEdit*>(QString::number(CDialogExListAL::kIdEndDate)),
                    {2024, 5, 31});
      list.findChild<QComboBox*>(QString::number(CDialogExListAL::kIdGrade))->setCurrentIndex(24);
      list.button(CDialogExListAL::kIdSearch)->click();
    }
    // The enum values start at 1 and the array at 0: kLatest, value 1, takes names[0].
    Check(list, names[static_cast<int>(type) - 1]);
    list.hide();
  }
  CDialogListAL batch(fx.context);
  batch.show();
  ASSERT_TRUE(test::WaitFor([&] { return batch.Loaded(); }));
  SetPickedDate(batch.findChild<QDateEdit*>(QString::number(CDialogListAL::kIdStartDate)),
                {2024, 5, 1});
  SetPickedDate(batch.findChild<QDateEdit*>(QString::number(CDialogListAL::kIdEndDate)),
                {2024, 5, 31});
  batch.findChild<QComboBox*>(QString::number(CDialogListAL::kIdLowerGrade))->setCurrentIndex(29);
  batch.findChild<QCheckBox*>(QString::number(CDialogListAL::kIdDoubleIssue))->setChecked(true);
  batch.button(CDialogListAL::kIdSearch)->click();
  Check(batch, "34-batch-certificates");
}

TEST_F(ScreenLayoutTest, PrintSettingsAndDataMaintenance) {
  CDialogPrSet settings(fx.context);
  settings.printTypeBox()->show();  // as after Shift+F11
  Check(settings, "15-print-settings");
  // Gets a pointer to settings, as fonts does below. Locals are destroyed in reverse order, so
  // settings outlives both.
  CDialogPrPos positions(fx.context, &settings);
  // Line edits are not measured by ExpectTextsFit(); this value shows only in the capture.
  positions.findChild<QLineEdit*>("1036")->setText("-1000");
  Check(positions, "16-print-positions");
  positions.hide();
  CDialogPrFnt fonts(fx.context, &settings);
  Check(fonts, "17-print-fonts");
  CFontDialogEx chooser(QFont(Utf8("ＭＳ Ｐ明朝")), &fonts);
  Check(chooser, "18-font-chooser");
  chooser.hide();
  fonts.hide();
  settings.hide();
  fx.Register(kLongName, "2006. 4. 1", "２０級");
  fx.Register("佐藤 太郎", "2010. 7. 7", "１５級");
  CDialogDelFile files(fx.context);
  // Item 0 exists because students were registered before the screen was built; on an empty list
  // item(0) would be null.
  files.list()->item(0)->setSelected(true);
  Check(files, "19-result-data");
  files.hide();
  CDialogCnvFile conversion(fx.context, fx.dir.path());
  Check(conversion, "20-data-conversion");
}

}  // namespace
}  // namespace kalvora
