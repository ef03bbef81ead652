// Long outputs of the list screens run under a progress bar with a cancel
// button: a cancelled print or CSV leaves no file half-written (an older CSV
// stays as it was, no temporary file stays) and marks no certificate 済.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QProgressBar>

#include "core/lists/ResultCsv.h"
#include "ui/controls/CColorButton.h"
#include "ui/lists/CDialogExListAL.h"
#include "ui/lists/CDialogList.h"
#include "ui/lists/CDialogListAL.h"
#include "ui/lists/ListControls.h"
#include "ui/lists/ListScreensKit.h"
#include "ui/lists/OutputProgress.h"

namespace kalvora {
namespace {

// Presses the screen's cancel button as soon as its progress bar shows.
class CancelOnFirstProgress {
 public:
  // The handler runs inside the bar's own signal, so the click lands in the middle of the output.
  // It captures this, and with no receiver given Qt does not drop the connection when this object
  // dies, so the destructor has to.
  CancelOnFirstProgress(QWidget* screen, OutputProgress* progress, int barId) {
    auto* bar = screen->findChild<QProgressBar*>(QString::number(barId));
    connection_ = QObject::connect(bar, &QProgressBar::valueChanged, [this, progress] {
      // Value changes outside a running output are ignored. pressed_ is set before the click,
      // since a click that moves the bar again would come back in here.
      if (progress->Running() && !pressed_) {
        pressed_ = true;
        // With KALVORA_SCREEN_SHOTS set to a folder, the screen is kept there as the teacher sees it now.
        const QByteArray folder = qgetenv("KALVORA_SCREEN_SHOTS");
        QWidget* window = progress->CancelButton()->window();
        if (!folder.isEmpty())
          window->grab().save(QString(folder) + "/progress-" + window->objectName() + ".png");
        progress->CancelButton()->click();
      }
    });
  }
  ~CancelOnFirstProgress() { QObject::disconnect(connection_); }
  bool Pressed() const { return pressed_; }

 private:
  QMetaObject::Connection connection_;
  bool pressed_ = false;
};

// Each test starts an output over the kit's four books, cancels it at the first progress step and
// then looks for traces on disk, in the message boxes and in the books.
class OutputCancelTest : public ::testing::Test {
 protected:
  OutputCancelTest() {
    st.config.listPdfFolder = "lists";
    st.config.usbOutputFolder = st.dir.Path("usb");
    // Files() walks this folder, and the directory iterator throws when the folder is missing.
    std::filesystem::create_directories(st.config.usbOutputFolder);
    st.settings.printThreshold = "20";
  }

  // Only the file names given, and no temporary file, in the folder.
  static std::vector<std::string> Files(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
      if (e.is_regular_file()) names.push_back(e.path().filename().string());
    // A directory iterator gives no fixed order, so the names are sorted.
    std::sort(names.begin(), names.end());
    return names;
  }

  // The marker tells a file that could not be read from an empty one.
  std::string Read(const std::string& path) const { return fs::ReadFile(path).value_or("(none)"); }

  test::ListsStation st;
  test::MessageBoxAnswerer boxes;
};

TEST_F(OutputCancelTest, CancelledListPrintLeavesNoPdfAndTheOlderCsv) {
  // The older list sits in the station folder under the CSV's own name, so a cancelled output that
  // still wrote would replace it.
  const std::string csv = st.dir.Path("月間受験者名簿.csv");
  ASSERT_TRUE(fs::WriteFileAtomic(csv, "older list\r\n"));
  StudentsTable table = LoadStudentsTable(st.store);
  CDialogExListAL dialog(st.context, table, ListType::kPeriod);
  bool pressed = false;
  test::ExecDriven<CDialogExListAL>(dialog, [&](CDialogExListAL* d) {
    SetPickedDate(d->findChild<QDateEdit*>(QString::number(CDialogExListAL::kIdStartDate)),
                  {2024, 1, 1});
    SetPickedDate(d->findChild<QDateEdit*>(QString::number(CDialogExListAL::kIdEndDate)),
                  {2024, 12, 31});
    d->button(CDialogExListAL::kIdSearch)->click();
    // The year takes in the lines of all four books: 0 + 2 + 2 + 4 = 8. A failed ASSERT leaves
    // just this lambda, and pressed then stays false for the check below.
    ASSERT_EQ(d->Rows().size(), 8u);
    // Hooked up after the search, so that the first progress seen belongs to the print.
    CancelOnFirstProgress cancel(d, d->Progress(), CDialogExListAL::kIdOutputProgress);
    QTest::keyClick(d, Qt::Key_F7);
    // Read without waiting, because the output runs within the key click.
    pressed = cancel.Pressed();
    EXPECT_FALSE(d->Progress()->Running());
    EXPECT_TRUE(d->isVisible()) << "the screen stays open";
    QTest::keyClick(d, Qt::Key_Escape);
  });
  EXPECT_TRUE(pressed);
  EXPECT_TRUE(st.Pdfs("lists").isEmpty());
  EXPECT_EQ(Read(csv), "older list\r\n");
  EXPECT_TRUE(boxes.seen().empty()) << "a cancel is no failure";
  for (const std::string& name : Files(st.dir.path()))
    EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
}

TEST_F(OutputCancelTest, CancelledUsbCsvWritesNothingAnywhere) {
  CDialogList screen(st.context);
  bool pressed = false;
  test::ExecDriven<CDialogList>(screen, [&](CDialogList* d) {
    CancelOnFirstProgress cancel(d, d->Progress(), CDialogList::kIdOutputProgress);
    d->button(CDialogList::kIdUsb)->click();  // all students
    pressed = cancel.Pressed();
    d->reject();
  });
  EXPECT_TRUE(pressed);
  // Both places count: the copy in the station folder and the one on the stick.
  EXPECT_FALSE(fs::Exists(st.dir.Path(kAllStudentsCsvName)));
  EXPECT_TRUE(Files(st.config.usbOutputFolder).empty());
  ASSERT_EQ(boxes.seen().size(), 1u) << "the request to insert the stick, nothing after it";
}

TEST_F(OutputCancelTest, CancelledBatchLeavesNoPdfAndMarksNothing) {
  CDialogListAL dialog(st.context);
  bool pressed = false;
  int rows = 0;
  test::ExecDriven<CDialogListAL>(dialog, [&](CDialogListAL* d) {
    // The table is not there as soon as the dialog shows, and a search before it is loaded would
    // have no rows to find.
    ASSERT_TRUE(test::WaitFor([d] { return d->Loaded(); }));
    SetPickedDate(d->findChild<QDateEdit*>(QString::number(CDialogListAL::kIdStartDate)),
                  {2024, 5, 1});
    SetPickedDate(d->findChild<QDateEdit*>(QString::number(CDialogListAL::kIdEndDate)),
                  {2024, 5, 31});
    d->findChild<QComboBox*>(QString::number(CDialogListAL::kIdLowerGrade))->setCurrentIndex(29);
    d->button(CDialogListAL::kIdSearch)->click();
    CancelOnFirstProgress cancel(d, d->Progress(), CDialogListAL::kIdProgress);
    QTest::keyClick(d, Qt::Key_F7);
    pressed = cancel.Pressed();
    rows = static_cast<int>(d->Rows().size());
    d->reject();
  });
  EXPECT_TRUE(pressed);
  // The passes in May are one of 加藤大輝, one of 田中一郎 and two of 青木さくら, 1 + 1 + 2 = 4. A row already
  // marked as issued would be missing here.
  EXPECT_EQ(rows, 4) << "searched again: every row still to print";
  EXPECT_TRUE(st.Pdfs().isEmpty());
  // One dot for each of the eight book lines, as none of the kit's books starts with an issued
  // mark.
  EXPECT_EQ(st.IssuedMarks(), "........");
  EXPECT_TRUE(boxes.seen().empty());
}

}  // namespace
}  // namespace kalvora
