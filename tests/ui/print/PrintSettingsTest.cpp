// The print settings screens driven offscreen: the corrections and font files
// they show and write, the refusals of the position screen, the hidden grade
// and print-type switches and a test print through the real printer (to PDF).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>

#include "core/app/IniFile.h"
#include "core/platform/FileSystem.h"
#include "core/print/LayoutFiles.h"
#include "ui/controls/CColorButton.h"
#include "ui/controls/UpDownControl.h"
#include "ui/maintenance/CDialogKankyo.h"
#include "ui/print/CDialogPrFnt.h"
#include "ui/print/CDialogPrPos.h"
#include "ui/print/CDialogPrSet.h"
#include "ui/print/CFontDialogEx.h"
#include "ui/screens/ScreenTestKit.h"

namespace kalvora {
namespace {

using test::Utf8;

// Drives the print settings screens as a user would and checks both what they show and what they
// leave on disk. A typical test puts a layout file or a setting into the fixture first, because
// the screen is then built from it, types or clicks inside ExecDriven, and compares the bytes or
// settings afterwards. The paths used by Put and Get depend on the current body, so UseBody has to
// come before them. Messages are collected in boxes, which lets a test check their texts and their
// number, or that there were none.
class PrintSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { UseBody("302"); }  // ミルトア会, "M"

  // May be called again inside a test to change the body. The id must be one that BodyFromSystemId
  // knows, as its result is dereferenced at once, and the folder is made last, when root and body
  // are both set.
  void UseBody(const char* systemId) {
    fx.config.dataRoot = fx.dir.path();
    fx.config.body = *BodyFromSystemId(systemId);
    fs::MakeDirectories(fx.config.ConfigFolder());
  }
  // The body's letter is part of the file name, so the same prefix leads to another file after a
  // change to a body with another letter.
  std::string LayoutPath(const char* prefix) const {
    return fx.config.ConfigFile(LayoutFileName(prefix, fx.config.body.letter).c_str());
  }
  void Put(const char* prefix, const std::string& bytes) {
    ASSERT_TRUE(fs::WriteFileAtomic(LayoutPath(prefix), bytes));
  }
  // A file that cannot be read gives "(missing)", which keeps it apart from an empty file in a
  // comparison.
  std::string Get(const char* prefix) const {
    return fs::ReadFile(LayoutPath(prefix)).value_or("(missing)");
  }
  // Lists the ten values row by row, dX before dY. Text that is no number counts as 0 here, so
  // tests that care about the exact text read the field itself.
  static std::vector<int> Shown(CDialogPrPos* s) {
    std::vector<int> values;
    for (const auto& ids : CDialogPrPos::kFieldIds)
      for (int id : ids) values.push_back(s->field(id)->text().toInt());
    return values;
  }

  // Google Test builds a new fixture object for every test, so settings and counters changed in
  // one test do not reach the next.
  test::ContextFixture fx;
  test::MessageBoxAnswerer boxes;
};

TEST_F(PrintSettingsTest, PositionScreenShowsTheCorrectionsInTheirRows) {
  // One line per certificate item, dX, tab, dY: the first row is 5 and -3, the third 12 and 0, the
  // fifth 0 and 7.
  Put(kCorrectionsPrefix, "5\t-3\r\n0\t0\r\n12\t0\r\n0\t0\r\n0\t7\r\n");
  CDialogPrPos screen(fx.context);
  EXPECT_EQ(screen.windowTitle(), Utf8("印字位置調整"));
  EXPECT_EQ(Shown(&screen), (std::vector<int>{5, -3, 0, 0, 12, 0, 0, 0, 0, 7}));
  // Shown goes through kFieldIds, so the literal ids check separately that each box sits in the
  // right row and column.
  EXPECT_EQ(screen.field(1036)->text(), "5");
  EXPECT_EQ(screen.field(1039)->text(), "-3");
  EXPECT_EQ(screen.field(1049)->text(), "12");  // the name's dX
  EXPECT_EQ(screen.field(1059)->text(), "7");   // the issue date's dY
  EXPECT_EQ(screen.findChild<QLabel*>("1100")->text(), Utf8("証書番号"));
  UpDownControl* spin = screen.upDown(1036);
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(spin->low(), -1000);
  EXPECT_EQ(spin->high(), 1000);
}

TEST_F(PrintSettingsTest, PositionScreenIgnoresShortAndJunkFiles) {
  // All three are shorter than 25 bytes, the size of five rows of "0\t0\r\n". The first holds
  // readable fives, and none of them may appear in a field.
  for (const std::string& bytes :
       {std::string("5\t5\t5\t5\t5\t"), std::string("\xff\xfe junk\r\n\x01\x02\x03\x04"),
        std::string()}) {
    Put(kCorrectionsPrefix, bytes);
    CDialogPrPos screen(fx.context);
    EXPECT_EQ(Shown(&screen), std::vector<int>(10, 0));
  }
  // A missing file must give the same zeros as a damaged one.
  ASSERT_TRUE(fs::RemoveFile(LayoutPath(kCorrectionsPrefix)));
  CDialogPrPos screen(fx.context);
  EXPECT_EQ(Shown(&screen), std::vector<int>(10, 0));
}

TEST_F(PrintSettingsTest, PositionScreenRefusesBadValuesAndWritesTwentyFiveBytes) {
  const std::string before = "5\t-3\r\n0\t0\r\n12\t0\r\n0\t0\r\n0\t7\r\n";
  Put(kCorrectionsPrefix, before);
  CDialogPrPos screen(fx.context);
  // 1001 is one above the upper limit; the other two are not integers at all.
  struct Refusal {
    const char* typed;
    const char* message;
  } refusals[] = {{"1001", "-1000 から 1000 までの整数を入力してください。"},
                  {"abc", "整数を入力してください。"},
                  {"", "整数を入力してください。"}};
  bool stayedOpen = true;
  std::vector<QString> messages;
  const int rc = test::ExecDriven<CDialogPrPos>(screen, [&](CDialogPrPos* s) {
    for (const Refusal& r : refusals) {
      // The bad value is in 1043 while Return is pressed in 1036, so the check must cover fields
      // other than the one with the focus.
      s->field(1043)->setText(r.typed);
      QTest::keyClick(s->field(1036), Qt::Key_Return);
      stayedOpen = stayedOpen && s->isVisible();
      messages.push_back(boxes.seen().empty() ? QString() : boxes.seen().back().text);
    }
    // With every field valid the last Return is accepted and closes the screen.
    for (const auto& ids : CDialogPrPos::kFieldIds)
      for (int id : ids) s->field(id)->setText("0");
    QTest::keyClick(s, Qt::Key_Return);
  });
  EXPECT_TRUE(stayedOpen);
  ASSERT_EQ(messages.size(), 3u);
  for (size_t i = 0; i < messages.size(); ++i) EXPECT_EQ(messages[i], Utf8(refusals[i].message));
  EXPECT_EQ(rc, QDialog::Accepted);
  EXPECT_EQ(Get(kCorrectionsPrefix), "0\t0\r\n0\t0\r\n0\t0\r\n0\t0\r\n0\t0\r\n");
  // The file held 27 bytes before, so 25 also shows that no tail of the old text is left.
  EXPECT_EQ(Get(kCorrectionsPrefix).size(), 25u);
}

TEST_F(PrintSettingsTest, PositionScreenCancelWritesNothingAndTheArrowsStayInRange) {
  Put(kCorrectionsPrefix, "999\t-999\r\n0\t0\r\n0\t0\r\n0\t0\r\n0\t0\r\n");
  CDialogPrPos screen(fx.context);
  QString up, down;
  const int rc = test::ExecDriven<CDialogPrPos>(screen, [&](CDialogPrPos* s) {
    // 999 and -999 are one step inside the limits: the first press reaches 1000 or -1000 and the
    // next two must change nothing.
    for (int i = 0; i < 3; ++i) QTest::keyClick(s->field(1036), Qt::Key_Up);
    for (int i = 0; i < 3; ++i) QTest::keyClick(s->field(1039), Qt::Key_Down);
    up = s->field(1036)->text();
    down = s->field(1039)->text();
    s->field(1041)->setText("x");
    s->upDown(1041)->Step(1);  // text that is no number steps from the control's position
    QTest::keyClick(s, Qt::Key_Escape);
  });
  EXPECT_EQ(up, "1000");
  EXPECT_EQ(down, "-1000");
  EXPECT_EQ(screen.field(1041)->text(), "1");
  EXPECT_EQ(rc, QDialog::Rejected);
  // The screen still holds 1000, -1000 and 1, yet the file keeps its old values after Escape.
  EXPECT_EQ(Get(kCorrectionsPrefix), "999\t-999\r\n0\t0\r\n0\t0\r\n0\t0\r\n0\t0\r\n");
}

TEST_F(PrintSettingsTest, BodyOneLabelsTheFirstRowWithTheSchoolName) {
  // The body is changed before the screens are built, and both must then label the first row for
  // body number 1.
  UseBody("101");  // サヴィネ会
  ASSERT_EQ(fx.config.body.number, 1);
  CDialogPrPos positions(fx.context);
  CDialogPrFnt fonts(fx.context);
  EXPECT_EQ(positions.findChild<QLabel*>("1100")->text(), Utf8("塾名称"));
  EXPECT_EQ(fonts.findChild<QLabel*>("1100")->text(), Utf8("塾名称"));
}

TEST_F(PrintSettingsTest, FontScreenShowsATwoLineFileAndDefaults) {
  // Only the first two rows come from the file, which is in code page 932; the other three must
  // show their own defaults.
  Put(kFontsPrefix, Utf8ToCp932("ＭＳ 明朝\r\nＭＳ ゴシック\r\n"));
  CDialogPrFnt screen(fx.context);
  EXPECT_EQ(screen.windowTitle(), Utf8("フォント変更"));
  const char* expected[] = {"ＭＳ 明朝", "ＭＳ ゴシック", "ＭＳ Ｐ明朝", "ＭＳ Ｐゴシック",
                            "ＭＳ Ｐゴシック"};
  for (int row = 0; row < kCertificateItemCount; ++row)
    EXPECT_EQ(screen.staticText(CDialogPrFnt::kFaceIds[row])->text(), Utf8(expected[row]));
  EXPECT_EQ(screen.button(1057)->text(), Utf8("変更"));
}

TEST_F(PrintSettingsTest, FontScreenCutsLongFacesAndOpensWithDefaultsOnJunk) {
  // The first face is 40 bytes and is cut to 31. The second line is a lone lead byte of a two-byte
  // character, so that row falls back to its default.
  Put(kFontsPrefix, std::string(40, 'F') + "\r\n\x82\r\n");
  CDialogPrFnt screen(fx.context);
  EXPECT_EQ(screen.faces()[0], std::string(31, 'F'));
  EXPECT_EQ(screen.faces()[1], Utf8ToCp932("ＭＳ Ｐ明朝"));
  EXPECT_EQ(screen.faces()[4], Utf8ToCp932("ＭＳ Ｐゴシック"));
}

TEST_F(PrintSettingsTest, FontScreenTakesTheChosenFaceOnOkOnly) {
  Put(kFontsPrefix, Utf8ToCp932("ＭＳ 明朝\r\nＭＳ ゴシック\r\n"));
  const std::string before = Get(kFontsPrefix);
  QStringList offered;
  QString initial;
  // Has to be called before the click that opens the font dialog, since the click does not return
  // until that dialog closes. The face is captured by value because choose has already returned
  // when the inner lambda runs.
  auto choose = [&](const char* face) {
    test::WhenShown<CFontDialogEx>([&, face](CFontDialogEx* d) {
      offered = CFontDialogEx::OfferedFaces();
      initial = d->FaceName();
      const auto items = d->faceList()->findItems(Utf8(face), Qt::MatchExactly);
      ASSERT_EQ(items.size(), 1);
      d->faceList()->setCurrentItem(items.first());
      d->accept();
    });
  };
  // Cancel on the screen loses the choice.
  {
    // Button 1059 changes the third row, which the two-line file lacks, so the preselected face is
    // that row's default.
    CDialogPrFnt screen(fx.context);
    test::ExecDriven<CDialogPrFnt>(screen, [&](CDialogPrFnt* s) {
      choose("IPAGothic");
      s->button(1059)->click();
      EXPECT_EQ(s->staticText(1054)->text(), "IPAGothic");
      QTest::keyClick(s, Qt::Key_Escape);
    });
    EXPECT_EQ(Get(kFontsPrefix), before);
    EXPECT_EQ(initial, Utf8("ＭＳ Ｐ明朝"));  // the row's face is preselected
  }
  CDialogPrFnt screen(fx.context);
  const int rc = test::ExecDriven<CDialogPrFnt>(screen, [&](CDialogPrFnt* s) {
    choose("ＭＳ Ｐゴシック");
    s->button(1058)->click();
    QTest::keyClick(s, Qt::Key_Return);
  });
  EXPECT_EQ(rc, QDialog::Accepted);
  // OK writes all five rows, including defaults the file did not have. The third line shows that
  // the cancelled IPAGothic was dropped.
  EXPECT_EQ(Get(kFontsPrefix), Utf8ToCp932("ＭＳ 明朝\r\nＭＳ Ｐゴシック\r\nＭＳ Ｐ明朝\r\n"
                                           "ＭＳ Ｐゴシック\r\nＭＳ Ｐゴシック\r\n"));
  for (const char* face : {"ＭＳ 明朝", "ＭＳ Ｐ明朝", "ＭＳ ゴシック", "ＭＳ Ｐゴシック",
                           "IPAMincho"})
    EXPECT_TRUE(offered.contains(Utf8(face))) << face;
  // Windows puts '@' before the vertical-writing variants of a font; these must not be offered.
  for (const QString& face : offered) EXPECT_FALSE(face.startsWith('@'));
}

TEST_F(PrintSettingsTest, ShiftF12SwitchesTheLowestGradeBackAndForth) {
  fx.settings.printThreshold = "10";
  CDialogPrSet screen(fx.context);
  std::vector<QString> stored;
  test::ExecDriven<CDialogPrSet>(screen, [&](CDialogPrSet* s) {
    for (int i = 0; i < 2; ++i) {
      QTest::keyClick(s, Qt::Key_F12, Qt::ShiftModifier);
      // Joins the value in memory with the stored one, so "20/20" shows that a single key press
      // changed both before the screen was closed.
      std::string value;
      fx.settingsStore.Get(kSettingsSection, "APKeyJSP", value);
      stored.push_back(QString::fromStdString(fx.settings.printThreshold + "/" + value));
    }
    QTest::keyClick(s, Qt::Key_F12);  // without Shift: nothing
    QTest::keyClick(s, Qt::Key_Return);
  });
  EXPECT_EQ(stored, (std::vector<QString>{"20/20", "10/10"}));
  // Two messages for two presses: F12 without Shift added none.
  ASSERT_EQ(boxes.seen().size(), 2u);
  EXPECT_EQ(boxes.seen()[0].text, Utf8("20級以上の印刷に切り替えました"));
  EXPECT_EQ(boxes.seen()[1].text, Utf8("10級以上の印刷に切り替えました"));
  EXPECT_EQ(boxes.seen()[0].caption, Utf8("印刷切替"));
  EXPECT_EQ(boxes.seen()[0].icon, QMessageBox::Information);
}

TEST_F(PrintSettingsTest, ShiftF11ShowsThePrintTypeWhichIsStoredAtOnce) {
  const std::string ini = fx.config.ConfigFile(paths::kKenteiConfigIni);
  ASSERT_TRUE(fs::WriteFileAtomic(ini, "[System]\r\nSystemPtype=0\r\nSystemID=302\r\n"));
  CDialogPrSet screen(fx.context);
  QComboBox* box = screen.printTypeBox();
  EXPECT_EQ(box->objectName(), "1064");
  EXPECT_EQ(box->currentText(), Utf8("標準賞状"));
  bool hiddenFirst = false, shownAfter = false;
  test::ExecDriven<CDialogPrSet>(screen, [&](CDialogPrSet* s) {
    // Visibility is read while the screen is open, because a child widget is not visible until its
    // parents are shown.
    hiddenFirst = box->isHidden();
    QTest::keyClick(s, Qt::Key_F11, Qt::ShiftModifier);
    shownAfter = box->isVisible();
    box->setCurrentIndex(1);
    // Leaving with Escape shows that the choice does not wait for OK.
    QTest::keyClick(s, Qt::Key_Escape);
  });
  EXPECT_TRUE(hiddenFirst);
  EXPECT_TRUE(shownAfter);
  EXPECT_TRUE(fx.config.printTypeFlag);
  const IniFile written = IniFile::Load(ini);
  EXPECT_EQ(written.Get("System", "SystemPtype", "?"), "1");
  // Storing the print type must leave the other keys of the section as they were.
  EXPECT_EQ(written.Get("System", "SystemID", "?"), "302");
  // The next opening shows what was stored.
  CDialogPrSet again(fx.context);
  EXPECT_EQ(again.printTypeBox()->currentText(), Utf8("カード賞状"));
}

TEST_F(PrintSettingsTest, TestPrintGoesThroughTheCertificatePrinterToPdf) {
  fx.config.certificatePdfFolder = "賞状PDF";
  fx.config.counters = {};
  // The counter holds the last number used, so 4 makes this print number 5, seen below as
  // TEST-00005 and as the new counter value.
  fx.config.counters[0] = 4;
  CDialogPrSet screen(fx.context);
  test::ExecDriven<CDialogPrSet>(screen, [&](CDialogPrSet* s) {
    s->button(CDialogPrSet::kIdTestPrint)->click();
    s->button(kIdOk)->click();
  });
  // Printing to the PDF folder with a real printer set up tells the user nothing.
  EXPECT_TRUE(boxes.seen().empty());
  const auto pdfs = fs::FindFiles(fx.dir.Path("賞状PDF"), "*.pdf");
  ASSERT_EQ(pdfs.size(), 1u);
  EXPECT_EQ(fx.config.counters[0], 5);
  const QString pdf = QString::fromStdString(fx.dir.Path("賞状PDF/" + pdfs[0]));
  // With KALVORA_SCREEN_SHOTS set, the page is kept there to be looked at.
  if (const QByteArray folder = qgetenv("KALVORA_SCREEN_SHOTS"); !folder.isEmpty())
    QFile::copy(pdf, QString(folder) + "/test-print.pdf");
  QProcess p;
  p.start("pdftotext", {pdf, "-"});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString text = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_TRUE(text.contains("0123-" + Utf8("そろばん塾") + "-TEST-00005")) << text.toStdString();
  // The test page carries placeholders instead of a student's data, so the date patterns appear as
  // letters.
  for (const char* part : {"名字と名前", "段級", "Tyyy年mm月dd日生", "Kyyy年mm月dd日"})
    EXPECT_TRUE(text.contains(Utf8(part))) << part << "\n" << text.toStdString();
}

TEST_F(PrintSettingsTest, EnvironmentMenuOpensThePrintSettings) {
  CDialogKankyo menu(fx.context);
  QStringList opened;
  test::ExecDriven<CDialogKankyo>(menu, [&](CDialogKankyo* m) {
    // Must exist before F9 is pressed, since the key opens a nested screen that the closer shuts
    // and records; its list is read once the key press has returned.
    test::NestedScreenCloser closer(m);
    QTest::keyClick(m, Qt::Key_F9);
    opened = closer.closed();
    QTest::keyClick(m, Qt::Key_Escape);
  });
  EXPECT_EQ(opened, QStringList{"138"});
  EXPECT_TRUE(boxes.seen().empty());
}

}  // namespace
}  // namespace kalvora
