/*
 * Adds output to the results browser and lets the name selection decide its extent. A change of
 * selection sets mode_, and the rows, the title and the CSV path are all derived from mode_, so a
 * printout and its file cover the same students under the same title. Certificates take a path of
 * their own: the chosen line is checked, printed, marked in the record book and then shown again
 * from the reloaded book.
 */
#include "ui/lists/CDialogList.h"

#include <QMessageBox>

#include "core/lists/CertificateRule.h"
#include "core/lists/ResultCsv.h"
#include "core/problems/grades/GradeCatalogue.h"
#include "core/store/RecordStore.h"
#include "core/store/StoreTexts.h"
#include "core/text/Cp932.h"
#include "core/text/DateText.h"
#include "ui/app/StationContext.h"
#include "ui/controls/CColorButton.h"
#include "ui/controls/StationMessage.h"
#include "ui/lists/CDialogGraph.h"
#include "ui/lists/ListControls.h"
#include "ui/lists/ListOutput.h"
#include "ui/lists/OutputProgress.h"
#include "ui/lists/UsbOutput.h"
#include "ui/print/CertificatePrinter.h"

namespace kalvora {
namespace {

// The leading part of a result line's dateTime that is used as the issue date.
constexpr size_t kIssueDateBytes = 10;

}  // namespace

CDialogList::CDialogList(StationContext& context, QWidget* parent)
    : ResultsBrowser(context, kDialogId, "名前の選択はマウス又はPageUp,PageDownで行えます。",
                     "成績表の選択はマウス又は↑↓キーで行えます。", 26, parent) {
  AddButtons({{kIdClearSelection, "選択解除(F3)", QRect(16, 470, 170, 40)},
              {kIdListPrint, "全員リスト印刷(F4)", QRect(198, 470, 200, 40)},
              {kIdUsb, "全員USB出力(F5)", QRect(410, 470, 180, 40)},
              {kIdCertificate, "選択成績表の賞状印刷(F7)", QRect(198, 520, 300, 40)},
              {kIdCancel, "メインメニュー(Esc)", QRect(572, 520, 216, 40)},
              {kIdProgressChart, "成績グラフ(F8)", QRect(602, 470, 186, 40)}},
             kYellowFaces, 18);
  progress_ =
      new OutputProgress(this, AddProgressBar(this, kIdOutputProgress, QRect(16, 572, 572, 18)),
                         QRect(600, 566, 188, 30), 16);
  // Called by hand to bring mode_, captions and visibility into step at the start. It has to
  // follow AddButtons, since it looks the buttons up. A call from the base constructor would not
  // reach this override.
  OnNameSelectionChanged();
}

void CDialogList::OnNameSelectionChanged() {
  // Positions count from 0, so the first name is a selection too and a negative value means none.
  const bool one = SelectedName() >= 0;
  mode_ = one ? kSelectedStudent : kAllStudents;
  button(kIdClearSelection)->setVisible(one);
  button(kIdProgressChart)->setVisible(one);
  button(kIdListPrint)
      ->setText(one ? QStringLiteral("選択リスト印刷(F4)") : QStringLiteral("全員リスト印刷(F4)"));
  button(kIdUsb)->setText(one ? QStringLiteral("選択USB出力(F5)")
                              : QStringLiteral("全員USB出力(F5)"));
}

void CDialogList::OnCommand(int id) {
  switch (id) {
    case kIdCancel:
      reject();
      break;
    case kIdClearSelection:
      ClearNameSelection();
      break;
    case kIdCertificate:
      PrintChosenCertificate();
      break;
    case kIdListPrint:
      PrintList();
      break;
    case kIdUsb:
      OutputToUsb();
      break;
    case kIdProgressChart:
      ShowProgressChart();
      break;
    default:
      break;
  }
}

// The checks run from cheap to final: a chosen line, a pass, consent to a second issue, then the
// station's rule. Nothing is printed before all have been met, and the book is not touched before
// the document has ended well.
void CDialogList::PrintChosenCertificate() {
  ResultRecord line;
  if (!SelectedLine(line) || !context().config) return;
  if (!line.IsPass()) {
    ShowMessage(QStringLiteral("検定試験に合格していません。　"), QStringLiteral("発行不能"),
                QMessageBox::Critical);
    return;
  }
  // The question is put only for a line already marked as issued; for others the short circuit
  // skips it.
  if (line.IsCertificateIssued() &&
      !AskStationQuestion(this,
                          QStringLiteral("既に合格証書を発行しています。\n二重発行しますか？　"),
                          QStringLiteral("二重発行"), QMessageBox::Warning)) {
    return;
  }
  // A copy of the student, with grade and date replaced by those of the chosen line, so an older
  // result gets the certificate of its own grade and day.
  CandidateRecord data = Student();
  data.grade = line.grade;
  data.issueDate = line.dateTime.substr(0, kIssueDateBytes);
  const std::string stamp = line.dateTime;  // the line's key

  StationConfig& config = *context().config;
  // Without settings the threshold falls back to "10".
  const std::string threshold = context().settings ? context().settings->printThreshold : "10";
  const CertificateRefusal refusal = CheckCertificateRule(
      GradeIndexFromName(data.grade), config.gradeMode, config.body.number, threshold);
  if (refusal != CertificateRefusal::kNone) {
    ShowMessage(ToScreenText(RefusalMessage(refusal)), ToScreenText(RefusalCaption()),
                QMessageBox::Information);
    return;
  }

  CertificatePrinter printer(config, this);
  printer.Prepare();
  printer.LoadLayout();
  if (!printer.BeginDocument()) {
    if (!printer.ErrorText().isEmpty())
      ShowMessage(printer.ErrorText(), QStringLiteral("印刷"), QMessageBox::Warning);
    return;
  }
  // An aborted document still goes through EndDocument. Its result alone decides whether the line
  // is marked, so it has to be false after an abort.
  if (!printer.PrintCertificate(data)) printer.AbortDocument();
  // "済" only for a certificate the printer system has taken.
  if (!printer.EndDocument()) {
    ShowMessage(printer.ErrorText().isEmpty() ? QStringLiteral("印刷できませんでした。")
                                              : printer.ErrorText(),
                QStringLiteral("印刷"), QMessageBox::Warning);
    return;
  }
  FieldList fields;
  RecordStore* store = context().store;
  // The line is looked up again by its stamp and marked when exactly one matches. With 0 or 2
  // matches the book is left as it is.
  if (store && store->FindResultLine(Student(), stamp, fields) == 1 && fields.firstLine > 0) {
    fields.Set(store_text::kCertificate, store_text::kIssued);
    // The certificate is already printed at this point, so a failed write gives a warning and the
    // method carries on.
    if (store->UpdateResultLine(Student(), fields) != 1) {
      ShowMessage(QStringLiteral("個人成績記録簿に「済」を書き込めませんでした。"),
                  QStringLiteral("印刷"), QMessageBox::Warning);
    }
  }
  // Reads the book again so that the new mark shows in the list. The printer's follow-up comes
  // last, after the book has been written.
  ReloadResults();
  printer.FollowUp();
}

// The list holds who is to be read, not their results. In the mode for all students a name that
// StudentAt refuses is skipped but keeps its number: if 1 of the names 0, 1 and 2 is refused,
// positions 0 and 2 remain.
std::unique_ptr<BookRows> CDialogList::CurrentRows() const {
  std::vector<BookStudent> students;
  if (mode_ == kSelectedStudent) {
    students.push_back({Student().name, Student().birthDate, SelectedName()});
  } else {
    students.reserve(NameCount());
    BookStudent who;
    for (int n = 0; n < NameCount(); ++n) {
      if (StudentAt(n, who.name, who.birthDate)) {
        who.position = n;
        students.push_back(who);
      }
    }
  }
  // With no store there is nothing to read from, so the list is emptied and BookRows gets no
  // student to look up through a null store.
  if (!context().store) students.clear();
  return std::make_unique<BookRows>(context().store, std::move(students));
}

std::string CDialogList::CurrentTitle() const {
  const CalendarDate today = Today();
  return mode_ == kSelectedStudent
             ? DatedListTitle(PersonalListTitleBase(), today)
             : CountedListTitle(AllStudentsListTitleBase(), NameCount(), today);
}

std::string CDialogList::CsvPath() const {
  return ListOutputPath(context(),
                        mode_ == kSelectedStudent ? kPersonalCsvName : kAllStudentsCsvName);
}

void CDialogList::PrintList() {
  if (!context().config) return;
  // Made once and used for both paper and CSV, so the two carry the same date even if midnight
  // passes between them.
  const std::string title = CurrentTitle();
  // The students are taken from the screen here; each pass reads their books afresh.
  std::shared_ptr<const BookRows> rows = CurrentRows();
  // Each call copies the untouched BookRows, so every pass starts from the same state. The shared
  // pointer keeps the original alive for as long as the maker exists.
  PrintListThenCsv(
      this, context(), {Student().schoolName, title, title},
      [rows] { return std::make_unique<BookRows>(*rows); }, {}, CsvPath(), *progress_);
}

void CDialogList::OutputToUsb() {
  const UsbRequest request{QStringLiteral("成績管理情報の出力用USBメモリー等を挿入して下さい。\n"
                                          "準備ができたらOKボタンを押して下さい。"),
                           QStringLiteral("成績管理情報の出力")};
  // The same choice as in CsvPath. The two must stay in step, because the file is written under
  // that path and handed on under this name.
  const std::string fileName = mode_ == kSelectedStudent ? kPersonalCsvName : kAllStudentsCsvName;
  kalvora::OutputToUsb(
      this, context(), request,
      [this] {
        // Built when writing begins, so rows, path and title all follow the mode of that moment.
        std::unique_ptr<BookRows> rows = CurrentRows();
        return WriteCsvShowing(CsvPath(), Student().schoolName, CurrentTitle(), *rows, *progress_);
      },
      fileName, progress_);
}

void CDialogList::ShowProgressChart() {
  // The chart needs a student, so the command is ignored without a selected name, even if it
  // arrives while the button is hidden.
  if (SelectedName() < 0) return;
  CDialogGraph chart(context(), Student(), this);
  chart.exec();
}

}  // namespace kalvora
