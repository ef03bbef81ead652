/*
 * Polls one CUPS job and shows its progress in a modal window until it ends or the user stops
 * waiting. JobWatch holds the last answer and words it for display; WatchCupsJob builds the window
 * and connects a timer and two buttons to it. Both the timer and the cancel button poll and close
 * the window once the verdict is final. The function returns the last verdict that was obtained,
 * whichever way the window closed.
 */
#include "ui/print/CupsJobWatch.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/print/CupsClient.h"

namespace kalvora {
namespace {

constexpr int kPollMs = 250;

// The other verdicts, including a stopped printer, keep the watch going.
bool Ended(JobVerdict v) {
  return v == JobVerdict::kCompleted || v == JobVerdict::kCancelled || v == JobVerdict::kAborted;
}

class JobWatch {
 public:
  JobWatch(CupsClient& cups, const std::string& printer, int jobId)
      : cups_(cups), printer_(printer), jobId_(jobId) {}

  // Asks the printer system once; false when it could not be asked.
  bool Poll() {
    std::string error;
    const std::optional<JobStatus> job = cups_.Job(jobId_, error);
    if (!job) {
      // The outcome keeps its last known verdict; only the displayed text changes until a later
      // poll succeeds and clears problem_.
      problem_ = error;
      return false;
    }
    problem_.clear();
    // If only the printer query fails, the job is judged against a default PrinterStatus and the
    // poll still counts as successful.
    const PrinterStatus printer = cups_.Printer(printer_, error).value_or(PrinterStatus{});
    jobState_ = job->state;
    outcome_.verdict = JudgeJob(*job, printer);
    outcome_.reason = JobReasonText(*job, printer);
    return true;
  }

  bool Cancel() { return cups_.Cancel(printer_, jobId_); }

  QString Text(const QString& documentName) const {
    // The order sets the priority: a failed query hides everything else, and a stopped printer
    // comes before the job's own state, so a job that is processing on a stopped printer is shown
    // as stopped.
    if (!problem_.empty()) return QString::fromStdString(problem_);
    const QString why = outcome_.reason.empty()
                            ? QString()
                            : QStringLiteral("（%1）").arg(QString::fromStdString(outcome_.reason));
    if (outcome_.verdict == JobVerdict::kWaitingForPrinter)
      return QStringLiteral("プリンターが止まっています%1。\nプリンターが再開すると%2が印刷されます。")
          .arg(why, documentName);
    if (jobState_ == JobState::kProcessing) return QStringLiteral("印刷しています%1").arg(why);
    return QStringLiteral("印刷の順番を待っています%1").arg(why);
  }

  bool Stuck() const { return outcome_.verdict == JobVerdict::kWaitingForPrinter || !problem_.empty(); }
  const JobWatchOutcome& Outcome() const { return outcome_; }

 private:
  CupsClient& cups_;
  std::string printer_;
  int jobId_;
  JobState jobState_ = JobState::kPending;
  JobWatchOutcome outcome_;
  std::string problem_;
};

}  // namespace

JobWatchOutcome WatchCupsJob(CupsClient& cups, const std::string& printer, int jobId,
                             const QString& documentName, QWidget* parent) {
  JobWatch watch(cups, printer, jobId);
  // A job that has already ended opens no window. A failed first poll does open it, showing the
  // problem, and the timer keeps trying.
  if (watch.Poll() && Ended(watch.Outcome().verdict)) return watch.Outcome();

  QDialog window(parent);
  window.setObjectName("CupsJobWatch");
  window.setWindowTitle(QStringLiteral("印刷"));
  window.setWindowModality(Qt::ApplicationModal);
  auto* heading = new QLabel(QStringLiteral("プリンター「%1」で%2を印刷しています。")
                                 .arg(QString::fromStdString(printer), documentName));
  auto* state = new QLabel;
  state->setObjectName("state");
  state->setWordWrap(true);
  auto* buttons = new QDialogButtonBox;
  QPushButton* cancel = buttons->addButton(QStringLiteral("印刷を取り消す"),
                                           QDialogButtonBox::DestructiveRole);
  cancel->setObjectName("cancelJob");
  QPushButton* leave = buttons->addButton(QStringLiteral("待たずに閉じる"),
                                          QDialogButtonBox::RejectRole);
  leave->setObjectName("leave");
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(heading);
  layout->addWidget(state);
  layout->addWidget(buttons);
  window.setMinimumWidth(460);

  // Used before the window opens and after each timer poll that does not end the watch.
  auto show = [&] {
    state->setText(watch.Text(documentName));
    state->setStyleSheet(watch.Stuck() ? QStringLiteral("color: #c00000;") : QString());
    // A printer's reason can take lines the window has not got yet.
    const int needed = window.heightForWidth(window.width());
    // Only grows the window and never shrinks it, so it does not jump as messages change length.
    // Before it is visible, the layout sizes it.
    if (window.isVisible() && needed > window.height()) window.resize(window.width(), needed);
  };
  QTimer poll;
  poll.setInterval(kPollMs);
  // The handlers capture local variables by reference. That works because exec below does not
  // return until the window closes, and the timer is destroyed before the window and the watch.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (watch.Poll() && Ended(watch.Outcome().verdict)) {
      window.accept();
      return;
    }
    show();
  });
  // A button with the destructive role triggers neither accepted nor rejected, so its click is
  // connected directly.
  QObject::connect(cancel, &QPushButton::clicked, [&] {
    if (!watch.Cancel()) {
      state->setText(QStringLiteral("印刷を取り消せませんでした。"));
      return;
    }
    // The scheduler may not have ended the job yet; then the window stays open and the timer
    // notices the end.
    if (watch.Poll() && Ended(watch.Outcome().verdict)) window.accept();
  });
  // Leaving closes only the window and sends no cancel, so the job carries on.
  QObject::connect(buttons, &QDialogButtonBox::rejected, &window, &QDialog::reject);
  show();
  poll.start();
  window.exec();
  return watch.Outcome();
}

}  // namespace kalvora
