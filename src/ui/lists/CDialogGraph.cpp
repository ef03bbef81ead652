/*
 * Works out one student's progress while the screen is being constructed and keeps that result,
 * with the date it was made for, until the screen closes. The chart, the summary text and the
 * printed report all draw on the same kept values, so they agree with each other. Nothing is read
 * from the record store after construction.
 */
#include "ui/lists/CDialogGraph.h"

#include <QLabel>

#include "core/problems/assembly/ProblemBank.h"
#include "core/progress/ProgressTexts.h"
#include "core/store/ChallengeGrade.h"
#include "core/store/RecordStore.h"
#include "core/text/Cp932.h"
#include "ui/app/StationContext.h"
#include "ui/controls/CColorButton.h"
#include "ui/lists/ListControls.h"
#include "ui/lists/ProgressChartView.h"
#include "ui/print/ProgressReportPrinter.h"

namespace kalvora {
namespace {

const QColor kStaticFill(255, 255, 128);
constexpr int kSummaryFont = 14;
constexpr int kSummaryLineHeight = 18;
const QRect kChartArea(16, 100, 560, 460);
const QRect kSummaryArea(588, 100, 200, 350);

// The grade a pass leads to at most, as identification caps it.
GradeIndex ChallengeCap(const StationContext& context) {
  ProblemSetInfo info;
  if (context.bank) context.bank->SetInfo(info);
  const int gradeMode = context.config ? static_cast<int>(context.config->gradeMode) : 0;
  return ChallengeGradeCap(gradeMode, info.entryCount > 0 ? info.entryCount : kHighestGrade);
}

// With no store the progress is built from an empty set of lines, so the screen still opens.
StudentProgress ReadProgress(const StationContext& context, const CandidateRecord& student,
                             const CalendarDate& today) {
  ProgressOptions options{today, ChallengeCap(context), {}};
  if (!context.store) return BuildStudentProgress({}, options);
  int matches = 0;
  RosterEntry entry;
  context.store->FindEntries(student, LookupMode::kBoth, matches, entry);
  // With 0 matches entry was not found and the entry grade keeps its initial value. With several
  // matches the one entry that FindEntries handed back is used.
  if (matches > 0) options.entryGrade = entry.grade;
  return BuildStudentProgress(context.store->ReadResultLines(student), options);
}

QString Screen(const std::string& cp932) { return ToScreenText(cp932); }

}  // namespace

// The initialisers build on each other: progress_ needs today_. C++ runs them in the order the
// members are declared in the class, so student_, today_ and progress_ must stay in that order
// there.
CDialogGraph::CDialogGraph(StationContext& context, const CandidateRecord& student,
                           QWidget* parent)
    : StationScreen(context, kDialogId, parent),
      student_(student),
      today_(Today()),
      progress_(ReadProgress(context, student, today_)) {
  SetStaticFill(kStaticFill);
  LoadBackground(Utf8ToCp932("成績表DB.png"));
  chart_ = new ProgressChartView(progress_, today_, this);
  chart_->setObjectName(QString::number(kIdChart));
  chart_->setGeometry(kChartArea);
  // The line limit is a whole-number division: 350 / 18 gives 19 lines.
  AddStatic(kIdSummary, SummaryText(kSummaryArea.height() / kSummaryLineHeight), kSummaryArea,
            Qt::black, kSummaryFont, Qt::AlignLeft | Qt::AlignTop);
  staticText(kIdSummary)->setMargin(6);
  AddButtons({{kIdPrint, "成績の記録印刷(F4)", QRect(588, 460, 200, 40)},
              {kIdCancel, "戻る(Esc)", QRect(588, 516, 200, 40)}},
             kYellowFaces, 17);
  SetEnterRule(EnterRule::kSwallow);
}

// The head of the text is laid down first and the grade times get what room is left. All pieces
// are joined as CP932 bytes and turned into screen text at the end, which is why the gap is
// converted to CP932 too.
QString CDialogGraph::SummaryText(int lineLimit) const {
  const std::string gap = Utf8ToCp932("　");
  std::vector<std::string> lines = {student_.name,
                                    ProgressDateText(student_.birthDate) + Utf8ToCp932("生"), ""};
  for (const SummaryLine& l : SummaryHeadLines(progress_.summary)) {
    lines.push_back(l.label);
    lines.push_back(gap + l.value);
  }
  lines.push_back(progress_text::GradeTimesTitle());
  // With a limit of 19 and, say, four head lines, 3 + 8 + 1 = 12 lines are used and 19 - 12 - 1 =
  // 6 remain.
  const int room = lineLimit - static_cast<int>(lines.size()) - 1;  // the margins take one
  const std::vector<SummaryLine> times = GradeTimeLines(progress_.summary, room);
  if (times.empty()) lines.push_back(gap + Utf8ToCp932("－"));
  for (const SummaryLine& t : times) lines.push_back(gap + t.label + gap + t.value);

  QString text;
  for (const std::string& l : lines) text += Screen(l) + "\n";
  // Takes off the last line break. The list holds at least the name, birth date and blank line, so
  // there is one to remove.
  text.chop(1);
  return text;
}

void CDialogGraph::OnCommand(int id) {
  if (id == kIdCancel) reject();
  if (id == kIdPrint) PrintReport();
}

void CDialogGraph::PrintReport() {
  if (!context().config) return;
  const QString caption = QStringLiteral("印刷");
  ProgressReportPrinter printer(*context().config, this);
  // A refusal without an error text ends quietly; a message appears when the printer has something
  // to say.
  if (!printer.BeginDocument()) {
    if (!printer.ErrorText().isEmpty()) ShowMessage(printer.ErrorText(), caption, QMessageBox::Warning);
    return;
  }
  const ProgressReportData data{student_.schoolName, student_.name, student_.birthDate, today_};
  const bool printed = printer.PrintReport(data, progress_);
  // EndDocument stands first so that it is called even when PrintReport failed. With the operands
  // swapped, the short circuit would leave the document open.
  if (!printer.EndDocument() || !printed) {
    ShowMessage(printer.ErrorText().isEmpty() ? QStringLiteral("印刷できませんでした。")
                                              : printer.ErrorText(),
                caption, QMessageBox::Warning);
    return;
  }
  // Reached after full success, so a failed or abandoned print leaves the former value in place.
  lastReportFile_ = printer.OutputFile();
}

}  // namespace kalvora
