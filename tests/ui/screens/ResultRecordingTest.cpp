// The result screen when its result cannot be written: the pending write
// failing at each of its steps, a full disk, no place at all, and a store
// that another station keeps beyond any wait. The pass or fail shows as
// always; the student and teacher are told; the result is kept, recorded on
// a retry or through the reserve folder, and never lost without a word.
#include <gtest/gtest.h>

#include <QLabel>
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

class ResultRecordingTest : public test::ResultScreenTest {
 protected:
  void SetUp() override {
    test::ResultScreenTest::SetUp();
    // The fixture's store was set up before this test chose its state folder.
    fx.store.Setup(fx.dir.path(), "A:", *BodyFromSystemId("504"));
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
    test::StoreStation probe;  // the pending write's steps, counted once without a failure
    std::string path;
    fs::faults::InjectFault(0, 0);
    probe.store.WritePendingResult(fx.context.candidate, FieldList{}, path);
    steps = fs::faults::StepsSinceReset();
  }
  ASSERT_GE(steps, 4) << "create, write, flush, rename";
  for (long n = 1; n <= steps; ++n) {
    SCOPED_TRACE("failing step " + std::to_string(n));
    const size_t before = Results();
    boxes.clear();
    RetryAfter();
    QString outcome;
    fs::faults::InjectFault(n, n % 2 ? ENOSPC : EIO);
    Run(info.passMark, [&](CDialogEnd* s) {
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
  Run(info.passMark - 1);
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
  Run(info.passMark);
  ASSERT_EQ(boxes.texts().size(), 2);
  EXPECT_EQ(boxes.texts()[0], msg::WriteFailed());
  EXPECT_EQ(boxes.texts()[1],
            msg::SavedInReserve(QString::fromStdString(fx.store.ReserveFolder())));
  EXPECT_EQ(Results(), 0u) << "the disk is still full";
  EXPECT_EQ(Files(fx.store.ReserveFolder()).filter("S").size(), 1);

  std::filesystem::remove(fx.store.DataPath() + "/filler");
  boxes.clear();
  RunStoreStartChecks(fx.store);  // the next start
  EXPECT_EQ(boxes.texts(), QStringList{msg::ReservedResultsRecorded(1)});
  ASSERT_EQ(Results(), 1u);
  EXPECT_EQ(Cp932ToUtf8(Book().back().passMark), "合格");
  EXPECT_TRUE(Files(fx.store.ReserveFolder()).filter("S").isEmpty());
}

TEST_F(ResultRecordingTest, WithNoPlaceAtAllTheTeacherGetsTheResultToNoteDown) {
  std::filesystem::remove_all(fx.store.DataPath());
  fx.dir.Write("DATA", "a file where the folder should be");
  const test::TempDir unusable;
  const std::string blocked = unusable.Write("state", "a file where the state folder should be");
  test::ScopedEnv nowhere("XDG_STATE_HOME", blocked);
  fx.store.Setup(fx.dir.path(), "A:", *BodyFromSystemId("504"));
  Run(info.passMark);
  ASSERT_EQ(boxes.texts().size(), 3);
  EXPECT_EQ(boxes.texts()[0], msg::WriteFailed());
  EXPECT_EQ(boxes.captions()[1], msg::kRecordErrorCaption);
  for (int i : {1, 2}) {
    EXPECT_TRUE(boxes.texts()[i].contains(Utf8("氏名: 山田 花子"))) << boxes.texts()[i];
    EXPECT_TRUE(boxes.texts()[i].contains(Utf8("段級: １５級"))) << boxes.texts()[i];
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
