/*
 * Adapts one screen to the list type it is given: the type decides which search fields are visible
 * and which texts and CSV name are used. A search turns the shared students table into rows_, and
 * the list on screen, the printout and the CSV file for the stick are all made from those rows.
 * With rows_ empty, printing and USB output stop at a heading. The F9 dump passes rows_ by and
 * takes the whole table, so it needs no search. The table is held by reference and is not changed
 * here.
 */
#include "ui/lists/CDialogExListAL.h"

#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <cstdio>

#include "core/lists/ListExports.h"
#include "core/lists/ListTypes.h"
#include "core/lists/ResultCsv.h"
#include "core/text/Cp932.h"
#include "ui/app/StationContext.h"
#include "ui/controls/CColorButton.h"
#include "ui/controls/CListCtrlSP.h"
#include "ui/lists/ListControls.h"
#include "ui/lists/ListOutput.h"
#include "ui/lists/OutputProgress.h"
#include "ui/lists/UsbOutput.h"

namespace kalvora {
namespace {

const QColor kStaticFill(255, 255, 128);

// For texts held as CP932 bytes, such as headings and hints from the core. The UTF-8 literals in
// this file go through QString::fromUtf8 instead and must not be passed here.
QString Screen(const std::string& cp932) {
  return ToScreenText(cp932);
}

}  // namespace

// The order matters towards the end: controls first, then dates and heading, then the signal
// connections, and last the search that needs them all.
CDialogExListAL::CDialogExListAL(StationContext& context, const StudentsTable& table, ListType type,
                                 QWidget* parent)
    : StationScreen(context, kDialogId, parent), table_(table), type_(type) {
  SetStaticFill(kStaticFill);
  AddStatic(kIdHeading, QString(), QRect(20, 92, 760, 32), Qt::black, 20);
  list_ = AddReportList(this, kIdList, QRect(20, 128, 760, 252));
  SetListColumns(list_, {{"番号", 6},
                         {"氏名", 20},
                         {"誕生日", 10},
                         {"級／段", 6},
                         {"得点", 4},
                         {"合否", 4},
                         {"証書", 4},
                         {"日付", 16}});

  AddStatic(kIdStartLabel, QString::fromUtf8("期間開始日"), QRect(20, 388, 110, 28), Qt::black, 16);
  start_ = AddDatePicker(this, kIdStartDate, QRect(134, 388, 150, 28));
  AddStatic(kIdEndLabel, QString::fromUtf8("期間終了日"), QRect(20, 422, 110, 28), Qt::black, 16);
  end_ = AddDatePicker(this, kIdEndDate, QRect(134, 422, 150, 28));
  AddStatic(kIdGradeLabel, QString::fromUtf8("級段指定"), QRect(300, 388, 90, 28), Qt::black, 16);
  grade_ = AddGradeList(this, kIdGrade, QRect(394, 388, 110, 28));
  AddButton(kIdSearch, QString::fromUtf8("検索"), QRect(300, 422, 204, 30), kYellowFaces, 18);
  AddStatic(kIdHint, QString(), QRect(20, 462, 760, 28), Qt::black, 16);
  AddButtons({{kIdPrint, "成績管理情報の印刷(F7)", QRect(20, 504, 220, 60)},
              {kIdCancel, "リスト種類変更メニュー(Esc)", QRect(250, 504, 240, 60)},
              {kIdUsb, "成績管理情報のUSBﾒﾓﾘへの出力(F8)", QRect(500, 504, 280, 60)}},
             kYellowFaces, 16);
  progress_ =
      new OutputProgress(this, AddProgressBar(this, kIdOutputProgress, QRect(20, 574, 560, 18)),
                         QRect(590, 568, 190, 28), 16);
  SetEnterRule(EnterRule::kSwallow);
  LoadBackground(Utf8ToCp932("成績表DB.png"));

  // Set before the dateChanged connections below exist, so filling in the first dates does not run
  // their handler.
  SetLastMonth(start_, end_, Today());
  ShowTypeHeading();
  // kLatest shows neither dates nor grade, kPeriod shows the dates, and kGradeInPeriod shows the
  // dates and the grade list.
  const bool period = type_ != ListType::kLatest;
  const bool grade = type_ == ListType::kGradeInPeriod;
  for (QWidget* w : std::initializer_list<QWidget*>{start_, end_, staticText(kIdStartLabel),
                                                    staticText(kIdEndLabel), button(kIdSearch),
                                                    staticText(kIdHint)})
    w->setVisible(period);
  grade_->setVisible(grade);
  staticText(kIdGradeLabel)->setVisible(grade);
  if (type_ == ListType::kPeriod) staticText(kIdHint)->setText(Screen(PeriodHint()));
  if (grade) staticText(kIdHint)->setText(Screen(GradePeriodHint()));

  // A changed condition is not searched yet: the type's heading comes back.
  connect(start_, &QDateEdit::dateChanged, this, [this] { ShowTypeHeading(); });
  connect(end_, &QDateEdit::dateChanged, this, [this] { ShowTypeHeading(); });
  // The handler touches the heading alone: rows_ and the shown lines stay until the next search.
  connect(grade_, &QComboBox::currentIndexChanged, this, [this] { ShowTypeHeading(); });

  // This type has its search button hidden, so its search is run here. It comes after
  // ShowTypeHeading, which would otherwise overwrite the heading for an empty result. The other
  // types open with rows_ empty.
  if (type_ == ListType::kLatest) Search();
}

// Members such as rows_ are destroyed before the QWidget base deletes its children, so without
// this step the list would outlive the rows it draws from.
CDialogExListAL::~CDialogExListAL() {
  // The list asks this screen's rows for its cells: none once they are gone.
  list_->clear();
}

void CDialogExListAL::ShowTypeHeading() {
  staticText(kIdHeading)->setText(Screen(TextsOf(type_).heading));
}

// F9 has no button and so no command id, which is why it is handled here. Shift is tested first,
// so Shift+F9 writes no dump. False leaves the key unhandled by this override.
bool CDialogExListAL::OnKey(QKeyEvent* event) {
  if (event->modifiers().testFlag(Qt::ShiftModifier)) return true;  // Shift blocks every key
  if (event->key() == Qt::Key_F9) {
    WriteFullDumpFile();
    return true;
  }
  return false;
}

void CDialogExListAL::OnCommand(int id) {
  switch (id) {
    case kIdCancel:
      reject();
      break;
    case kIdSearch:
      Search();
      break;
    case kIdPrint:
      Print();
      break;
    case kIdUsb:
      OutputToUsb();
      break;
    default:
      break;
  }
}

// rows_ is replaced as a whole, so a search that finds nothing also empties the list. The position
// in the grade list is passed for every type, even where that list is hidden.
void CDialogExListAL::Search() {
  const DatePeriod period{DateKey(PickedDate(start_)), DateKey(PickedDate(end_))};
  rows_ = SearchList(table_, type_, period, grade_->currentIndex());
  FillList();
  if (rows_.empty()) staticText(kIdHeading)->setText(Screen(NothingFoundHeading()));
}

void CDialogExListAL::FillList() {
  using F = TableField;
  // The leading kNone makes this list one longer than the headings in the constructor: after it,
  // eight fields follow in the order of the eight headings, from 番号 to 日付. A column added or moved
  // in one place must be changed in the other too.
  ShowTableRows(list_, table_, rows_,
                {F::kNone, F::kIndex, F::kName, F::kBirthDate, F::kGrade, F::kScore, F::kPassMark,
                 F::kCertificate, F::kDateTime});
}

// Empty when the station has no settings loaded; output goes on without a school name.
std::string CDialogExListAL::SchoolName() const {
  return context().settings ? context().settings->schoolName : std::string();
}

std::string CDialogExListAL::OutputPath(const std::string& fileName) const {
  return ListOutputPath(context(), fileName);
}

void CDialogExListAL::Print() {
  if (rows_.empty()) {
    staticText(kIdHeading)->setText(Screen(NothingSearchedHeading()));
    return;
  }
  ResultListOptions options;
  options.blankRepeatedStudent = true;
  // School, title for paper, title for the CSV file. The CSV title also takes today's date, the
  // paper title does not.
  const ListHeadings headings{SchoolName(),
                              PrintedListTitle(type_, PickedDate(start_), PickedDate(end_)),
                              CsvListTitle(type_, PickedDate(start_), PickedDate(end_), Today())};
  // A maker of rows is handed over, not the rows themselves: each call gives a new SelectedRows
  // over the same rows_, so one pass does not depend on how far another has read.
  PrintListThenCsv(
      this, context(), headings, [this] { return std::make_unique<SelectedRows>(table_, rows_); },
      options, OutputPath(TextsOf(type_).csvName), *progress_);
}

void CDialogExListAL::OutputToUsb() {
  if (rows_.empty()) {
    staticText(kIdHeading)->setText(Screen(NothingSearchedHeading()));
    return;
  }
  const UsbRequest request{QStringLiteral("成績管理情報の出力用USBメモリー等を挿入して下さい。\n\n"
                                          "(アプリケーションが入っていないUSBを用意して下さい)\n\n"
                                          "準備ができたらOKボタンを押して下さい。"),
                           QStringLiteral("成績管理情報の出力")};
  const std::string fileName = TextsOf(type_).csvName;
  const std::string path = OutputPath(fileName);
  // The namespace is spelled out because the member of the same name hides the free function. path
  // is a local captured by reference, so the writing callback has to run before this call returns.
  kalvora::OutputToUsb(
      this, context(), request,
      [this, &path] {
        SelectedRows rows(table_, rows_);
        return WriteCsvShowing(path, SchoolName(),
                               CsvListTitle(type_, PickedDate(start_), PickedDate(end_), Today()),
                               rows, *progress_);
      },
      fileName, progress_);
}

void CDialogExListAL::WriteFullDumpFile() {
  const std::string path = OutputPath(kFullDumpName);
  // Path and school name are fetched before Run, so the work itself needs nothing from the
  // screen's context.
  const std::string school = SchoolName();
  // Starts as false, so work that never reaches the write is reported as a failure.
  bool written = false;
  progress_->Run([&] { written = WriteFullDump(path, table_, school); });
  if (!written) {
    ShowMessage(QStringLiteral("ファイルを書き込めませんでした。\n") + QString::fromStdString(path),
                QStringLiteral("出力確認"), QMessageBox::Warning);
  }
}

}  // namespace kalvora
