/*
 * Identifies the student by birth date and hands the confirmed candidate to the station context.
 * state_ drives the screen: moving between the date fields sets it, Enter acts by it, and a search
 * ends in a message, a list of names or a confirmation. search_ holds the student being looked at
 * and candidate_ the record to hand over; Confirm() writes name, date and grade to both alike.
 * Start() alone writes to the context, and only after Confirm() has set chosen_, so a cancelled
 * screen leaves the former candidate in place.
 */
#include "ui/screens/CDialogStart1.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QTimer>

#include "core/problems/assembly/ProblemBank.h"
#include "core/screens/BirthDateEntry.h"
#include "core/screens/IdentificationTexts.h"
#include "core/store/ChallengeGrade.h"
#include "core/store/RecordStore.h"
#include "core/text/Cp932.h"
#include "ui/app/ExamPointer.h"
#include "ui/app/StationContext.h"
#include "ui/controls/CColorButton.h"
#include "ui/controls/CEditSP.h"
#include "ui/screens/CDialogPass.h"
#include "ui/screens/CDialogTobi.h"
#include "ui/screens/ScreenKeys.h"

namespace kalvora {
namespace {

constexpr int kDateFieldIds[3] = {CDialogStart1::kIdYear, CDialogStart1::kIdMonth,
                                  CDialogStart1::kIdDay};
// Longest input for year, month and day, in the order of the ids above. Four characters hold a
// Western year; the Heisei year that the label also allows takes fewer.
constexpr int kDateFieldLengths[3] = {4, 2, 2};

std::string FieldText(const CEditSP* field) {
  return field->text().toStdString();
}

// Reads the index or the entry list, as the flag says. Without a store the result is empty, the
// same as for nobody found.
std::vector<RosterEntry> Lookup(const RecordStore* store, bool index, const std::string& birthDate,
                                const std::string& name, LookupMode mode) {
  if (!store) return {};
  CandidateRecord key;
  key.birthDate = birthDate;
  key.name = name;
  return index ? store->FindAllIndexEntries(key, mode) : store->FindAllEntries(key, mode);
}

}  // namespace

CDialogStart1::CDialogStart1(StationContext& context, QWidget* parent)
    : StationScreen(context, kDialogId, parent) {
  BuildControls();
  LoadBackground(Utf8ToCp932("標準背景.png"));
  StartOver();
}

void CDialogStart1::BuildControls() {
  AddStatic(kIdSchoolName, ToScreenText(SchoolName(context())), QRect(100, 98, 600, 46), Qt::white,
            30);
  AddStatic(0, QStringLiteral("生年月日"), QRect(70, 156, 150, 48), Qt::white, 30);
  const QRect fieldRects[3] = {QRect(230, 156, 100, 48), QRect(390, 156, 70, 48),
                               QRect(520, 156, 70, 48)};
  const char* units[3] = {"年", "月", "日"};
  for (int i = 0; i < 3; ++i) {
    auto* field = new CEditSP(this);
    field->setObjectName(QString::number(kDateFieldIds[i]));
    field->setGeometry(fieldRects[i]);
    field->setFont(ScreenFont(30));
    field->setMaxLength(kDateFieldLengths[i]);
    field->SetFilterMode(CEditSP::kNumeric);
    field->SetImeControl(true);
    field->SetImeOpen(false);
    dateFields_[i] = field;
    const QRect& r = fieldRects[i];
    AddStatic(0, QString::fromUtf8(units[i]), QRect(r.right() + 6, r.top(), 44, r.height()),
              Qt::white, 30);
  }
  AddStatic(0, QStringLiteral("(平成又は西暦)"), QRect(230, 208, 200, 28), Qt::white, 20,
            Qt::AlignLeft | Qt::AlignVCenter);
  names_ = new QListWidget(this);
  names_->setObjectName(QString::number(kIdNames));
  names_->setGeometry(180, 242, 440, 180);
  names_->setFont(ScreenFont(24));
  names_->setSelectionMode(QAbstractItemView::SingleSelection);
  connect(names_, &QListWidget::itemDoubleClicked, this, [this] { OnCommand(kIdChoose); });
  auto* guidance = AddStatic(kIdGuidance, QString(), QRect(40, 430, 720, 84), Qt::white, 24);
  guidance->setWordWrap(true);
  AddButton(kIdOk, QStringLiteral("次へ(Enter)"), QRect(50, 520, 220, 52), kYellowFaces, 24);
  AddButton(kIdOther, QStringLiteral("他の人(Enter)"), QRect(290, 520, 220, 52), kYellowFaces, 24);
  AddButton(kIdCancel, QStringLiteral("ｷｬﾝｾﾙ(Esc)"), QRect(530, 520, 220, 52), kYellowFaces, 24);
  AddHiddenButton(kIdSearch, QStringLiteral("DBC"));
  AddHiddenButton(kIdChoose, QStringLiteral("list"));
  AddHiddenButton(kIdUp, QStringLiteral("上"));
  AddHiddenButton(kIdDown, QStringLiteral("下"));
  AddHiddenButton(kIdUnused, QStringLiteral("DBB"));
}

void CDialogStart1::SetGuidance(const std::string& cp932) {
  staticText(kIdGuidance)->setText(ToScreenText(cp932));
}

// The text is cleared only on request: Search() disables the fields but leaves the date readable
// beside the list of names, while the message and confirmation states empty them.
void CDialogStart1::SetDateFields(bool enabled, bool clear) {
  for (CEditSP* field : dateFields_) {
    if (clear) field->clear();
    field->setEnabled(enabled);
    field->show();
  }
}

void CDialogStart1::StartOver() {
  search_ = RosterEntry();
  // The fields start empty, also after a list was shown, so that the next
  // student does not search the same date again by moving into a field.
  SetDateFields(true, true);
  staticText(kIdGuidance)->show();
  names_->hide();
  button(kIdOk)->hide();
  button(kIdOther)->hide();
  // Set directly as well as on focus, because a focus-in event reaches the field only when the
  // screen is active and the field did not have the focus already.
  SetGuidance(DateFieldGuidance(kYearField));
  state_ = kDateEntry;
  dateFields_[0]->setFocus();
}

bool CDialogStart1::AllDateFieldsFilled() const {
  for (const CEditSP* field : dateFields_) {
    if (field->text().isEmpty()) return false;
  }
  return true;
}

bool CDialogStart1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    for (int i = 0; i < 3; ++i) {
      if (watched == dateFields_[i]) OnDateFieldFocus(i);
    }
  }
  return StationScreen::eventFilter(watched, event);
}

// With all three fields filled, entering any of them means search, not edit: after 2005, 4 and 12,
// moving from the day back to the year looks the date up. Otherwise the field entered decides the
// state.
void CDialogStart1::OnDateFieldFocus(int field) {
  if (AllDateFieldsFilled()) {
    // Searched after the focus change has finished: the search disables the fields.
    QTimer::singleShot(0, this, [this] {
      // Checked again because several focus changes can queue several searches. The first one
      // disables the fields, and the rest then do nothing.
      if (dateFields_[0]->isEnabled() && AllDateFieldsFilled()) Search();
    });
    return;
  }
  // Relies on the month and day states following the year state in this order: field 2 gives
  // kDayField.
  state_ = kYearField + field;
  SetGuidance(DateFieldGuidance(state_));
}

bool CDialogStart1::OnKey(QKeyEvent* event) {
  const int key = event->key();
  const Qt::KeyboardModifiers mods = event->modifiers();
  // Swallowed without any action, so these keys have no effect during identification.
  if (IsHiddenServiceKey(event) || (key == Qt::Key_F10 && (mods & Qt::ShiftModifier))) {
    return true;
  }
  if (NavigationKey(key)) return true;
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      EnterByState();
      return true;
    case Qt::Key_F12:
      OnCommand(kIdOther);
      return true;
    case Qt::Key_Escape:
      OnCommand(kIdCancel);
      return true;
    default:
      return false;
  }
}

// These keys count as handled in every state, even when no list is shown and nothing moves. In the
// list, Right works as Down and Left as Up.
bool CDialogStart1::NavigationKey(int key) {
  const bool choosing = state_ == kChoosing;
  switch (key) {
    case Qt::Key_PageUp:
      if (choosing && names_->count() > 0) SelectRow(0);
      return true;
    case Qt::Key_PageDown:
      if (choosing && names_->count() > 0) SelectRow(names_->count() - 1);
      return true;
    case Qt::Key_Down:
    case Qt::Key_Right:
      if (choosing) OnCommand(kIdDown);
      return true;
    case Qt::Key_Up:
    case Qt::Key_Left:
      if (choosing) OnCommand(kIdUp);
      return true;
    default:
      return false;
  }
}

// Enter moves the focus, and the focus change then sets the new state through OnDateFieldFocus().
// With a year typed, Enter goes from year to month to day and then searches. An empty year holds
// the focus in the first field, and at the day it sends the focus back there; the month is passed
// without a check.
void CDialogStart1::EnterByState() {
  const bool yearTyped = !dateFields_[0]->text().isEmpty();
  switch (state_) {
    case kYearField:
      if (yearTyped) dateFields_[1]->setFocus();
      break;
    case kMonthField:
      dateFields_[2]->setFocus();
      break;
    case kDayField:
      if (yearTyped) {
        OnCommand(kIdSearch);
      } else {
        dateFields_[0]->setFocus();
      }
      break;
    case kMessage:
      OnCommand(kIdOther);
      break;
    case kChoosing:
      OnCommand(kIdChoose);
      break;
    case kConfirmed:
      OnCommand(kIdOk);
      break;
    default:
      dateFields_[0]->setFocus();
      break;
  }
}

void CDialogStart1::OnCommand(int id) {
  switch (id) {
    case kIdOk:
      Start();
      break;
    case kIdCancel:
      reject();
      break;
    case kIdOther:
      OtherButton();
      break;
    case kIdSearch:
      Search();
      break;
    case kIdChoose:
      ChooseFromList();
      break;
    case kIdUp:
      MoveSelection(-1);
      break;
    case kIdDown:
      MoveSelection(+1);
      break;
    default:
      break;
  }
}

void CDialogStart1::Search() {
  const std::string birthDate = BirthDateFromFields(
      FieldText(dateFields_[0]), FieldText(dateFields_[1]), FieldText(dateFields_[2]));
  candidate_.birthDate = birthDate;
  search_.birthDate = birthDate;
  staticText(kIdGuidance)->show();
  SetDateFields(false, false);

  RecordStore* store = context().store;
  // Both sources are asked so that a student known only to the index can be told apart from one
  // who is not known at all.
  const SearchResult found =
      ClassifyBirthDateSearch(Lookup(store, false, birthDate, "", LookupMode::kBirthDate),
                              Lookup(store, true, birthDate, "", LookupMode::kBirthDate));
  switch (found.outcome) {
    case SearchOutcome::kNobody:
      ShowMessageState(NobodyFoundText(birthDate), QStringLiteral("他の人(Enter)"));
      break;
    case SearchOutcome::kChoose:
      names_->clear();
      for (const std::string& name : found.names) {
        // The row keeps the stored bytes: the screen text of a character with
        // two codes converts back to the other one.
        auto* row = new QListWidgetItem(ToScreenText(name), names_);
        row->setData(Qt::UserRole, QByteArray::fromStdString(name));
      }
      // No row is chosen in advance: Enter does nothing until the student picks a name, and the
      // first Down selects row 0.
      SelectRow(-1);
      names_->show();
      SetGuidance(ChooseNameText());
      state_ = kChoosing;
      break;
    case SearchOutcome::kConfirm:
      Confirm(found.student);
      break;
    case SearchOutcome::kIndexOnly:
      ShowMessageState(NotInEntryListText(found.student.birthDate, found.student.name),
                       QStringLiteral("OK(Enter)"));
      break;
  }
}

// Shared by the outcomes that cannot go on. The button that is shown and focused here leads back
// to the date entry, because OtherButton() starts over in this state.
void CDialogStart1::ShowMessageState(const std::string& text, const QString& otherCaption) {
  SetGuidance(text);
  CColorButton* other = button(kIdOther);
  other->setText(otherCaption);
  other->SetFaces(kYellowFaces.face, kYellowFaces.pressed);
  other->show();
  other->setFocus();
  SetDateFields(false, true);
  // Set last, since a date field that gains the focus during the steps above would overwrite the
  // state.
  state_ = kMessage;
}

void CDialogStart1::SelectRow(int row) {
  names_->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
  // A negative row has no item to select, so the old selection is removed explicitly.
  if (row < 0) names_->clearSelection();
}

void CDialogStart1::MoveSelection(int step) {
  // The selection is asked first, because a current row can exist without being selected.
  const int row = names_->selectedItems().isEmpty() ? -1 : names_->currentRow();
  if (row < 0) {
    if (step > 0 && names_->count() > 0) SelectRow(0);  // from none down to the first row
    return;
  }
  // Stops at the ends without wrapping: with three rows, Down on row 2 gives clamp(3, 0, 2) and
  // stays at 2. A selected row means at least one item, so the upper bound is never below 0.
  SelectRow(std::clamp(row + step, 0, names_->count() - 1));
}

void CDialogStart1::ChooseFromList() {
  // Enter and a double click both arrive here; without a selection there is no name to read.
  if (state_ != kChoosing || names_->selectedItems().isEmpty()) return;
  const std::string name = names_->currentItem()->data(Qt::UserRole).toByteArray().toStdString();
  const std::string& birthDate = search_.birthDate;
  candidate_.name = name;
  RecordStore* store = context().store;
  // Looked up again by date and name together, using the stored bytes of the name rather than the
  // text on screen.
  const SearchResult picked =
      ResolveChosenName(Lookup(store, false, birthDate, name, LookupMode::kBoth),
                        Lookup(store, true, birthDate, name, LookupMode::kBoth), birthDate, name);
  if (picked.outcome == SearchOutcome::kConfirm) {
    Confirm(picked.student);
  } else {
    ShowMessageState(NotInEntryListText(picked.student.birthDate, picked.student.name),
                     QStringLiteral("OK(Enter)"));
  }
  names_->hide();
}

// The grade comes from the store, limited by a cap made from the grade mode and the size of the
// problem set. Without a store the grade of the entry itself is used, and without a config the
// mode counts as 0.
std::string CDialogStart1::ChallengeGradeOf(const RosterEntry& student) const {
  const RecordStore* store = context().store;
  if (!store) return student.grade;
  ProblemSetInfo info;
  if (context().bank) context().bank->SetInfo(info);
  const int gradeMode = context().config ? static_cast<int>(context().config->gradeMode) : 0;
  CandidateRecord key;
  key.birthDate = student.birthDate;
  key.name = student.name;
  return store->CurrentChallengeGrade(key, ChallengeGradeCap(gradeMode, info.entryCount));
}

// Turns the screen to its last step: the other button becomes the teacher's, and the start button
// takes the focus. From here OtherButton() no longer starts over, so another student needs a
// cancel first.
void CDialogStart1::Confirm(const RosterEntry& student) {
  const std::string grade = ChallengeGradeOf(student);
  SetGuidance(ConfirmedText(student.birthDate, student.name, grade));
  CColorButton* other = button(kIdOther);
  other->setText(QStringLiteral("先生専用(F12)"));
  other->SetFaces(kGreenFaces.face, kGreenFaces.pressed);
  other->show();
  CColorButton* start = button(kIdOk);
  start->setText(QStringLiteral("開始(Enter)"));
  start->show();
  start->setFocus();
  SetDateFields(false, true);
  search_.birthDate = candidate_.birthDate = student.birthDate;
  search_.name = candidate_.name = student.name;
  search_.grade = candidate_.grade = grade;
  // Start() does nothing until this is set.
  chosen_ = 1;
  state_ = kConfirmed;
}

void CDialogStart1::OtherButton() {
  if (state_ != kConfirmed) {
    StartOver();
    return;
  }
  // Without Shift the button does nothing once the student is confirmed.
  if (ShiftHeld()) TeacherSkipGrade();
}

// Leaving either window without success returns to the confirmed state with the grade unchanged.
// An accepted grade replaces the old one and goes straight to Start(), with no second
// confirmation.
void CDialogStart1::TeacherSkipGrade() {
  CDialogPass pass(context(), this);
  pass.exec();
  if (!pass.granted()) return;
  CDialogTobi skip(context(), search_.name, search_.birthDate, search_.grade, this);
  // The pointer object lives only for this if statement, so it is gone before Start() runs.
  if (ExamPointer::Shown pointer; skip.exec() != QDialog::Accepted) return;
  search_.grade = candidate_.grade = skip.grade();
  Start();
}

void CDialogStart1::Start() {
  if (chosen_ != 1) return;
  candidate_.schoolNumber = SchoolNumber(context());
  candidate_.schoolName = SchoolName(context());
  candidate_.issueDate.clear();
  candidate_.mark.assign(1, ' ');  // a single blank
  // Applied after the last field is filled and before the copy, so the context receives the record
  // with its limits already enforced.
  candidate_.EnforceLimits();
  context().candidate = candidate_;
  context().candidateFlag = chosen_;
  accept();
}

}  // namespace kalvora
