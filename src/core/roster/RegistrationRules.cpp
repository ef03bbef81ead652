/*
 * Turns the inputs of the registration dialog into decisions and CP932 texts, keeping no state
 * between calls. Which fields were entered gives the lookup mode, and the match counts then lead
 * to a refusal, a new student, a question or a skip set-up. SetUpSkipGrade turns the found entry
 * into a row and a challenge grade, which IsSkipGradeAllowed later looks up again by its text.
 * Grade rows run highest first, so a smaller index is a higher grade and the row arithmetic
 * depends on that order.
 */
#include "core/roster/RegistrationRules.h"

#include <algorithm>

#include "core/screens/SkipGradeChoice.h"
#include "core/store/StoreTexts.h"
#include "core/text/Cp932.h"
#include "core/text/Format.h"

namespace kalvora {
namespace {

// Compared with a length in CP932 bytes: even "１級" takes 4, so a setting that holds a real grade
// is never treated as short.
constexpr size_t kShortDefaultGrade = 3;

std::string Text(const char* utf8) {
  return Utf8ToCp932(utf8);
}

// The step is left at its default, kRefused, and found stays empty, so callers must not read a
// student from a refusal.
SearchDecision Refusal(const char* utf8, bool focusDate) {
  SearchDecision d;
  d.text = Text(utf8);
  d.focusDate = focusDate;
  return d;
}

}  // namespace

// The braces fill RegistrationControls by position, so reordering its members would silently
// change what the states show.
RegistrationControls ControlsOf(RegistrationState state) {
  switch (state) {
    case RegistrationState::kSearching:
      return {true, true, false, false, false, false};
    case RegistrationState::kNewStudent:
      return {false, false, true, true, true, false};
    case RegistrationState::kSkipGrade:
      return {false, false, true, false, false, true};
    case RegistrationState::kTopGrade:
    case RegistrationState::kDeclined:
      break;
  }
  return {false, false, false, false, false, false};
}

std::vector<std::string> RegistrationGradeRows(bool kyuOnly) {
  return SkipGradeRows(kyuOnly);
}

// An empty text matches row 0 of a non-empty list. The closing "級" matters in a search: "１級" does
// not match "１０級", because the second character already differs.
int GradeRowStartingWith(const std::vector<std::string>& rows, const std::string& text) {
  auto begins = [&text](const std::string& row) { return row.compare(0, text.size(), text) == 0; };
  auto it = std::find_if(rows.begin(), rows.end(), begins);
  return it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
}

int DefaultGradeRow(const std::vector<std::string>& rows, const std::string& defaultGrade) {
  if (defaultGrade.size() <= kShortDefaultGrade) return rows.empty() ? -1 : 0;
  return GradeRowStartingWith(rows, defaultGrade);
}

// When nothing was entered, mode keeps its old value, so it may be used only after a true result.
bool RegistrationLookupMode(bool nameEntered, bool dateEntered, LookupMode& mode) {
  if (!nameEntered && !dateEntered) return false;
  mode =
      !nameEntered ? LookupMode::kBirthDate : (dateEntered ? LookupMode::kBoth : LookupMode::kName);
  return true;
}

// Matches are counted per source, so one in the entry list and one in the index still count as a
// single student. With only a name or only a date the search must be unambiguous; with both, a
// match in either source leads to the question and several matches are not refused.
SearchDecision DecideRegistrationSearch(LookupMode mode, int entryCount,
                                        const RosterEntry& entryFirst, int indexCount,
                                        const RosterEntry& indexFirst) {
  // With no match in the index this is entryFirst as passed in, even when the entry list has none
  // either; found therefore means nothing for kNewStudent.
  const RosterEntry& found = indexCount > 0 ? indexFirst : entryFirst;
  const bool nobody = entryCount == 0 && indexCount == 0;
  const bool several = entryCount > 1 || indexCount > 1;
  SearchDecision d;
  switch (mode) {
    case LookupMode::kBirthDate:
      if (nobody)
        return Refusal(
            "対象者がいません！\n\n飛び級登録はできません。\n\n"
            "生年月日を確認して[検索(F4)]ボタンを押して下さい。",
            true);
      if (several)
        return Refusal(
            "対象者が複数います！\n\n飛び級登録はできません。\n\n"
            "氏名も入力して[検索(F4)]ボタンを押して下さい。",
            true);
      d.step = SearchStep::kSkipSetUp;
      break;
    case LookupMode::kName:
      if (nobody)
        return Refusal(
            "対象者がいません！\n\n飛び級登録はできません。\n\n"
            "氏名入力を確認して[検索(F4)]ボタンを押して下さい。",
            false);
      if (several)
        return Refusal(
            "対象者が複数います！\n\n飛び級登録はできません。\n\n"
            "生年月日も設定して[検索(F4)]ボタンを押して下さい。",
            false);
      d.step = SearchStep::kSkipSetUp;
      break;
    case LookupMode::kBoth:
      if (nobody) {
        d.step = SearchStep::kNewStudent;
        break;
      }
      d.step = SearchStep::kAsk;
      // The wording goes by the entry list first, whereas found prefers the index; with a match in
      // both, the question speaks of the entry list but the index's entry is returned.
      if (entryCount > 0) {
        d.text = Text(
            "氏名と生年月日が同一の生徒が既に検定名簿に登録されています。\n\n"
            "飛び級設定を行いますか？");
        d.caption = Text("★検定名簿の飛び級設定★");
      } else {
        d.text = Text(
            "氏名と生年月日が同一の生徒が既に個人成績記録簿に登録されています。\n\n"
            "飛び級設定を行いますか？");
        d.caption = Text("★個人成績記録簿の飛び級設定★");
      }
      break;
  }
  d.found = found;
  return d;
}

SkipSetUp SetUpSkipGrade(const std::vector<std::string>& rows, const RosterEntry& found,
                         bool kyuOnly) {
  SkipSetUp s;
  // A grade the list does not offer (a dan grade in kyu-only mode) is above it.
  int row = std::max(GradeRowStartingWith(rows, found.grade), 0);
  // A passed grade means the student now challenges the next one up. In the kyu-only list a pass
  // at "３級" (row 2) gives row 1, "２級"; a pass at "１級" stays at row 0 and counts as top.
  if (found.mark == store_text::kPass) row = std::max(row - 1, 0);
  s.row = row;
  // The row is already clamped to 0 or more, so only an empty list needs the guard; it gives an
  // empty challenge grade and top set.
  s.challengeGrade = rows.empty() ? std::string() : rows[row];
  s.top = row == 0;
  if (s.top) {
    s.status = TopGradeStatusText(kyuOnly);
    s.info = TopGradeInfoText();
  } else {
    s.status = SkipStatusText(s.challengeGrade);
    s.info = SkipInfoText(kyuOnly);
  }
  return s;
}

std::string SkipStatusText(const std::string& challengeGrade) {
  // The format is converted before the grade goes in, because the grade is already CP932. The
  // second byte of a CP932 character is 0x40 or higher, so none can be mistaken for '%'.
  return StringPrintf(Text("\n指定した生徒は%sに挑戦中です。").c_str(), challengeGrade.c_str());
}

std::string SkipInfoText(bool kyuOnly) {
  return kyuOnly ? Text("飛び級指定級は挑戦中よりも上の級を指定して下さい。")
                 : Text("飛び級指定段級は挑戦中よりも上の段級を指定して下さい。");
}

// With the challenge grade at row 5, rows 0 to 4 are allowed. A grade missing from the list gives
// -1, which refuses every selection, as does a selectedRow of -1.
bool IsSkipGradeAllowed(const std::vector<std::string>& rows, int selectedRow,
                        const std::string& challengeGrade) {
  auto it = std::find(rows.begin(), rows.end(), challengeGrade);
  const int current = it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
  return selectedRow >= 0 && selectedRow < current;
}

std::string SkipChangeRequestText(const std::string& challengeGrade, bool kyuOnly) {
  const char* format =
      kyuOnly ? "指定した生徒は%sに挑戦中です。\n\n挑戦中よりも上の級を指定して下さい。"
              : "指定した生徒は%sに挑戦中です。\n\n挑戦中よりも上の段級を指定して下さい。";
  return StringPrintf(Text(format).c_str(), challengeGrade.c_str());
}

std::string SkipGradeStampTakenText(const std::string& stamp) {
  return StringPrintf(Text("個人成績記録簿には同じ日時（%s）の記録が既にあるため、"
                           "飛び級を設定できませんでした。\n\n"
                           "1分ほど待ってから、もう一度[飛び級登録(F7)]ボタンを押して下さい。")
                          .c_str(),
                      stamp.c_str());
}

std::string OpeningStatusText() {
  return Text(
      "名簿登録は氏名と生年月日の両方を入力後[検索(F4)]ボタン\n\n"
      "飛び級は氏名か生年月日又は両方を入力し[検索(F4)]ボタン");
}

std::string OpeningInfoText() {
  return Text(
      "\n\n受験登録又は飛び級登録を行います。\n\n受験登録は未登録の生徒が対象になります。\n\n"
      "飛び級登録は既に受験登録済みの生徒が対象になります。");
}

std::string NoInputText() {
  return Text(
      "氏名に入力がありません！誕生日が本日のままです。\n\n"
      "氏名を入力し生年月日を確認して[検索(F4)]ボタンを押して下さい。");
}

std::string TopGradeStatusText(bool kyuOnly) {
  return kyuOnly ? Text("指定した生徒は１級又は１級挑戦中です。\n\n飛び級処理は出来ません。")
                 : Text("指定した生徒は十段又は十段挑戦中です。\n\n飛び級処理は出来ません。");
}

std::string TopGradeInfoText() {
  return Text("[ｷｬﾝｾﾙ(Esc)]ボタンを押して下さい。");
}

std::string DeclinedStatusText() {
  return store_text::kFullWidthBlank;
}

std::string NoGradeChosenText() {
  return Text(
      "検定を開始する級(又は段)を選んでから[検定名簿使用の検定で登録(F5)]ボタンを押して下さい。");
}

// The mark starts blank rather than as a pass, so SetUpSkipGrade takes the starting grade itself
// as the one being challenged.
RosterEntry RegistrationEntry(const std::string& birthDate, const std::string& name,
                              const std::string& grade) {
  RosterEntry e;
  e.birthDate = birthDate;
  e.name = name;
  e.grade = grade;
  e.mark = store_text::kBlank;
  return e;
}

ResultRecord RegistrationLine(const std::string& stamp, const std::string& grade) {
  return {stamp, grade, store_text::kRegistrationScore, store_text::kFullWidthBlank,
          store_text::kFullWidthBlank};
}

// Differs from RegistrationLine only in the third value, so that value alone tells the two kinds
// of line apart.
ResultRecord SkipGradeLine(const std::string& stamp, const std::string& grade) {
  return {stamp, grade, store_text::kSkipGradeScore, store_text::kFullWidthBlank,
          store_text::kFullWidthBlank};
}

}  // namespace kalvora
