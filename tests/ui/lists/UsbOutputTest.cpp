#include "ui/lists/UsbOutput.h"

#include <gtest/gtest.h>

#include "core/platform/FileSystem.h"
#include "support/TempDir.h"
#include "ui/app/StationContext.h"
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
    return OutputToUsb(nullptr, fx_.context, request_,
                       [this] {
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
  local_.clear();
  EXPECT_EQ(Output(), UsbOutcome::kNotWritten);
  local_ = fx_.dir.Path("missing.csv");
  EXPECT_EQ(Output(), UsbOutcome::kNotCopied);
  EXPECT_EQ(answerer.captions().size(), 4);
  EXPECT_FALSE(fs::Exists(fx_.dir.Path("stick/全員成績リスト.csv")));
}

}  // namespace
}  // namespace kalvora
