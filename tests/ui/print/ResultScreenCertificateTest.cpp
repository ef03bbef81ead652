/*
 * Prints one candidate's certificate as the result screen does and checks what that leaves behind:
 * the outcome flags, the PDF files, the mark on the pending result and the message boxes. Print()
 * passes the fixture's configuration, settings and candidate, and takes the marking as a callback
 * that only records path and text. A test creates its MessageBoxCatcher before calling Print(),
 * because a modal box would otherwise hold the call.
 */
#include "ui/print/ResultScreenCertificate.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTimer>

#include "core/app/StationPaths.h"
#include "core/text/Cp932.h"
#include "support/TempDir.h"

namespace kalvora {
namespace {

// Closes every message box that opens and keeps its caption and text.
class MessageBoxCatcher {
 public:
  // Polls every 10 ms, because a modal box runs its own event loop, in which this timer still
  // fires while the caller waits. The box is read before accept() closes it; topmost describes the
  // last box seen.
  MessageBoxCatcher() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        seen.push_back(box->windowTitle() + "|" + box->text());
        topmost = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        box->accept();
      }
    });
    timer_.start(10);
  }
  std::vector<QString> seen;
  bool topmost = false;

 private:
  QTimer timer_;
};

class ResultScreenCertificateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config_.dataRoot = dir_.path();
    config_.body = *BodyFromSystemId("504");
    config_.certificatePdfFolder = "pdf";
    dir_.Write(std::string(paths::kConfigFolder) + "/" + paths::kInitDat, "");
    settings_.printThreshold = "10";
    candidate_.schoolNumber = "0123";
    candidate_.schoolName = "ABC";
    candidate_.name = Utf8ToCp932("山田太郎");
    candidate_.birthDate = "2012. 4. 5";
    candidate_.grade = Utf8ToCp932("３級");
  }
  ResultScreenPrintOutcome Print(int setNumber) {
    return PrintCertificateFromResultScreen(
        nullptr, config_, settings_, candidate_, setNumber, "/data/pending.dat",
        [this](const std::string& path, const std::string& text) {
          appended.push_back(path + "|" + Cp932ToUtf8(text));
          return 1;
        });
  }
  QStringList Pdfs() const {
    return QDir(QString::fromStdString(dir_.Path("pdf"))).entryList({"*.pdf"});
  }

  test::TempDir dir_;
  StationConfig config_;
  FrameSettings settings_;
  CandidateRecord candidate_;
  std::vector<std::string> appended;
};

TEST_F(ResultScreenCertificateTest, PrintsAndMarksThePendingResult) {
  MessageBoxCatcher boxes;
  auto outcome = Print(3);
  EXPECT_TRUE(outcome.attempted);
  EXPECT_TRUE(outcome.printed);
  EXPECT_TRUE(outcome.marked);
  EXPECT_EQ(appended, std::vector<std::string>{"/data/pending.dat|済"});
  EXPECT_EQ(Pdfs().size(), 1);
  EXPECT_EQ(config_.counters[18], 1);
  EXPECT_TRUE(boxes.seen.empty());
}

TEST_F(ResultScreenCertificateTest, RefusedGradeShowsTheNoticeAndPrintsNothing) {
  MessageBoxCatcher boxes;
  candidate_.grade = Utf8ToCp932("１５級");
  auto outcome = Print(3);
  EXPECT_FALSE(outcome.attempted);
  EXPECT_EQ(boxes.seen, std::vector<QString>{"告知|20級～11級の証書は発行しません。"});
  EXPECT_TRUE(boxes.topmost);
  EXPECT_TRUE(Pdfs().isEmpty());
  EXPECT_TRUE(appended.empty());

  // The threshold is the lowest grade that gets a certificate: １５級 is refused at 10 and printed at
  // 20.
  settings_.printThreshold = "20";
  EXPECT_TRUE(Print(3).printed);
}

TEST_F(ResultScreenCertificateTest, FailedPdfIsReportedAndNotMarked) {
  MessageBoxCatcher boxes;
  // A file named pdf blocks the folder, so the print is attempted and fails. The callback must
  // stay uncalled, or the result would be marked without a certificate.
  dir_.Write("pdf", "a file where the folder should be");
  auto outcome = Print(2);
  EXPECT_TRUE(outcome.attempted);
  EXPECT_FALSE(outcome.printed);
  EXPECT_TRUE(appended.empty());
  ASSERT_EQ(boxes.seen.size(), 1u);
  EXPECT_TRUE(boxes.seen[0].startsWith("印刷|賞状のPDFフォルダを作成できません。"));
}

}  // namespace
}  // namespace kalvora
