/*
 * Leads the teacher from a search to either a new registration or a skip grade. Search fills key_
 * with what was entered and found_ with the match, and its decision moves the dialog to another
 * state through EnterState, which sets what is shown and enabled. Register runs only after a
 * search that ended in kNewStudent, and SkipGrade only once SetUpSkipGrade has armed it. A refused
 * search leaves the state alone, so the teacher can correct the input and search again. Texts from
 * the rules and the store are CP932 and are converted on their way to the widgets.
 */
#include "ui/roster/CDialogKojin.h"

#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>

#include "core/roster/BirthDateRule.h"
#include "core/roster/StudentName.h"
#include "core/store/RecordStore.h"
#include "core/text/Cp932.h"
#include "core/text/DateText.h"
#include "ui/app/StationContext.h"
#include "ui/controls/CColorButton.h"
#include "ui/controls/CEditSP.h"
#include "ui/controls/StationMessage.h"
#include "ui/lists/ListControls.h"
#include "ui/screens/ScreenKeys.h"

namespace kalvora {
namespace {

const QColor kLightGreen(186, 226, 137);
const QString kSkipGradeCaption = QStringLiteral("★飛び級設定★");
const QString kRegistrationCaption = QStringLiteral("★受験登録★");

std::string DateText(const QDate& d) {
  return FormatDate(d.year(), d.month(), d.day());
}

}  // namespace

CDialogKojin::CDialogKojin(StationContext& context, QWidget* parent)
    : StationScreen(context, kDialogId, parent) {
  setWindowTitle(QStringLiteral("個人データ定義"));
  kyuOnly_ = context.config && context.config->KyuOnly();
  // The grade list is filled from rows_ in the same order, so an index of the combo box is also an
  // index into rows_. Register and SkipGrade rely on that.
  rows_ = RegistrationGradeRows(kyuOnly_);
  BuildControls();
  SetEnterRule(EnterRule::kTab);

  // Opening: today's date, nothing armed, the opening texts, the default grade.
  birthDate_->setDate(QDate::currentDate());
  skipArmed_ = false;
  // EnterState empties the info area, so the opening info text has to be set after it.
  EnterState(RegistrationState::kSearching);
  SetStatus(OpeningStatusText());
  SetInfo(OpeningInfoText());
  for (const std::string& row : rows_) grades_->addItem(ToScreenText(row));
  // The rows are CP932, so the fallback grade is converted too before it is looked up among them.
  const std::string defaultGrade =
      context.settings ? context.settings->defaultGrade : Utf8ToCp932("２０級");
  grades_->setCurrentIndex(DefaultGradeRow(rows_, defaultGrade));
  name_->setFocus();
}

void CDialogKojin::BuildControls() {
  SetBackgroundColour(kLightGreen);
  setAutoFillBackground(true);
  SetStaticFill(kLightGreen);
  AddStatic(kIdTitle, QStringLiteral("個人データ定義"), QRect(40, 16, 720, 40), Qt::black, 30);
  AddStatic(kIdSchoolName, ToScreenText(SchoolName(context())), QRect(40, 62, 720, 36), Qt::black,
            24);
  const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
  AddStatic(0, QStringLiteral("氏名(Tab等の特殊キーは禁止）"), QRect(40, 120, 300, 40), Qt::black,
            20, left);
  name_ = new CEditSP(this);
  name_->setObjectName(QString::number(kIdName));
  name_->setGeometry(350, 120, 380, 40);
  name_->setFont(ScreenFont(24));
  name_->SetFilterMode(CEditSP::kNoFilter);
  name_->SetImeControl(true);
  name_->SetImeOpen(true);
  name_->SetImeDisable(false);

  AddStatic(0, QStringLiteral("生年月日"), QRect(40, 172, 300, 40), Qt::black, 20, left);
  birthDate_ = new QDateEdit(this);
  birthDate_->setObjectName(QString::number(kIdBirthDate));
  birthDate_->setGeometry(350, 172, 220, 40);
  birthDate_->setFont(ScreenFont(22));
  birthDate_->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
  birthDate_->setCalendarPopup(true);
  birthDate_->setMinimumDate(QDate(1900, 1, 1));

  AddStatic(kIdGradeLabel, QStringLiteral("検定を開始する級(又は段)"), QRect(40, 224, 300, 40),
            Qt::black, 20, left);
  grades_ = new QComboBox(this);
  grades_->setObjectName(QString::number(kIdGrades));
  grades_->setGeometry(350, 224, 160, 40);
  grades_->setFont(ScreenFont(22));
  grades_->setMaxVisibleItems(12);

  QLabel* status = AddStatic(kIdStatus, QString(), QRect(40, 276, 720, 66), Qt::black, 20, left);
  status->setWordWrap(true);
  AddButton(kIdSearch, QStringLiteral("検索 (F4)"), QRect(40, 356, 170, 50), kYellowFaces, 20);
  AddButton(kIdRegister, QStringLiteral("検定名簿使用の検定で登録(F5)"), QRect(220, 356, 340, 50),
            kYellowFaces, 20);
  // Lies on the same rectangle as the register button. EnterState sets the visibility of each, and
  // a state that showed both would stack them.
  AddButton(kIdSkipGrade, QStringLiteral("飛び級登録(F7)"), QRect(220, 356, 340, 50), kYellowFaces,
            20);
  AddButton(kIdCancel, QStringLiteral("ｷｬﾝｾﾙ(Esc)"), QRect(580, 356, 180, 50), kYellowFaces, 20);
  QLabel* info = AddStatic(kIdInfo, QString(), QRect(40, 420, 720, 164), Qt::black, 18,
                           Qt::AlignLeft | Qt::AlignTop);
  info->setWordWrap(true);
}

void CDialogKojin::SetStatus(const std::string& cp932) {
  staticText(kIdStatus)->setText(ToScreenText(cp932));
}

void CDialogKojin::SetInfo(const std::string& cp932) {
  staticText(kIdInfo)->setText(ToScreenText(cp932));
}

// The single place that matches the widgets to a state. Callers that have something to say in the
// info area must call SetInfo afterwards; the status line is not touched here.
void CDialogKojin::EnterState(RegistrationState state) {
  state_ = state;
  // What the area said belonged to the state left: a refusal must not stand
  // next to the register button of a later, successful search.
  SetInfo(std::string());
  const RegistrationControls c = ControlsOf(state);
  button(kIdSearch)->setVisible(c.searchButton);
  name_->setEnabled(c.nameAndDate);
  birthDate_->setEnabled(c.nameAndDate);
  grades_->setVisible(c.gradeList);
  staticText(kIdGradeLabel)->setVisible(c.gradeLabel);
  button(kIdRegister)->setVisible(c.registerButton);
  button(kIdSkipGrade)->setVisible(c.skipButton);
  // The name and date fields may just have been disabled, so the focus moves to a control that is
  // of use in the new state. While searching it is left to the caller, who knows which field needs
  // correcting.
  if (state == RegistrationState::kNewStudent) {
    grades_->setFocus();
  } else if (state != RegistrationState::kSearching) {
    button(kIdCancel)->setFocus();
  }
}

bool CDialogKojin::OnKey(QKeyEvent* event) {
  // The keys issue their commands whether or not the button is shown; each
  // command decides for itself whether it runs (F7 at the top grade ends in
  // the change request).
  switch (event->key()) {
    case Qt::Key_F4:
      OnCommand(kIdSearch);
      return true;
    case Qt::Key_F5:
      OnCommand(kIdRegister);
      return true;
    case Qt::Key_F7:
      OnCommand(kIdSkipGrade);
      return true;
    default:
      return false;
  }
}

// A command that does not fit the present state is dropped without a message: F5 does nothing
// before a search has ended in kNewStudent, and F7 nothing while skipArmed_ is false.
void CDialogKojin::OnCommand(int id) {
  switch (id) {
    case kIdSearch:
      if (state_ == RegistrationState::kSearching) Search();
      break;
    case kIdRegister:
      if (state_ == RegistrationState::kNewStudent) Register();
      break;
    case kIdSkipGrade:
      if (skipArmed_) SkipGrade();
      break;
    case kIdCancel:
      reject();
      break;
    default:
      break;
  }
}

void CDialogKojin::Search() {
  const std::string nameUtf8 = name_->text().toStdString();
  const QDate date = birthDate_->date();
  const bool nameEntered = !nameUtf8.empty();
  // The date field cannot be empty and opens on today's date, so today counts as not entered. A
  // name typed with the date left alone is thus a search by name only.
  const bool dateEntered = date != QDate::currentDate();
  LookupMode mode = LookupMode::kBoth;
  if (!RegistrationLookupMode(nameEntered, dateEntered, mode)) {
    SetInfo(NoInputText());
    name_->setFocus();
    return;
  }
  if (dateEntered && IsFutureBirthDate(PickedDate(birthDate_), Today())) {
    SetInfo(FutureBirthDateSearchText());
    birthDate_->setFocus();
    return;
  }
  // The name names the record book: refused before anything is looked up or written.
  StudentNameCheck name;
  if (nameEntered) {
    name = CheckStudentName(nameUtf8, false);
    if (name.problem != NameProblem::kNone) {
      SetInfo(NameProblemText(name.problem, name.character));
      name_->setFocus();
      return;
    }
  }
  // After a search by one of the two, key_ still holds a value for the other: no name, or today's
  // date. The mode passed along with it tells which of them were entered.
  key_.name = name.cp932;
  key_.birthDate = DateText(date);
  key_.schoolNumber = SchoolNumber(context());
  key_.schoolName = SchoolName(context());

  // Without a store both counts stay 0, and the decision is made as if nothing had been found.
  int entryCount = 0;
  int indexCount = 0;
  RosterEntry entryFirst;
  RosterEntry indexFirst;
  if (RecordStore* store = context().store) {
    store->FindEntries(key_, mode, entryCount, entryFirst);
    store->FindIndexEntries(key_, mode, indexCount, indexFirst);
  }
  // The entry list and the index are judged together; the counts show whether a match is the only
  // one.
  const SearchDecision d =
      DecideRegistrationSearch(mode, entryCount, entryFirst, indexCount, indexFirst);
  found_ = d.found;
  switch (d.step) {
    case SearchStep::kRefused:
      SetInfo(d.text);
      if (d.focusDate) {
        birthDate_->setFocus();
      } else {
        name_->setFocus();
      }
      break;
    case SearchStep::kSkipSetUp:
      // Only the half that was not entered is filled in from the match, so that the screen shows
      // the student's full name and birth date. A stored date that cannot be parsed leaves the
      // date field as it is.
      if (mode == LookupMode::kBirthDate) {
        name_->setText(ToScreenText(found_.name));
      } else if (mode == LookupMode::kName) {
        CalendarDate born;
        if (ParseDate(found_.birthDate, born))
          birthDate_->setDate(QDate(born.year, born.month, born.day));
      }
      SetUpSkipGrade();
      break;
    case SearchStep::kNewStudent:
      EnterState(RegistrationState::kNewStudent);
      break;
    case SearchStep::kAsk:
      if (AskStationOkCancel(this, ToScreenText(d.text), ToScreenText(d.caption),
                             QMessageBox::Question)) {
        SetUpSkipGrade();
      } else {
        // Declining ends the work of this dialog: Search and Register ask for other states and
        // skipArmed_ is still false, so only cancelling has an effect from here.
        SetStatus(DeclinedStatusText());
        EnterState(RegistrationState::kDeclined);
      }
      break;
  }
}

// Arms the F7 command and prepares the screen from found_, which Search must have set before. The
// status and info texts come last because EnterState would wipe the info text.
void CDialogKojin::SetUpSkipGrade() {
  skipArmed_ = true;
  // The namespace is spelled out because the member function of the same name hides the free one.
  setUp_ = kalvora::SetUpSkipGrade(rows_, found_, kyuOnly_);
  grades_->setCurrentIndex(setUp_.row);
  // SkipGrade measures the teacher's choice against this same challenge grade, kept in setUp_.
  key_.grade = setUp_.challengeGrade;
  EnterState(setUp_.top ? RegistrationState::kTopGrade : RegistrationState::kSkipGrade);
  SetStatus(setUp_.status);
  SetInfo(setUp_.info);
}

std::string CDialogKojin::NowStamp() const {
  // The store's clock is preferred to the station's own. The stamp ends at the minute, so two
  // lines written within one minute carry the same stamp.
  const LocalTime t = context().store ? context().store->Now() : CurrentLocalTime();
  return FormatStamp(t.year, t.month, t.day, t.hour, t.minute);
}

void CDialogKojin::Register() {
  const int row = grades_->currentIndex();
  // currentIndex is -1 when nothing is chosen, and indexing rows_ with it would read outside the
  // vector.
  if (row < 0 || row >= static_cast<int>(rows_.size())) {
    SetInfo(NoGradeChosenText());
    grades_->setFocus();
    return;
  }
  bool saved = false;
  if (RecordStore* store = context().store) {
    const std::string& grade = rows_[row];
    saved = store->AppendEntry(RegistrationEntry(key_.birthDate, key_.name, grade)) == 1;
    // The call stands to the left of the && so that the record book line is tried even when the
    // entry list line failed; saved stays true only when both calls returned 1.
    saved = store->AddResultLine(AddMode::kNew, key_, RegistrationLine(NowStamp(), grade)) == 1 &&
            saved;
  }
  // The teacher sees whether it was saved before the screen goes, as for a skip grade.
  if (saved) {
    ShowMessage(QStringLiteral("登録しました。"), kRegistrationCaption, QMessageBox::Information);
  } else {
    ShowMessage(QStringLiteral("登録できませんでした。\n\nデータの保存先を確認して下さい。"),
                kRegistrationCaption, QMessageBox::Warning);
  }
  accept();
}

void CDialogKojin::SkipGrade() {
  const int row = grades_->currentIndex();
  // A grade that is not allowed keeps the dialog open with the set-up texts restored, so the
  // teacher can pick another row and press F7 again.
  if (!IsSkipGradeAllowed(rows_, row, setUp_.challengeGrade)) {
    SetStatus(setUp_.status);
    SetInfo(setUp_.info);
    ShowMessage(ToScreenText(SkipChangeRequestText(setUp_.challengeGrade, kyuOnly_)),
                QStringLiteral("★飛び級指定の変更要求★"), QMessageBox::Warning);
    return;
  }
  // The student as stored: the book is found by the bytes the search found.
  CandidateRecord student = key_;
  student.name = found_.name;
  student.birthDate = found_.birthDate;
  const ResultRecord line = SkipGradeLine(NowStamp(), rows_[row]);
  RecordStore* store = context().store;
  if (!store || store->AddResultLine(AddMode::kAppend, student, line) != 1) {
    // No record book to write to: saying "set" would be untrue.
    ShowMessage(QStringLiteral("個人成績記録簿がないため、飛び級を設定できませんでした。"),
                kSkipGradeCaption, QMessageBox::Critical);
    return;
  }
  // The book takes no second line of the same minute: only our own line there means "set".
  FieldList stored;
  store->FindResultLine(student, line.dateTime, stored);
  // The whole line is compared, not just the stamp: a line of the same minute with another grade
  // counts as taken, and the dialog stays open for another try.
  if (ResultRecord::FromFields(stored).ToLine() != line.ToLine()) {
    ShowMessage(ToScreenText(SkipGradeStampTakenText(line.dateTime)), kSkipGradeCaption,
                QMessageBox::Warning);
    return;
  }
  ShowMessage(QStringLiteral("飛び級は設定されました。"), kSkipGradeCaption,
              QMessageBox::Information);
  accept();
}

}  // namespace kalvora
