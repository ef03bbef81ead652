/*
 * Lists the registered students and corrects the name or birth date of one of them. BuildRoster
 * gathers roster_ from the record books and the entry list, and listed_ is the copy that is sorted
 * and shown. A left click on a row stores the student's old name and birth date and reveals the
 * update controls; Update compares the edited fields with the roster, has the store rename the
 * student and then builds the roster anew. The selection must be cleared whenever the rows change,
 * since the old name and date belong to the row that was clicked.
 */
#include "ui/roster/CDialogRegEdt.h"

#include <QDateEdit>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>

#include "core/roster/BirthDateRule.h"
#include "core/store/RecordStore.h"
#include "core/text/Cp932.h"
#include "core/text/DateText.h"
#include "ui/app/StationContext.h"
#include "ui/controls/CColorButton.h"
#include "ui/controls/CEditSP.h"
#include "ui/controls/CListCtrlSP.h"
#include "ui/lists/ListControls.h"
#include "ui/screens/CDialogJustM.h"

namespace kalvora {
namespace {

const QColor kLightGreen(186, 226, 137);
constexpr int kPixelsPerCharacter = 12;
// Widths in characters: at 12 pixels each, the name column gets 15 * 12 = 180 pixels, and the four
// columns together take 396 of the list's 430.
constexpr int kColumnCharacters[kRosterColumnCount] = {6, 15, 8, 4};

}  // namespace

CDialogRegEdt::CDialogRegEdt(StationContext& context, QWidget* parent)
    : StationScreen(context, kDialogId, parent) {
  BuildControls();
  SetEnterRule(EnterRule::kSwallow);
  LoadBackground(Utf8ToCp932("成績表DB.png"));
  // Needs the widgets of BuildControls; it hides the date field and the update button until a row
  // is chosen.
  ClearSelection();
  BuildRoster();
}

CDialogRegEdt::~CDialogRegEdt() {
  // The list asks this screen's rows for its cells: none once they are gone.
  list_->clear();
}

void CDialogRegEdt::BuildControls() {
  SetBackgroundColour(kLightGreen);
  setAutoFillBackground(true);
  SetStaticFill(kLightGreen);
  list_ = new CListCtrlSP(this);
  list_->setObjectName(QString::number(kIdList));
  list_->setGeometry(24, 96, 430, 470);
  list_->setFont(ScreenFont(14));  // a birth date fits its 8-character column
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->SetGridLines(true);
  // The order lives in listed_, which SortBy rearranges; the widget must not sort by itself, or
  // its row numbers would no longer match that vector.
  list_->setSortingEnabled(false);
  list_->header()->setSectionsClickable(true);
  connect(list_->header(), &QHeaderView::sectionClicked, this, [this](int c) { SortBy(c); });

  const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
  AddStatic(0, QStringLiteral("名前は全角16文字以内で指定します"), QRect(474, 96, 310, 28),
            Qt::black, 16, left);
  name_ = new CEditSP(this);
  name_->setObjectName(QString::number(kIdName));
  name_->setGeometry(474, 126, 300, 36);
  name_->setFont(ScreenFont(20));
  name_->SetImeOpen(true);
  AddStatic(0, QStringLiteral("生年月日は西暦で指定します"), QRect(474, 172, 310, 28), Qt::black,
            16, left);
  birthDate_ = new QDateEdit(this);
  birthDate_->setObjectName(QString::number(kIdBirthDate));
  birthDate_->setGeometry(474, 202, 200, 36);
  birthDate_->setFont(ScreenFont(20));
  birthDate_->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
  birthDate_->setCalendarPopup(true);
  birthDate_->setMinimumDate(QDate(1900, 1, 1));
  QLabel* info = AddStatic(kIdInfo, QString(), QRect(474, 250, 300, 120), Qt::black, 16,
                           Qt::AlignLeft | Qt::AlignTop);
  info->setWordWrap(true);
  QLabel* hint = AddStatic(kIdHint,
                           QStringLiteral("リストの生徒を左クリックすると、\n更新対象として選択され"
                                          "ます。\n\n※注意：右クリックでは更新対象になっていませ"
                                          "ん。"),
                           QRect(474, 380, 300, 110), Qt::black, 16, Qt::AlignLeft | Qt::AlignTop);
  hint->setWordWrap(true);
  AddButton(kIdUpdate, QStringLiteral("更新(F6)"), QRect(474, 510, 140, 52), kYellowFaces, 20);
  AddButton(kIdCancel, QStringLiteral("閉じる(Esc)"), QRect(634, 510, 140, 52), kYellowFaces, 20);
}

const RosterRow& CDialogRegEdt::RowAt(int n) const {
  // The index is checked: a row number outside listed_ throws instead of reading past the end.
  return listed_.at(static_cast<size_t>(n)).row;
}

void CDialogRegEdt::BuildRoster() {
  CDialogJustM progress(this);
  progress.SetTitle(QStringLiteral("登録名簿を集計中です。　しばらくお待ち下さい。"));
  progress.SetCurrent(QString());
  progress.show();
  // Redrawing the window for every percent would cost more than the work;
  // the bar moves a few times a second, which is all the eye sees.
  constexpr qint64 kRedrawEveryMs = 40;
  QElapsedTimer sinceRedraw;
  sinceRedraw.start();
  auto advance = [&progress, &sinceRedraw](int percent) {
    // A step that comes 30 ms after the last redraw is skipped, one after 40 ms is drawn. 100
    // percent is drawn at any time, so the bar ends full.
    if (sinceRedraw.elapsed() < kRedrawEveryMs && percent < 100) return;
    sinceRedraw.restart();
    progress.SetPosition(percent);
  };
  const RecordStore* store = context().store;
  // Without a store the roster is empty, and the list shows its headers only.
  roster_ = store ? kalvora::BuildRoster(store->ListRecordBooks(), store->ReadAllEntries(), advance)
                  : std::vector<RosterRow>{};
  progress.close();
  // roster_ itself is left unsorted; Update checks a correction against it, whatever order the
  // teacher has chosen for the list.
  listed_ = ListRoster(roster_);
  FillList();
}

void CDialogRegEdt::FillList() {
  list_->clear();
  list_->setColumnCount(kRosterColumnCount);
  list_->setHeaderLabels({QStringLiteral("行番号"), QStringLiteral("氏名"),
                          QStringLiteral("生年月日"), QStringLiteral("矛盾")});
  for (int c = 0; c < kRosterColumnCount; ++c)
    list_->setColumnWidth(c, kColumnCharacters[c] * kPixelsPerCharacter);
  // Cells are made from the roster when they are painted; a row keeps its
  // stored bytes, which the screen text may spell differently.
  list_->SetRows(static_cast<int>(listed_.size()), [this](int row, int column) {
    return ToScreenText(RosterCell(listed_[row], column));
  });
}

void CDialogRegEdt::SortBy(int column) {
  // The direction comes from the click state in the station context, not from this dialog, so it
  // outlasts the dialog.
  SortRoster(listed_, column, NextSortAscending(context().rosterSortClicks));
  // After sorting, the marked row number would stand for another student.
  ClearSelection();
  FillList();
}

// Sees the list's clicks through the filter every station screen has on the application.
bool CDialogRegEdt::eventFilter(QObject* watched, QEvent* event) {
  // Mouse events of an item view arrive at its viewport, and indexAt expects a position in the
  // viewport's coordinates, so the event's position can be used as it is. The event is passed on
  // in every case, which leaves the list's own handling intact.
  if (watched == list_->viewport() && event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton) OnRowClick(mouse->position().toPoint());
  }
  return StationScreen::eventFilter(watched, event);
}

void CDialogRegEdt::OnRowClick(const QPoint& pos) {
  // Dropped before the row is known: a click below the last row returns with nothing selected, and
  // the update command is then ignored.
  selected_ = false;
  const QModelIndex index = list_->indexAt(pos);
  if (!index.isValid()) return;
  const RosterRow& row = RowAt(index.row());
  // Such a row is refused before any field is filled, and the selection of an earlier click is
  // taken back as well.
  if (!IsRosterRowSelectable(row)) {
    ShowMessage(QStringLiteral("矛盾が存在するままでは選択することはできません。"),
                QStringLiteral("更新選択不可"), QMessageBox::Critical);
    ClearSelection();
    return;
  }
  name_->setText(ToScreenText(row.name));
  // The stored bytes are kept beside the screen text, because the store has to find the student by
  // them even when the field spells the name differently.
  oldName_ = row.name;
  oldBirthDate_ = row.birthDate;
  CalendarDate born;
  if (ParseDate(row.birthDate, born)) birthDate_->setDate(QDate(born.year, born.month, born.day));
  birthDate_->show();
  button(kIdUpdate)->show();
  staticText(kIdInfo)->setText(
      QStringLiteral("名前・生年月日は変更しても更新(F6)操作をしないで再選択や他の生徒を選択すると"
                     "キャンセルされます。"));
  selected_ = true;
}

// Leaves no student to update: the fields and the button go, and row -1 removes the mark in the
// list. The old name and date stay in their members but are not used while selected_ is false.
void CDialogRegEdt::ClearSelection() {
  selected_ = false;
  name_->clear();
  birthDate_->hide();
  button(kIdUpdate)->hide();
  list_->SelectRow(-1);
}

void CDialogRegEdt::OnCommand(int id) {
  if (id == kIdCancel) reject();
  // Update works on the old name and date of a clicked row, so it must not run without one.
  if (id == kIdUpdate && selected_) Update();
}

void CDialogRegEdt::Update() {
  if (IsFutureBirthDate(PickedDate(birthDate_), Today())) {
    ShowMessage(ToScreenText(FutureBirthDateUpdateText()), QStringLiteral("更新不可"),
                QMessageBox::Critical);
    return;
  }
  const QDate d = birthDate_->date();
  // The whole roster goes in, so that a new name and birth date which already belong to another
  // student come back as kDuplicate before the store is asked to write.
  const RosterUpdatePlan plan =
      PlanRosterUpdate(roster_, oldName_, oldBirthDate_, name_->text().toStdString(),
                       FormatDate(d.year(), d.month(), d.day()));
  switch (plan.step) {
    case RosterUpdateStep::kBadName:
      // A bad name is reported in the info area and the selection stays, so the name can be
      // corrected and updated again.
      staticText(kIdInfo)->setText(ToScreenText(NameProblemText(plan.problem, plan.problemCharacter)));
      return;
    case RosterUpdateStep::kUnchanged:
      ShowMessage(QStringLiteral("氏名、生年月日が共に変更がありません。"),
                  QStringLiteral("変更無し"), QMessageBox::Information);
      return;
    case RosterUpdateStep::kDuplicate:
      ShowMessage(QStringLiteral("同一の氏名・生年月日が既に存在しています。"),
                  QStringLiteral("更新不可"), QMessageBox::Critical);
      return;
    case RosterUpdateStep::kGo:
      break;
  }
  RecordStore* store = context().store;
  if (!store) return;
  // The old pair finds the student. The new pair is taken from the plan, not from the fields, so
  // the store gets the name the check passed.
  switch (store->RenameStudent(oldName_, oldBirthDate_, plan.newName, plan.newBirthDate)) {
    case RenameOutcome::kNotOneEntry:
      return;  // duplicate entry-list lines: nothing is changed
    case RenameOutcome::kBookNotCopied:
    case RenameOutcome::kEntryListKept:
      // Nothing was changed; the teacher must know that the correction did not happen.
      ShowMessage(QStringLiteral("個人成績記録簿の名前を変更できませんでした。\n\n"
                                 "検定名簿も個人成績記録簿も元のままです。"),
                  QStringLiteral("更新不可"), QMessageBox::Critical);
      return;
    case RenameOutcome::kRenamed:
    // Counts as done, like kRenamed: the screen goes on to show the new name.
    case RenameOutcome::kOldBookLeft:
      break;
  }
  // roster_ and listed_ still hold the old name here. Both are built again from the store, and the
  // selection goes first because its old name no longer stands for the student.
  ClearSelection();
  staticText(kIdInfo)->clear();
  BuildRoster();
}

}  // namespace kalvora
