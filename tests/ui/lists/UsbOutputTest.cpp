/*
 * Drives OutputToUsb with a folder in a temporary directory playing the USB stick. That folder is
 * missing until a test makes it, which decides whether the retry question comes up. A
 * MessageBoxAnswerer has to exist before the output starts, as the call does not return until its
 * boxes are answered. The last test also holds the copy open on a pipe, so that the screen can be
 * probed while the copy runs.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "core/platform/FileSystem.h"
#include "support/TempDir.h"
#include "ui/app/StationContext.h"
#include "ui/lists/ListControls.h"
#include "ui/lists/OutputProgress.h"
#include "ui/lists/UsbOutput.h"
#include "ui/screens/ScreenTestKit.h"

namespace kalvora {
namespace {

using test::MessageBoxAnswerer;

class UsbOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.config.usbOutputFolder = fx_.dir.Path("stick");
    local_ = fx_.dir.Write("local.csv", "a,b,\r\n");
  }

  UsbOutcome Output() {
    return OutputToUsb(
        nullptr, fx_.context, request_,
        [this] {
          // Counted so that a test can tell a callback that was never run from one whose file went
          // unused.
          ++writes_;
          return local_;
        },
        "全員成績リスト.csv");
  }

  test::ContextFixture fx_;
  UsbRequest request_{QStringLiteral("挿入して下さい。"), QStringLiteral("成績管理情報の出力")};
  std::string local_;
  int writes_ = 0;
};

TEST_F(UsbOutputTest, ConfiguredFolderReceivesTheFileReplacingAnOlderOne) {
  // The old file is 100 bytes and the new one 6, so a copy that overwrote without shortening would
  // leave x's behind.
  fx_.dir.Write("stick/全員成績リスト.csv", std::string(100, 'x'));
  MessageBoxAnswerer answerer([](QMessageBox*) { return QMessageBox::Ok; });
  EXPECT_EQ(Output(), UsbOutcome::kCopied);
  EXPECT_EQ(fx_.dir.Read("stick/全員成績リスト.csv"), "a,b,\r\n");
  EXPECT_EQ(answerer.captions(), (QStringList{"成績管理情報の出力", "出力確認"}))
      << "the request and the confirmation, no retry";
  EXPECT_EQ(
      answerer.texts(),
      (QStringList{"挿入して下さい。",
                   "ファイルに書き出しました。\n\nファイル名：全員成績リスト.csv\n書き出し先：" +
                       QString::fromStdString(fx_.dir.Path("stick/"))}));
}

TEST_F(UsbOutputTest, RetryGoesOnOnceTheStickIsThere) {
  int retries = 0;
  MessageBoxAnswerer answerer([&](QMessageBox* box) {
    if (box->windowTitle() == UsbRetryCaption()) {
      EXPECT_EQ(box->icon(), QMessageBox::Warning);
      // The first Ok is given with the folder still missing, so the question must come again. On
      // the second the folder exists before the answer is returned, and the next look finds it.
      EXPECT_EQ(box->text(), UsbRetryText());
      // The teacher inserts the stick on the second question.
      if (++retries == 2) fs::MakeDirectories(fx_.dir.Path("stick"));
    }
    return QMessageBox::Ok;
  });
  EXPECT_EQ(Output(), UsbOutcome::kCopied);
  EXPECT_EQ(retries, 2);
  EXPECT_TRUE(UsbRetryText().contains("UsbOutputFolder")) << "the way out for a stick not found";
  EXPECT_EQ(fx_.dir.Read("stick/全員成績リスト.csv"), "a,b,\r\n");
}

TEST_F(UsbOutputTest, CancelAtTheRetryWritesNothing) {
  MessageBoxAnswerer answerer([](QMessageBox* box) {
    // The opening request still gets Ok; otherwise the output would never reach the retry
    // question.
    return box->windowTitle() == UsbRetryCaption() ? QMessageBox::Cancel : QMessageBox::Ok;
  });
  EXPECT_EQ(Output(), UsbOutcome::kCancelled);
  EXPECT_EQ(writes_, 0) << "the file is written only for a stick";
  EXPECT_EQ(answerer.captions(), (QStringList{"成績管理情報の出力", "★無しor複数★"}));
  EXPECT_FALSE(fs::Exists(fx_.dir.Path("stick")));
}

TEST_F(UsbOutputTest, FailedWriteOrCopyIsReported) {
  fs::MakeDirectories(fx_.dir.Path("stick"));
  MessageBoxAnswerer answerer([](QMessageBox*) { return QMessageBox::Ok; });
  // An empty path from the callback means the file could not be written; a path to a file that is
  // not there, as below, fails only at the copy.
  local_.clear();
  EXPECT_EQ(Output(), UsbOutcome::kNotWritten);
  local_ = fx_.dir.Path("missing.csv");
  EXPECT_EQ(Output(), UsbOutcome::kNotCopied);
  // Two runs with two boxes each: the request and the failure.
  EXPECT_EQ(answerer.captions().size(), 4);
  EXPECT_FALSE(fs::Exists(fx_.dir.Path("stick/全員成績リスト.csv")));
}

// Reads a FIFO to its end; false when it could not be opened.
bool DrainFifo(const std::string& path, int flags) {
  // Opening a FIFO for reading blocks until a writer opens it, unless O_NONBLOCK is among the
  // flags.
  const int fd = ::open(path.c_str(), O_RDONLY | flags);
  if (fd < 0) return false;
  // Reads go back to blocking, or an empty pipe with a slow writer would return EAGAIN and end the
  // loop too early.
  if (flags & O_NONBLOCK) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  char buf[256];
  while (::read(fd, buf, sizeof buf) > 0) {
  }
  ::close(fd);
  return true;
}

// The stick's copy is held on a FIFO (the copy's part file) until the test
// reads it: while it waits, another window takes keys and the screen ignores
// its own; after the outcome the screen answers again.
TEST_F(UsbOutputTest, CopyRunsOffTheScreensThreadAndTheScreenAnswersAfterIt) {
  fs::MakeDirectories(fx_.dir.Path("stick"));
  const std::string part = fx_.dir.Path("stick/全員成績リスト.csv.part");
  // Opening a FIFO for writing waits for a reader, so the copy stays under way for as long as the
  // test wants.
  ASSERT_EQ(::mkfifo(part.c_str(), 0600), 0);
  QDialog screen;
  screen.resize(600, 600);
  auto* field = new QLineEdit(&screen);
  OutputProgress progress(&screen, AddProgressBar(&screen, 1, QRect(16, 572, 572, 18)),
                          QRect(480, 540, 100, 24), 14);
  screen.show();
  QLineEdit other;
  other.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));

  // Set on the screen's thread and read by the rescue thread, hence atomic.
  std::atomic<bool> drained{false};
  QString otherDuringCopy, screenDuringCopy;
  QTimer watch;
  watch.setInterval(10);
  // This runs only if the screen's thread keeps handling events during the copy. The keys go in
  // before the drain, because draining lets the copy end.
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (!progress.Running() || drained) return;
    QTest::keyClicks(&other, "ok");
    QTest::keyClicks(field, "no");
    otherDuringCopy = other.text();
    screenDuringCopy = field->text();
    drained = DrainFifo(part, 0);
  });
  watch.start();
  // Should the copy block the screen's thread, this frees it so the test ends.
  std::mutex m;
  std::condition_variable done;
  bool finished = false;
  std::thread rescue([&] {
    std::unique_lock<std::mutex> lock(m);
    // False only when 10 seconds pass with finished still unset. The non-blocking open then
    // releases a waiting writer without hanging this thread if there is none.
    if (!done.wait_for(lock, std::chrono::seconds(10), [&] { return finished; }) && !drained)
      DrainFifo(part, O_NONBLOCK);
  });

  MessageBoxAnswerer answerer([](QMessageBox*) { return QMessageBox::Ok; });
  const UsbOutcome outcome = OutputToUsb(
      &screen, fx_.context, request_, [this] { return local_; }, "全員成績リスト.csv", &progress);
  {
    // Set under the lock so that the rescue thread cannot miss the change between its check and
    // its wait.
    std::lock_guard<std::mutex> lock(m);
    finished = true;
  }
  done.notify_all();
  // Joined before the assertions: an early return from ASSERT_TRUE would destroy a joinable
  // thread, which ends the program.
  rescue.join();
  watch.stop();

  // Stays false when the rescue thread did the draining.
  ASSERT_TRUE(drained) << "the copy held the screen's thread";
  EXPECT_EQ(otherDuringCopy, "ok") << "another window takes keys during the copy";
  EXPECT_EQ(screenDuringCopy, "") << "the screen ignores its own keys during the copy";
  // A FIFO cannot be synced: the copy is told as failed, after the copy ended.
  EXPECT_EQ(outcome, UsbOutcome::kNotCopied);
  EXPECT_EQ(answerer.texts().back(), UsbNotCopiedText());
  EXPECT_FALSE(progress.Running());
  QTest::keyClicks(field, "yes");
  EXPECT_EQ(field->text(), "yes") << "the screen answers after the copy";
}

}  // namespace
}  // namespace kalvora
