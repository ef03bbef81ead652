// Qt's own texts in the standard dialogs the station shows read Japanese,
// whatever the language of the desktop (the tests run with LANG=C).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>
#include <QTranslator>

#include "support/TempDir.h"
#include "ui/app/QtJapanese.h"
#include "ui/controls/CDirSelect.h"
#include "ui/controls/StationMessage.h"
#include "ui/screens/ScreenTestKit.h"

namespace kalvora {
namespace {

using test::Utf8;

// Opens the standard Qt dialogs and compares the texts read off their widgets with the Japanese
// expected. A modal dialog blocks the call that opens it, so the test first registers a callback
// or starts a timer. That code reads the open dialog into locals captured by reference and then
// rejects it, which lets the blocked call return and the assertions run. The fixture installs the
// Japanese texts before a test body starts.
QStringList ButtonTexts(const QWidget* dialog) {
  QStringList texts;
  for (const QPushButton* b : dialog->findChildren<QPushButton*>())
    if (b->isVisible()) texts << b->text();
  texts.sort();
  return texts;
}

// Texts of a dialog's buttons, labels, group boxes, tabs and tool tips that
// hold an English word ("PDF" is a name; the paper names of lists are names too).
QStringList EnglishTexts(const QWidget* dialog) {
  // Hidden widgets are read too, unlike in ButtonTexts, so a text that shows up later in the
  // dialog is also checked.
  QStringList texts{dialog->windowTitle()};
  for (const QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
    texts << b->text() << b->toolTip();
  for (const QLabel* l : dialog->findChildren<QLabel*>()) texts << l->text() << l->toolTip();
  for (const QGroupBox* g : dialog->findChildren<QGroupBox*>()) texts << g->title();
  for (const QLineEdit* e : dialog->findChildren<QLineEdit*>()) texts << e->toolTip();
  for (const QTabWidget* t : dialog->findChildren<QTabWidget*>())
    for (int i = 0; i < t->count(); ++i) texts << t->tabText(i);
  // Three Latin letters in a row count as a word, so "OK" and mnemonics such as "(&N)" pass.
  static const QRegularExpression kWord("[A-Za-z]{3,}");
  QStringList english;
  for (const QString& text : texts) {
    QString rest = text;
    // The name is cut from a copy: "PDF" alone passes, while "PDF file" still leaves "file" and is
    // reported with its full text.
    rest.remove(QStringLiteral("PDF"));
    if (rest.contains(kWord)) english << text;
  }
  return english;
}

class QtJapaneseTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(InstallQtJapanese()); }
  // A watch whose dialog did not appear must not reach the next test, because its callback refers
  // to locals of the test that has ended.
  void TearDown() override { test::CancelPendingWatches(); }
};

TEST_F(QtJapaneseTest, LoadsTheCatalogueOnceAndMakesJapaneseTheLocale) {
  // SetUp has already installed the catalogue, so this is a repeat call; the count below shows
  // that it added no second translator.
  EXPECT_TRUE(InstallQtJapanese());
  EXPECT_EQ(qApp->findChildren<QTranslator*>("qtbase_ja").size(), 1);
  EXPECT_EQ(QLocale().language(), QLocale::Japanese);
  EXPECT_EQ(QLocale().monthName(9), Utf8("9月"));  // the calendar of the date pickers
}

TEST_F(QtJapaneseTest, MessageBoxButtons) {
  // The expected buttons stand in the sorted order that ButtonTexts returns, not in their order on
  // screen.
  struct Case {
    std::function<bool()> ask;
    QStringList buttons;
  } cases[] = {
      {[] {
         return AskStationQuestion(nullptr, Utf8("削除しますか？"), Utf8("削除確認"),
                                   QMessageBox::Warning);
       },
       {Utf8("いいえ(&N)"), Utf8("はい(&Y)")}},
      {[] {
         return AskStationOkCancel(nullptr, Utf8("飛び級設定を行いますか？"),
                                   Utf8("★検定名簿の飛び級設定★"), QMessageBox::Question);
       },
       {"OK", Utf8("キャンセル")}},
  };
  for (const Case& c : cases) {
    QStringList seen;
    test::WhenShown<QMessageBox>([&](QMessageBox* box) {
      seen = ButtonTexts(box);
      // Rejecting stands for declining, so both kinds of question must return false.
      box->reject();
    });
    EXPECT_FALSE(c.ask());
    EXPECT_EQ(seen, c.buttons);
  }
}

TEST_F(QtJapaneseTest, FolderChooserShowsFoldersOnlyInJapanese) {
  test::TempDir dir;
  // The placeholder makes the final comparison with an empty list fail if the chooser did not
  // open; typeRowShown starts as true for the same reason.
  QStringList labels, buttons, english{"(not shown)"};
  bool typeRowShown = true;
  test::WhenShown<QFileDialog>([&](QFileDialog* d) {
    english = EnglishTexts(d);
    for (const QLabel* l : d->findChildren<QLabel*>())
      if (l->isVisible()) labels << l->text();
    labels.sort();
    buttons = ButtonTexts(d);
    // These object names belong to the widgets of Qt's own file dialog; a native chooser would not
    // have them as children.
    typeRowShown = d->findChild<QComboBox*>("fileTypeCombo")->isVisible() ||
                   d->findChild<QLabel*>("fileTypeLabel")->isVisible();
    d->reject();
  });
  QString folder;
  EXPECT_EQ(CDirSelect(nullptr, QString::fromStdString(dir.path())).Choose(folder),
            CDirSelect::kCancelled);
  EXPECT_EQ(labels, (QStringList{Utf8("ディレクトリ:"), Utf8("成績データの移動場所を指定")}));
  EXPECT_EQ(buttons, (QStringList{Utf8("キャンセル"), Utf8("選択(&C)")}));
  EXPECT_FALSE(typeRowShown);
  EXPECT_EQ(english, QStringList());
}

TEST_F(QtJapaneseTest, PrintDialogAndThePrintersProperties) {
  QPrinter printer;
  QPrintDialog dialog(&printer);
  // Shown without exec, so the test keeps control and can click the dialog's buttons itself.
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  EXPECT_EQ(dialog.windowTitle(), Utf8("印刷"));
  EXPECT_EQ(ButtonTexts(&dialog), (QStringList{Utf8("オプション(&O) >>"), Utf8("キャンセル"),
                                               Utf8("プロパティ(&R)"), Utf8("印刷(&P)")}));
  EXPECT_EQ(EnglishTexts(&dialog), QStringList());
  // The properties: paper and layout, where Debian's catalogue lacks one tab's title.
  QString title;
  QStringList tabs;
  QStringList english{"(not shown)"};
  QTimer watch;
  // The click below does not return while the properties dialog is open, so the timer has to be
  // running beforehand and fires inside that dialog's event loop.
  QObject::connect(&watch, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* d = qobject_cast<QDialog*>(w);
      // The print dialog is itself a visible top-level dialog and must stay open, so it is
      // skipped.
      if (!d || d == &dialog || !d->isVisible()) continue;
      title = d->windowTitle();
      english = EnglishTexts(d);
      if (auto* pages = d->findChild<QTabWidget*>())
        for (int i = 0; i < pages->count(); ++i) tabs << pages->tabText(i);
      // Rejecting hides the dialog, so later ticks pass over it and the tab titles are collected
      // once.
      d->reject();
    }
  });
  watch.start(5);
  dialog.findChild<QPushButton*>("properties")->click();
  watch.stop();
  EXPECT_EQ(title, Utf8("プリンタのプロパティ"));
  EXPECT_EQ(tabs, (QStringList{Utf8("ページ"), Utf8("ジョブオプション"), Utf8("詳細設定")}));
  EXPECT_EQ(english, QStringList());
}

}  // namespace
}  // namespace kalvora
