/*
 * Reads the students table once the screen is visible, filters it into rows_, and prints
 * certificates for all those rows or for one that is right-clicked. Both ways of printing meet in
 * RunJob, which does the work away from the screen's thread and marks certificates in the record
 * store. The marks go to the store and not to table_, so after printing the table is loaded and
 * searched anew. Rows are looked up through table_, so rows_ and the shown list must be emptied
 * before the table is replaced.
 */
#include "ui/lists/CDialogListAL.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QTimer>

#include "core/store/RecordStore.h"
#include "core/text/Cp932.h"
#include "ui/app/StationContext.h"
#include "ui/controls/CListCtrlSP.h"
#include "ui/controls/StationMessage.h"
#include "ui/lists/ListControls.h"
#include "ui/lists/OutputProgress.h"
#include "ui/print/CertificatePrinter.h"

namespace kalvora {
namespace {

// Positions in the grade list, counted from the top: the ten dan grades take 0 to 9, 1級 is 10, and
// so 10級 is 19. A smaller number is a higher grade.
constexpr int kDefaultUpper = 0;   // 十段
constexpr int kDefaultLower = 19;  // １０級
const QColor kStaticFill(255, 255, 128);

QString Screen(const std::string& cp932) {
  return ToScreenText(cp932);
}

// The certificate job as the batch runs it off the screen's thread: the print
// dialog opens on the screen's thread, and the follow-up waits until the batch
// is over (FollowUpWanted).
class BatchJob : public CertificateJob {
 public:
  // Holds references only, so the printer and the progress object must outlive the job.
  BatchJob(CertificatePrinter& printer, OutputProgress& progress)
      : printer_(printer), progress_(progress) {}
  void Prepare() override { printer_.Prepare(); }
  void LoadLayout() override { printer_.LoadLayout(); }
  bool BeginDocument() override {
    bool begun = false;
    // begun is a local filled in by the other thread and read straight afterwards, so this relies
    // on OnScreenThread returning after the dialog has been answered.
    progress_.OnScreenThread([&] { begun = printer_.BeginDocument(); });
    return begun;
  }
  bool PrintCertificate(const CandidateRecord& data) override {
    return printer_.PrintCertificate(data);
  }
  bool EndDocument() override { return printer_.EndDocument(); }
  void AbortDocument() override { printer_.AbortDocument(); }
  // Just noted here. RunJob calls the printer's own FollowUp once the work is over and control is
  // back on the screen's thread.
  void FollowUp() override { followUpWanted_ = true; }
  bool FollowUpWanted() const { return followUpWanted_; }

 private:
  CertificatePrinter& printer_;
  OutputProgress& progress_;
  bool followUpWanted_ = false;
};

}  // namespace

CDialogListAL::CDialogListAL(StationContext& context, QWidget* parent)
    : StationScreen(context, kDialogId, parent) {
  SetStaticFill(kStaticFill);
  AddStatic(kIdListLabel, QString::fromUtf8("賞状一括印刷の対象表"), QRect(20, 92, 260, 26),
            Qt::black, 18, Qt::AlignLeft | Qt::AlignVCenter);
  list_ = AddReportList(this, kIdList, QRect(20, 122, 760, 250));
  // Mouse presses in an item view arrive at its viewport, so a filter on the list itself would not
  // see them.
  list_->viewport()->installEventFilter(this);
  SetListColumns(list_, {{"氏名", 20},
                         {"誕生日", 10},
                         {"検定日時", 16},
                         {"段級", 6},
                         {"得点", 4},
                         {"合否", 4},
                         {"証書", 4}});
  progress_ = AddProgressBar(this, kIdProgress, QRect(20, 378, 760, 16));

  AddStatic(0, QString::fromUtf8("検索開始日"), QRect(20, 402, 110, 28), Qt::black, 16);
  start_ = AddDatePicker(this, kIdStartDate, QRect(134, 402, 150, 28));
  AddStatic(0, QString::fromUtf8("期間終了日"), QRect(20, 436, 110, 28), Qt::black, 16);
  end_ = AddDatePicker(this, kIdEndDate, QRect(134, 436, 150, 28));
  AddStatic(0, QString::fromUtf8("級段指定範囲(上位)"), QRect(300, 402, 170, 28), Qt::black, 16);
  upper_ = AddGradeList(this, kIdUpperGrade, QRect(474, 402, 110, 28));
  AddStatic(0, QString::fromUtf8("級段指定範囲(下位)"), QRect(300, 436, 170, 28), Qt::black, 16);
  lower_ = AddGradeList(this, kIdLowerGrade, QRect(474, 436, 110, 28));
  doubleIssue_ = new QCheckBox(QString::fromUtf8("二重発行許可"), this);
  doubleIssue_->setObjectName(QString::number(kIdDoubleIssue));
  doubleIssue_->setGeometry(604, 402, 176, 28);
  doubleIssue_->setFont(ScreenFont(16));
  doubleIssue_->setStyleSheet(
      QStringLiteral("QCheckBox { background-color: %1; }").arg(kStaticFill.name()));
  AddButton(kIdSearch, QString::fromUtf8("検索"), QRect(604, 436, 176, 30), kYellowFaces, 18);
  AddStatic(kIdHint,
            QString::fromUtf8(
                "検索範囲の変更は、期間、級段、\n許可を変更した後に検索ボタン\nを押して下さい。"),
            QRect(20, 474, 320, 64), Qt::black, 15, Qt::AlignLeft | Qt::AlignVCenter);
  AddButtons({{kIdBatchPrint, "賞状の一括印刷(F7)", QRect(360, 480, 200, 56)},
              {kIdCancel, "メインメニュー(Esc)", QRect(580, 480, 200, 56)}},
             kYellowFaces, 18);
  // The bar that shows the loading also shows a batch being printed.
  output_ = new OutputProgress(this, progress_, QRect(360, 544, 200, 30), 16);
  SetEnterRule(EnterRule::kSwallow);
  LoadBackground(Utf8ToCp932("成績表DB.png"));

  SetLastMonth(start_, end_, Today());
  upper_->setCurrentIndex(kDefaultUpper);
  lower_->setCurrentIndex(kDefaultLower);
}

// rows_ goes before the base class deletes the child widgets, so the list has to let go of it
// first.
CDialogListAL::~CDialogListAL() {
  // The list asks this screen's rows for its cells: none once they are gone.
  list_->clear();
}

// loaded_ keeps a later show from reading every book again; after the first load, a reload comes
// from printing.
void CDialogListAL::showEvent(QShowEvent* event) {
  StationScreen::showEvent(event);
  // Loaded once the screen is up, so that the progress bar can be seen.
  if (!loaded_) QTimer::singleShot(0, this, [this] { LoadAndSearch(); });
}

void CDialogListAL::LoadAndSearch() {
  // Rows and list go first, while the table they refer to still stands.
  rows_.clear();
  list_->clear();
  table_ = StudentsTable();  // not two tables of the whole school at once
  table_ = LoadStudentsTableShowing(context().store, progress_);
  loaded_ = true;
  Search();
}

// Works on the table in memory and reads no book, so a changed condition costs no new load. With
// the first settings the grade positions run from 0 to 19.
void CDialogListAL::Search() {
  BatchSearch search;
  search.period = {DateKey(PickedDate(start_)), DateKey(PickedDate(end_))};
  search.upperPosition = upper_->currentIndex();
  search.lowerPosition = lower_->currentIndex();
  search.doubleIssue = doubleIssue_->isChecked();
  rows_ = SearchBatch(table_, search);
  FillList();
}

void CDialogListAL::FillList() {
  using F = TableField;
  // One kNone, then seven fields in the order of the seven headings set in the constructor, from
  // 氏名 to 証書. Both lists have to be changed together.
  ShowTableRows(list_, table_, rows_,
                {F::kNone, F::kName, F::kBirthDate, F::kDateTime, F::kGrade, F::kScore,
                 F::kPassMark, F::kCertificate});
}

// A right press is consumed even beside the rows, so the list does not act on it. Other events go
// on to the base class.
bool CDialogListAL::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_->viewport() && event->type() == QEvent::MouseButtonPress) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::RightButton) {
      const QModelIndex index = list_->indexAt(mouse->position().toPoint());
      if (index.isValid()) {
        list_->setCurrentIndex(index);
        // The plain row number is kept for the delayed call, because a QModelIndex is not meant to
        // be stored across changes of the model.
        const int position = index.row();
        // After the press has been handled: the question is a modal loop of its own.
        QTimer::singleShot(0, this, [this, position] { PrintSingle(position); });
      }
      return true;
    }
  }
  return StationScreen::eventFilter(watched, event);
}

void CDialogListAL::OnCommand(int id) {
  switch (id) {
    case kIdCancel:
      reject();
      break;
    case kIdSearch:
      Search();
      break;
    case kIdBatchPrint:
      PrintBatch();
      break;
    default:
      break;
  }
}

// Where settings or configuration are missing, the matching fields keep the defaults of
// BatchRules.
BatchRules CDialogListAL::Rules() const {
  BatchRules rules;
  if (const FrameSettings* s = context().settings) {
    rules.schoolNumber = s->schoolNumber;
    rules.schoolName = s->schoolName;
    rules.lowestCertificateKyu = s->printThreshold;
  }
  if (const StationConfig* c = context().config) {
    rules.gradeMode = c->gradeMode;
    rules.bodyNumber = c->body.number;
  }
  return rules;
}

// Shared by batch and single printing. Without configuration or store it returns an untouched
// outcome. Rows, table and the locals are used by reference while the work runs, so none of them
// may change before Run returns.
BatchOutcome CDialogListAL::RunJob(const std::vector<ListRow>& rows) {
  BatchOutcome outcome;
  if (!context().config || !context().store) return outcome;
  CertificatePrinter printer(*context().config, this);
  BatchJob job(printer, *output_);
  RecordStore& store = *context().store;
  const bool shown = rows.size() > 1;  // a single certificate needs no bar
  // Gathered before the work starts, so the other thread does not read the screen's settings.
  const BatchRules rules = Rules();
  output_->Run(
      [&] {
        outcome = PrintCertificateBatch(
            table_, rows, rules, job,
            [&store](const std::string& name, const std::string& birthDate,
                     const std::string& stamp) {
              // Called back with name, birth date and stamp, which together tell the store which
              // result line to mark.
              return MarkCertificateIssued(store, name, birthDate, stamp);
            },
            [this, shown](int done, int total) {
              // Multiplied before dividing, since these are whole numbers: 3 of 8 gives 300 / 8 =
              // 37, while 3 / 8 would give 0. For a single certificate the callback answers true
              // without touching the bar.
              return !shown || output_->Step(100 * done / total);
            });
      },
      false);
  // What the teacher is told opens now, on the screen's thread, after the work.
  if (job.FollowUpWanted()) printer.FollowUp();
  // After a cancel neither of the messages below is shown.
  if (outcome.cancelled) return outcome;
  // The printer's own text comes first when it has one. The general message is for a job that
  // started and stopped short without such a text; a job that never started and has no text ends
  // quietly.
  if (outcome.printable > 0 && !outcome.completed && !printer.ErrorText().isEmpty()) {
    ShowMessage(printer.ErrorText(), QStringLiteral("印刷"), QMessageBox::Warning);
  } else if (outcome.started && !outcome.completed) {
    ShowMessage(QString::fromUtf8(
                    "印刷を最後まで行えませんでした。\n印刷できた賞状だけを発行済みにしました。"),
                QStringLiteral("印刷"), QMessageBox::Warning);
  }
  return outcome;
}

void CDialogListAL::PrintBatch() {
  // rows_ is passed by reference, so it is cleared after the job and not before.
  const BatchOutcome outcome = RunJob(rows_);
  rows_.clear();
  list_->clear();
  // A cancelled print dialog or batch prints nothing and tells nothing.
  const bool jobRan = (outcome.started && !outcome.cancelled) || outcome.printable == 0;
  // The test for printable == 0 covers a list made up wholly of refused grades: nothing starts,
  // yet the notice is due. If 5 certificates were printable and the print dialog was cancelled,
  // started is false and the notice stays away.
  if (outcome.lowKyuRefused > 0 && jobRan) {
    ShowMessage(QString::fromUtf8(
                    "20級～11級のデータが含まれていましたが\n\n20級～11級の証書は発行しません。"),
                kNoticeCaption, QMessageBox::Information);
  }
  // Runs whatever the outcome, since the list was emptied above and some lines may have been
  // marked.
  LoadAndSearch();
}

void CDialogListAL::PrintSingle(int position) {
  // The call comes from a timer, so rows_ may have changed since the click; a position that no
  // longer exists is dropped.
  if (position < 0 || position >= static_cast<int>(rows_.size())) return;
  // A copy, not a reference: the question below runs an event loop of its own, during which rows_
  // could be replaced.
  const ListRow row = rows_[position];
  const QString question =
      Screen(EntryOf(table_, row).name) + QString::fromUtf8("　の証書を印刷します。いいですか？");
  if (!AskStationQuestion(this, question, QString::fromUtf8("印刷確認"), QMessageBox::Warning))
    return;
  // Checked before the job so that the reason for a refusal can be shown for this one certificate.
  const CertificateRefusal refusal = CertificateRefusalFor(table_, row, Rules());
  if (refusal != CertificateRefusal::kNone) {
    ShowMessage(Screen(RefusalMessage(refusal)), Screen(RefusalCaption()),
                QMessageBox::Information);
    return;
  }
  const BatchOutcome outcome = RunJob({row});
  // A job that did not start has marked nothing, so the table still holds and the long reload is
  // spared.
  if (!outcome.started) return;
  LoadAndSearch();
}

}  // namespace kalvora
