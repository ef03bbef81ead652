// The result screen when its result cannot be written: the pending write
// failing at each of its steps, a full disk, no place at all, and a store
// that another station keeps beyond any wait. The pass or fail shows as
// always; the student and teacher are told; the result is kept, recorded on
// a retry or through the reserve folder, and never lost without a word.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QTimer>
#include <filesystem>

#include "core/platform/FileSystem.h"
#include "support/LockHolder.h"
#include "support/ScopedEnv.h"
#include "support/SmallTmpfs.h"
#include "ui/app/StartNotices.h"
#include "ui/app/StoreMessages.h"
#include "ui/screens/ResultScreenKit.h"

namespace kalvora {
namespace {

using test::Utf8;
namespace msg = store_messages;

const QRegularExpression kPendingName("^S.*\\.dat$");

class ResultRecordingTest : public test::ResultScreenTest {
 protected:
  void SetUp() override {
    test::ResultScreenTest::SetUp();
    // The fixture's store was set up before this test chose its state folder.
    fx.store.Setup(fx.dir.path(), "A:", *BodyFromSystemId("504"));
  }

  // Runs the result screen until `told` boxes were answered and none is open,
  // then `drive`, then Esc, as a teacher closes it once the boxes are done.
  void RunUntilTold(int correct, size_t told, std::function<void(CDialogEnd*)> drive = {}) {
    fx.context.correctCount = correct;
    screen = std::make_unique<CDialogEnd>(fx.context);
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (boxes.seen().size() < told || QApplication::activeModalWidget() != screen.get()) return;
      poll.stop();
      if (drive) drive(screen.get());
      QTest::keyClick(screen.get(), Qt::Key_Escape);
    });
    poll.start();
    screen->exec();
  }

  // The result's lines in the book after the registration line.
  size_t Results() { return Book().size() - 1; }
  QStringList Files(const std::string& folder) {
    return QDir(QString::fromStdString(folder)).entryList(QDir::Files);
  }
  // Answers the record-error box with Retry (after `beforeRetry`), every other with OK.
  void RetryAfter(std::function<void()> beforeRetry = {}) {
    boxes.setChooser([beforeRetry](QMessageBox* box) {
      if (!box->button(QMessageBox::Retry)) return QMessageBox::Ok;
      if (beforeRetry) beforeRetry();
      return QMessageBox::Retry;
    });
  }

  test::TempDir state;
  test::ScopedEnv stateHome{"XDG_STATE_HOME", state.path()};
};

TEST_F(ResultRecordingTest, APendingWriteFailingAtEachStepIsToldKeptAndRecordedOnRetry) {
  long steps = 0;
  {
    test::TempDir scratch;  // the pending write's steps, counted once without a failure
    RecordStore probe;
    probe.Setup(scratch.path(), "A:", *BodyFromSystemId("504"));
    probe.BuildFolders();
    std::string path;
    fs::faults::InjectFault(0, 0);
    probe.WritePendingResult(fx.context.candidate, FieldList{}, path);
    steps = fs::faults::StepsSinceReset();
  }
  ASSERT_GE(steps, 4) << "create, write, flush, rename";
  for (long n = 1; n <= steps; ++n) {
    SCOPED_TRACE("failing step " + std::to_string(n));
    // A student of each step's own: two results of one student within a minute are one.
    const std::string name = "生徒" + std::to_string(n);
    fx.Register(name.c_str(), "2006. 4. 1", "１５級");
    fx.context.candidate.name = Utf8ToCp932(name);
    const size_t before = Results();
    boxes.clear();
    RetryAfter();
    QString outcome;
    fs::faults::InjectFault(n, n % 2 ? ENOSPC : EIO);
    RunUntilTold(info.passMark, 2, [&](CDialogEnd* s) {
      outcome = s->staticText(CDialogEnd::kIdOutcome)->text();
      EXPECT_FALSE(s->pendingPath().empty()) << "recorded on the retry, before closing";
    });
    fs::faults::InjectFault(0, 0);
    EXPECT_TRUE(outcome.endsWith(Utf8("点　合格"))) << "the announcement as always";
    EXPECT_EQ(boxes.texts(), (QStringList{msg::WriteFailed(), msg::RecordedAfterRetry()}));
    EXPECT_EQ(boxes.captions(), (QStringList{msg::kRecordErrorCaption, Utf8("告知")}));
    EXPECT_EQ(Results(), before + 1) << "recorded once";
    EXPECT_TRUE(Files(fx.store.DataPath()).isEmpty()) << "nothing left behind in DATA";
  }
}

TEST_F(ResultRecordingTest, AFullDiskIsToldAndTheResultRecordedWhenSpaceReturns) {
  test::SmallTmpfs data(fx.store.DataPath(), 64 * 1024);
  if (!data.mounted())
    GTEST_SKIP() << "cannot mount a small tmpfs here (" << data.error()
                 << "); the full disk is covered by the fault seam above";
  data.Fill("filler");
  bool freed = false;
  RetryAfter([&] { freed = std::filesystem::remove(fx.store.DataPath() + "/filler"); });
  RunUntilTold(info.passMark - 1, 2);
  EXPECT_TRUE(freed);
  EXPECT_EQ(boxes.texts(), (QStringList{msg::WriteFailed(), msg::RecordedAfterRetry()}));
  ASSERT_EQ(Results(), 1u);
  EXPECT_EQ(Cp932ToUtf8(Book().back().passMark), "　");
  EXPECT_TRUE(Files(fx.store.DataPath()).isEmpty());
}

TEST_F(ResultRecordingTest, OnAFullDiskTheReserveFolderKeepsTheResultUntilTheNextStart) {
  test::SmallTmpfs data(fx.store.DataPath(), 64 * 1024);
  if (!data.mounted())
    GTEST_SKIP() << "cannot mount a small tmpfs here (" << data.error() << ")";
  data.Fill("filler");
  // The default answer of the record-error box is its Cancel: the reserve folder.
  RunUntilTold(info.passMark, 2);
  ASSERT_EQ(boxes.texts().size(), 2);
  EXPECT_EQ(boxes.texts()[0], msg::WriteFailed());
  EXPECT_EQ(boxes.texts()[1],
            msg::SavedInReserve(QString::fromStdString(fx.store.ReserveFolder())));
  EXPECT_EQ(Results(), 0u) << "the disk is still full";
  EXPECT_EQ(Files(fx.store.ReserveFolder()).filter(kPendingName).size(), 1);

  std::filesystem::remove(fx.store.DataPath() + "/filler");
  boxes.clear();
  RunStoreStartChecks(fx.store);  // the next start
  EXPECT_EQ(boxes.texts(), QStringList{msg::ReservedResultsRecorded(1)});
  ASSERT_EQ(Results(), 1u);
  EXPECT_EQ(Cp932ToUtf8(Book().back().passMark), "合格");
  EXPECT_TRUE(Files(fx.store.ReserveFolder()).filter(kPendingName).isEmpty());
}

TEST_F(ResultRecordingTest, WithNoPlaceAtAllTheTeacherGetsTheResultToNoteDown) {
  std::filesystem::remove_all(fx.store.DataPath());
  fx.dir.Write("DATA", "a file where the folder should be");
  const test::TempDir unusable;
  const std::string blocked = unusable.Write("state", "a file where the state folder should be");
  test::ScopedEnv nowhere("XDG_STATE_HOME", blocked);
  fx.store.Setup(fx.dir.path(), "A:", *BodyFromSystemId("504"));
  RunUntilTold(info.passMark, 2);
  ASSERT_EQ(boxes.texts().size(), 3);
  EXPECT_EQ(boxes.texts()[0], msg::WriteFailed());
  EXPECT_EQ(boxes.captions()[1], msg::kRecordErrorCaption);
  for (int i : {1, 2}) {
    EXPECT_TRUE(boxes.texts()[i].contains(Utf8("氏名: 山田 花子"))) << boxes.texts()[i].toStdString();
    EXPECT_TRUE(boxes.texts()[i].contains(Utf8("段級: １５級"))) << boxes.texts()[i].toStdString();
    EXPECT_EQ(boxes.icons()[i], QMessageBox::Critical);
  }
  EXPECT_TRUE(boxes.texts()[2].startsWith(Utf8("成績は記録されませんでした。")));
}

TEST_F(ResultRecordingTest, AStoreKeptByAnotherStationBeyondAnyWaitTakesTheResultLater) {
  test::LockHolder other(fx.store.LockPath());
  ASSERT_TRUE(other.held());
  std::string path;
  Run(info.passMark, [&](CDialogEnd* s) { path = s->pendingPath(); });
  EXPECT_TRUE(boxes.seen().empty()) << "nothing to tell: the result is on disk";
  EXPECT_EQ(Results(), 0u) << "the merge left it for later instead of waiting";
  EXPECT_TRUE(fs::Exists(path));

  other.Release();
  EXPECT_EQ(fx.store.MergePending(), MergeResult::kMerged);  // the next merge, any station's
  ASSERT_EQ(Results(), 1u);
  EXPECT_FALSE(fs::Exists(path));
}

TEST_F(ResultRecordingTest, AFolderThatTakesNoLockIsToldWhenTheScreenCloses) {
  std::filesystem::remove_all(fx.store.TempPath());
  fx.dir.Write("DATATEMP", "a file where the folder should be");
  Run(info.passMark);
  EXPECT_EQ(boxes.texts(), QStringList{msg::NoLock(QString::fromStdString(fx.store.TempPath()))});
  EXPECT_EQ(Results(), 0u);
  EXPECT_EQ(Files(fx.store.DataPath()).size(), 1) << "the result stays pending, whole";
}

}  // namespace
}  // namespace kalvora
