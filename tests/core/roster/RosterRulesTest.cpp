/*
 * Pins down the rules of the student roster: which names and birth dates are accepted, what a
 * registration search leads to, which grades may be skipped to, and how the roster is merged,
 * sorted and edited. Most tests call rule functions directly over tables of cases. The
 * RenameStudentTest fixture instead works on files in a test station and compares them byte for
 * byte before and after. Names and grades are CP932 inside the rules while the literals here are
 * UTF-8, so Sj or Utf8ToCp932 stands wherever bytes are expected. CheckStudentName and
 * PlanRosterUpdate are the exceptions that take the typed name as UTF-8.
 */
#include <gtest/gtest.h>

#include "core/roster/BirthDateRule.h"
#include "core/roster/RegistrationRules.h"
#include "core/roster/RosterTable.h"
#include "core/roster/StudentName.h"
#include "core/store/StoreTestSupport.h"
#include "core/store/StoreTexts.h"

namespace kalvora {
namespace {

using test::Sj;

// 纊 with its NEC-selected IBM code ED40; a round trip through Unicode gives FA5C.
const std::string kNecName = "\xED\x40" + Utf8ToCp932("田 一郎");
// Differs from kNecName in its first two bytes alone, so a plain == calls them different although
// both show the same text.
const std::string kIbmName = "\xFA\x5C" + Utf8ToCp932("田 一郎");

// The date and name are stored as given, so callers pass the name in CP932 already, while grade
// and mark are converted here. The default mark is one half-width space, the blank that
// RegistrationEntry also writes.
RosterEntry Entry(const std::string& date, const std::string& name, const char* gradeUtf8,
                  const char* markUtf8 = " ") {
  RosterEntry e;
  e.birthDate = date;
  e.name = name;
  e.grade = Sj(gradeUtf8);
  e.mark = Sj(markUtf8);
  return e;
}

TEST(StudentNameTest, RefusesWhatCannotBeStoredAndKeepsTheRest) {
  struct Case {
    const char* utf8;
    // With cut set, a name over the limit is shortened and accepted instead of refused as
    // kTooLong. The 17 kana below are 34 bytes, two over the 32 allowed.
    bool cut;
    NameProblem problem;
  } cases[] = {
      {"山田 花子", false, NameProblem::kNone},
      {"ソ表能", false, NameProblem::kNone},  // second bytes 0x5C are not "\"
      {"", false, NameProblem::kEmpty},
      {"山田\t花子", false, NameProblem::kForbiddenCharacter},
      {"a\\b", false, NameProblem::kForbiddenCharacter},
      {"a/b", false, NameProblem::kForbiddenCharacter},
      {"a:b", false, NameProblem::kForbiddenCharacter},
      {"a*b", false, NameProblem::kForbiddenCharacter},
      {"a?b", false, NameProblem::kForbiddenCharacter},
      {"a\"b", false, NameProblem::kForbiddenCharacter},
      {"a<b", false, NameProblem::kForbiddenCharacter},
      {"a>b", false, NameProblem::kForbiddenCharacter},
      {"a|b", false, NameProblem::kForbiddenCharacter},
      {"山田\n花子", false, NameProblem::kForbiddenCharacter},
      {"山田😀", false, NameProblem::kNotCp932},
      {"김민준", false, NameProblem::kNotCp932},
      {"あいうえおかきくけこさしすせそた", false, NameProblem::kNone},  // 32 bytes
      {"あいうえおかきくけこさしすせそたち", false, NameProblem::kTooLong},
      {"あいうえおかきくけこさしすせそたち", true, NameProblem::kNone},
  };
  for (const Case& c : cases) {
    StudentNameCheck check = CheckStudentName(c.utf8, c.cut);
    EXPECT_EQ(check.problem, c.problem) << c.utf8;
    if (c.problem == NameProblem::kNone) {
      // The limit counts CP932 bytes, not characters: 16 kana fill it exactly.
      EXPECT_LE(check.cp932.size(), 32u) << c.utf8;
      // A typed '?' is refused, so one in an accepted name could only be a substitute for a
      // character that CP932 lacks, and the student's name would be lost.
      EXPECT_EQ(check.cp932.find('?'), std::string::npos) << c.utf8;
    } else {
      // A refused name must come back without bytes, so a caller that overlooks the problem has no
      // half-checked name to store.
      EXPECT_TRUE(check.cp932.empty()) << c.utf8;
      EXPECT_FALSE(NameProblemText(c.problem).empty());
    }
  }
  EXPECT_EQ(CheckStudentName("あいうえおかきくけこさしすせそたち", true).cp932,
            Sj("あいうえおかきくけこさしすせそた"));
  // 3 letters and 16 kana make 3 + 32 = 35 bytes. The 15th kana would take bytes 32 and 33, so the
  // cut falls back to 3 + 14 × 2 = 31.
  EXPECT_EQ(CheckStudentName("abcあいうえおかきくけこさしすせそた", true).cp932,
            Sj("abcあいうえおかきくけこさしすせ"));  // 35 bytes cut to 31, not split
}

TEST(StudentNameTest, TwoCodesOfOneCharacterAreTheSameName) {
  EXPECT_NE(kNecName, kIbmName);
  // Sameness is decided on the canonical form, not on the stored bytes. A name that has passed
  // through Unicode must still find the student it came from.
  EXPECT_TRUE(SameCp932Text(kNecName, kIbmName));
  EXPECT_EQ(CanonicalCp932(kNecName), CanonicalCp932(kIbmName));
  EXPECT_FALSE(SameCp932Text(kNecName, Sj("紀田 一郎")));
  // The lookup has to use the same comparison: the entry holds ED40 and the key FA5C, and a byte
  // comparison would miss the student.
  EXPECT_TRUE(MatchesKey(Entry("2010. 1. 1", kNecName, "１０級"), {"2010. 1. 1", kIbmName},
                         LookupMode::kBoth));
}

// Today itself is still a valid birth date. The cases also show that year, month and day are
// weighed in that order: 2024.8.31 is past although 31 is greater than 1, and 2024.10.1 is future
// although its day equals today's.
TEST(BirthDateRuleTest, ADayAfterTodayCannotBeABirthDate) {
  const CalendarDate today{2024, 9, 1};
  struct Case {
    CalendarDate born;
    bool future;
  } cases[] = {
      {{2024, 9, 1}, false}, {{2024, 8, 31}, false}, {{2010, 4, 1}, false},
      {{2024, 9, 2}, true},  {{2024, 10, 1}, true},  {{2030, 1, 1}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsFutureBirthDate(c.born, today), c.future)
        << c.born.year << "." << c.born.month << "." << c.born.day;
  }
}

// The full list runs from the highest grade down: ten dan rows, then twenty kyu rows. An n-kyu
// grade is therefore at row 9 + n, so １０級 is at 19 and ２０級 at 29. The kyu-only list is the same
// without the first ten rows.
TEST(RegistrationRulesTest, GradeListAndDefaultGrade) {
  const auto all = RegistrationGradeRows(false);
  const auto kyu = RegistrationGradeRows(true);
  ASSERT_EQ(all.size(), 30u);
  ASSERT_EQ(kyu.size(), 20u);
  EXPECT_EQ(all.front(), Sj("十段"));
  EXPECT_EQ(all[10], Sj("１級"));
  EXPECT_EQ(all.back(), Sj("２０級"));
  EXPECT_EQ(kyu.front(), Sj("１級"));
  EXPECT_EQ(DefaultGradeRow(all, Sj("２０級")), 29);
  EXPECT_EQ(DefaultGradeRow(all, Sj("１０級")), 19);
  EXPECT_EQ(DefaultGradeRow(all, Sj("１級")), 10);
  EXPECT_EQ(DefaultGradeRow(all, Sj("級")), 0);  // 2 bytes: the highest grade
  EXPECT_EQ(DefaultGradeRow(all, ""), 0);
  // A full-length grade that is not in the list gives -1 rather than row 0, so the result has to
  // be checked before it is used as an index.
  EXPECT_EQ(DefaultGradeRow(all, Sj("百段")), -1);
}

// Stands in for the two sources of a search: a is the match from the entry list and b the match
// from the index. Their grades differ so that the later checks can tell which one was taken.
TEST(RegistrationRulesTest, SearchOutcomes) {
  const RosterEntry a = Entry("2010. 1. 1", Sj("山田 花子"), "１０級");
  const RosterEntry b = Entry("2010. 1. 1", Sj("山田 花子"), "９級", "合格");
  struct Case {
    LookupMode mode;
    // Number of matches in the entry list and in the index. A search by one field goes on to the
    // skip set-up when there is a match and neither count is above one; with 1 and 2 it is refused
    // as ambiguous.
    int e, i;
    SearchStep step;
    const char* text;
    // True for the refused birth date searches, whose message sends the user back to the date. A
    // refused name search leaves it false.
    bool focusDate;
  } cases[] = {
      {LookupMode::kBirthDate, 0, 0, SearchStep::kRefused,
       "対象者がいません！\n\n飛び級登録はできません。\n\n生年月日を確認して[検索(F4)]"
       "ボタンを押して下さい。",
       true},
      {LookupMode::kBirthDate, 2, 0, SearchStep::kRefused,
       "対象者が複数います！\n\n飛び級登録はできません。\n\n氏名も入力して[検索(F4)]"
       "ボタンを押して下さい。",
       true},
      {LookupMode::kBirthDate, 1, 2, SearchStep::kRefused,
       "対象者が複数います！\n\n飛び級登録はできません。\n\n氏名も入力して[検索(F4)]"
       "ボタンを押して下さい。",
       true},
      {LookupMode::kName, 0, 0, SearchStep::kRefused,
       "対象者がいません！\n\n飛び級登録はできません。\n\n氏名入力を確認して[検索(F4)]"
       "ボタンを押して下さい。",
       false},
      {LookupMode::kName, 2, 1, SearchStep::kRefused,
       "対象者が複数います！\n\n飛び級登録はできません。\n\n生年月日も設定して[検索(F4)]"
       "ボタンを押して下さい。",
       false},
      {LookupMode::kName, 1, 0, SearchStep::kSkipSetUp, "", false},
      {LookupMode::kBirthDate, 0, 1, SearchStep::kSkipSetUp, "", false},
      {LookupMode::kBoth, 0, 0, SearchStep::kNewStudent, "", false},
      {LookupMode::kBoth, 2, 0, SearchStep::kAsk,
       "氏名と生年月日が同一の生徒が既に検定名簿に登録されています。\n\n飛び級設定を行いますか？",
       false},
      {LookupMode::kBoth, 0, 3, SearchStep::kAsk,
       "氏名と生年月日が同一の生徒が既に個人成績記録簿に登録されています。\n\n飛び級設定を行います"
       "か？",
       false},
  };
  for (const Case& c : cases) {
    SearchDecision d = DecideRegistrationSearch(c.mode, c.e, a, c.i, b);
    EXPECT_EQ(d.step, c.step) << c.text;
    // Steps without a message are compared too: they must return an empty text, not a leftover
    // one.
    EXPECT_EQ(d.text, Sj(c.text));
    EXPECT_EQ(d.focusDate, c.focusDate) << c.text;
  }
  // When both name and date match, the caption names the source of the match: the entry list for
  // counts 1 and 0, the record books for 0 and 1.
  EXPECT_EQ(DecideRegistrationSearch(LookupMode::kBoth, 1, a, 0, b).caption,
            Sj("★検定名簿の飛び級設定★"));
  EXPECT_EQ(DecideRegistrationSearch(LookupMode::kBoth, 0, a, 1, b).caption,
            Sj("★個人成績記録簿の飛び級設定★"));
  // The index's first match wins over the entry list's.
  EXPECT_EQ(DecideRegistrationSearch(LookupMode::kName, 1, a, 1, b).found.grade, Sj("９級"));
  EXPECT_EQ(DecideRegistrationSearch(LookupMode::kName, 1, a, 0, b).found.grade, Sj("１０級"));
  LookupMode mode{};
  // The flags are name first, then birth date. With neither given there is nothing to search by,
  // so the call returns false and mode is not to be used.
  EXPECT_FALSE(RegistrationLookupMode(false, false, mode));
  ASSERT_TRUE(RegistrationLookupMode(false, true, mode));
  EXPECT_EQ(mode, LookupMode::kBirthDate);
  ASSERT_TRUE(RegistrationLookupMode(true, false, mode));
  EXPECT_EQ(mode, LookupMode::kName);
  ASSERT_TRUE(RegistrationLookupMode(true, true, mode));
  EXPECT_EQ(mode, LookupMode::kBoth);
}

// The grade being challenged follows from the mark. A blank mark, half-width or full-width, means
// the entry's own grade, and 合格 means one row higher, so １０級 passed gives ９級. At the head of the
// list there is no higher row, so 十段 passed stays 十段.
TEST(RegistrationRulesTest, SkipGradeSetUpAndChoice) {
  const auto all = RegistrationGradeRows(false);
  const auto kyu = RegistrationGradeRows(true);
  struct Case {
    bool kyuOnly;
    const char* grade;
    const char* mark;
    const char* challenge;
    // Set when the challenged grade is row 0 of the list, which leaves nothing to skip to. 九段
    // passed already counts, because the challenge is then 十段.
    bool top;
  } cases[] = {
      {false, "１０級", " ", "１０級", false}, {false, "１０級", "合格", "９級", false},
      {false, "十段", "合格", "十段", true},   {false, "九段", "合格", "十段", true},
      {true, "１級", "　", "１級", true},      {true, "２級", "合格", "１級", true},
      {true, "初段", "　", "１級", true},  // above what the kyu-only list offers
  };
  for (const Case& c : cases) {
    const auto& rows = c.kyuOnly ? kyu : all;
    // The rows and the kyu-only flag must describe the same list, as the row returned is an index
    // into it.
    SkipSetUp s = SetUpSkipGrade(rows, Entry("2010. 1. 1", Sj("a"), c.grade, c.mark), c.kyuOnly);
    EXPECT_EQ(s.challengeGrade, Sj(c.challenge)) << c.grade;
    EXPECT_EQ(s.top, c.top) << c.grade;
    // Row and grade must agree, since the row selects in the list what the grade says in the text.
    EXPECT_EQ(rows[s.row], s.challengeGrade);
  }
  SkipSetUp top = SetUpSkipGrade(all, Entry("2010. 1. 1", Sj("a"), "十段", "合格"), false);
  EXPECT_EQ(top.status, Sj("指定した生徒は十段又は十段挑戦中です。\n\n飛び級処理は出来ません。"));
  EXPECT_EQ(top.info, Sj("[ｷｬﾝｾﾙ(Esc)]ボタンを押して下さい。"));
  SkipSetUp kyuTop = SetUpSkipGrade(kyu, Entry("2010. 1. 1", Sj("a"), "１級", " "), true);
  EXPECT_EQ(kyuTop.status,
            Sj("指定した生徒は１級又は１級挑戦中です。\n\n飛び級処理は出来ません。"));
  // Below the top the status begins with a line break, which the two top texts do not have.
  SkipSetUp mid = SetUpSkipGrade(all, Entry("2010. 1. 1", Sj("a"), "５級", " "), false);
  EXPECT_EQ(mid.status, Sj("\n指定した生徒は５級に挑戦中です。"));
  EXPECT_EQ(mid.info, Sj("飛び級指定段級は挑戦中よりも上の段級を指定して下さい。"));
  EXPECT_EQ(SkipInfoText(true), Sj("飛び級指定級は挑戦中よりも上の級を指定して下さい。"));

  // Row 9 + 5 = 14. A skip must go strictly upwards, which is a smaller row: 13 (４級) is allowed,
  // 14 and 15 are not.
  const int five = GradeRowStartingWith(all, Sj("５級"));
  EXPECT_TRUE(IsSkipGradeAllowed(all, five - 1, Sj("５級")));
  EXPECT_FALSE(IsSkipGradeAllowed(all, five, Sj("５級")));
  EXPECT_FALSE(IsSkipGradeAllowed(all, five + 1, Sj("５級")));
  // From the highest grade even row 0 is refused, because it is the current grade itself.
  EXPECT_FALSE(IsSkipGradeAllowed(all, 0, Sj("十段")));
  // The flag changes 段級 to 級 in the wording, as a kyu-only list has no dan grades to point at.
  EXPECT_EQ(SkipChangeRequestText(Sj("５級"), false),
            Sj("指定した生徒は５級に挑戦中です。\n\n挑戦中よりも上の段級を指定して下さい。"));
  EXPECT_EQ(SkipChangeRequestText(Sj("５級"), true),
            Sj("指定した生徒は５級に挑戦中です。\n\n挑戦中よりも上の級を指定して下さい。"));
}

// Fixes separators, blanks and line ends of the lines that go to disk. The entry line ends in a
// half-width blank, while the result lines end in two full-width blanks; mixing them up would look
// right on screen but change the bytes.
TEST(RegistrationRulesTest, WrittenLinesAreByteExact) {
  EXPECT_EQ(RegistrationEntry("2010. 4. 1", Sj("山田 花子"), Sj("２０級")).ToLine(),
            Sj("2010. 4. 1\t山田 花子\t２０級\t \r\n"));
  EXPECT_EQ(RegistrationLine("2024. 9. 1 11:20", Sj("２０級")).ToLine(),
            Sj("2024. 9. 1 11:20\t２０級\tCR0\t　\t　\r\n"));
  // Differs from a registration line in the third field alone, JP0 instead of CR0.
  EXPECT_EQ(SkipGradeLine("2024. 9. 1 11:20", Sj("５級")).ToLine(),
            Sj("2024. 9. 1 11:20\t５級\tJP0\t　\t　\r\n"));
}

TEST(RegistrationRulesTest, ControlsOfEachState) {
  // Compares flag by flag. A flag added to RegistrationControls has to be added here as well, or a
  // wrong value in it would go unnoticed. The brace lists below fill the flags in the order of
  // their declaration.
  auto same = [](RegistrationControls a, RegistrationControls b) {
    return a.searchButton == b.searchButton && a.nameAndDate == b.nameAndDate &&
           a.gradeList == b.gradeList && a.gradeLabel == b.gradeLabel &&
           a.registerButton == b.registerButton && a.skipButton == b.skipButton;
  };
  EXPECT_TRUE(
      same(ControlsOf(RegistrationState::kSearching), {true, true, false, false, false, false}));
  EXPECT_TRUE(
      same(ControlsOf(RegistrationState::kNewStudent), {false, false, true, true, true, false}));
  EXPECT_TRUE(
      same(ControlsOf(RegistrationState::kSkipGrade), {false, false, true, false, false, true}));
  EXPECT_TRUE(
      same(ControlsOf(RegistrationState::kTopGrade), {false, false, false, false, false, false}));
  EXPECT_TRUE(
      same(ControlsOf(RegistrationState::kDeclined), {false, false, false, false, false, false}));
}

// Rows follow the books first, then the entries that no book matched. A student in both gets a
// blank mark and the entry's grade, one with a book alone gets 情報 and ２０級, and one with an entry
// alone gets 名簿.
TEST(RosterTableTest, MergeMarksStudentsFoundInOnlyOneSource) {
  std::vector<RecordBookFile> books = {
      {"", Sj("山田 花子"), "2010. 1. 1"},
      {"", Sj("本だけ"), "2011. 2. 2"},
      {"", kIbmName, "2012. 3. 3"},  // the book name a round trip gives
  };
  std::vector<RosterEntry> entries = {
      Entry("2010. 1. 1", Sj("山田 花子"), "１０級"),
      Entry("2013. 4. 4", Sj("名簿だけ"), "５級"),
      Entry("2012. 3. 3", kNecName, "３級"),
  };
  std::vector<int> progress;
  // Three books and three entries make six steps, reported as whole percentages rounded down: 1 ×
  // 100 / 6 = 16, and the last is 100.
  std::vector<RosterRow> rows = BuildRoster(books, entries, [&](int p) { progress.push_back(p); });
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].mark, " ");
  EXPECT_EQ(rows[0].grade, Sj("１０級"));
  EXPECT_EQ(rows[1].mark, Sj("情報"));
  EXPECT_EQ(rows[1].grade, Sj("２０級"));
  // The book holds FA5C and the entry ED40. Compared by bytes they would become two rows, one
  // marked 情報 and one 名簿.
  EXPECT_EQ(rows[2].mark, " ");
  EXPECT_EQ(rows[2].name, kNecName);  // the entry list's bytes
  EXPECT_EQ(rows[3].mark, Sj("名簿"));
  EXPECT_EQ(rows[3].name, Sj("名簿だけ"));
  EXPECT_EQ(progress, (std::vector<int>{16, 33, 50, 66, 83, 100}));
}

TEST(RosterTableTest, SortsByBytesAndTheDirectionAlternates) {
  std::vector<RosterRow> rows = {
      {"2010. 1. 1", Sj("b"), "", Sj("名簿")},
      {"2009. 1. 1", Sj("a"), "", " "},
      {"2011. 1. 1", Sj("c"), "", Sj("情報")},
  };
  std::vector<ListedRosterRow> listed = ListRoster(rows);
  // The number is text padded with blanks to seven places, so that byte order is also numeric
  // order.
  EXPECT_EQ(listed[0].number, "      1");
  int clicks = 0;
  // The call advances the counter it is given, so asking twice for one click would turn the
  // direction round twice.
  EXPECT_TRUE(NextSortAscending(clicks));
  SortRoster(listed, kRosterMark, true);
  // " " < "情報" (8F EE) < "名簿" (96 BC)
  EXPECT_EQ(listed[0].row.mark, " ");
  EXPECT_EQ(listed[1].row.mark, Sj("情報"));
  EXPECT_EQ(listed[2].row.mark, Sj("名簿"));
  // The number belongs to the row and moves with it: the row listed first is now last and still
  // says 1.
  EXPECT_EQ(listed[2].number, "      1");
  EXPECT_FALSE(NextSortAscending(clicks));
  SortRoster(listed, kRosterMark, false);
  EXPECT_EQ(listed[0].row.mark, Sj("名簿"));
  // The direction hangs on the counter alone. It goes on alternating when another column is sorted
  // next.
  EXPECT_TRUE(NextSortAscending(clicks));
  SortRoster(listed, kRosterBirthDate, true);
  EXPECT_EQ(listed[0].row.birthDate, "2009. 1. 1");
}

// A comma is refused anywhere in the name, but =, +, - and @ just as the first character. The
// refusal carries the character found, because the message has to quote it and offer its
// full-width form.
TEST(StudentNameTest, RefusesWhatBreaksASpreadsheetRowAndNamesTheCharacter) {
  const std::string comma = "氏名に半角の「,」は使えません！\n\n全角の「，」などに直して下さい。";
  auto first = [](const char* half, const char* full) {
    return std::string("氏名の最初に半角の「") + half + "」は使えません！\n\n全角の「" + full +
           "」などに直して下さい。";
  };
  struct Case {
    const char* utf8;
    char character;  // 0: accepted
    std::string text;
  } cases[] = {
      {",田中", ',', comma},
      {"田中,太郎", ',', comma},
      {"Smith, John", ',', comma},
      {"田中,", ',', comma},
      {"=2+3", '=', first("=", "＝")},
      {"+田中", '+', first("+", "＋")},
      {"-田中", '-', first("-", "－")},
      {"@田中", '@', first("@", "＠")},
      {"=a,b", '=', first("=", "＝")},  // the first character is told first
      {"田中=太郎", 0, ""},               // only a first = runs as a formula
      {"田中-太郎", 0, ""},
      {"a+b@c", 0, ""},
      {"田中，太郎", 0, ""},  // full-width forms are plain text
      {"＝２＋３", 0, ""},
      {"＋田中", 0, ""},
      {"－田中", 0, ""},
      {"＠田中", 0, ""},
      {" =1", 0, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SpreadsheetBreakingCharacter(c.utf8), c.character) << c.utf8;
    // The same answer is needed for UTF-8 and for CP932 bytes. Comma and quote lie below 0x40,
    // where no second byte of a CP932 character falls, so a byte search cannot hit half a
    // character; '@' is 0x40 but counts at the start alone.
    EXPECT_EQ(SpreadsheetBreakingCharacter(Sj(c.utf8)), c.character) << c.utf8;
    const StudentNameCheck check = CheckStudentName(c.utf8, false);
    EXPECT_EQ(check.character, c.character) << c.utf8;
    if (c.character == 0) {
      EXPECT_EQ(check.problem, NameProblem::kNone) << c.utf8;
      EXPECT_EQ(check.cp932, Sj(c.utf8));
    } else {
      EXPECT_EQ(check.problem, NameProblem::kSpreadsheetCharacter) << c.utf8;
      EXPECT_EQ(NameProblemText(check.problem, check.character), Sj(c.text)) << c.utf8;
    }
  }
  // A quote is one of the characters a file name cannot hold: that message lists it.
  EXPECT_EQ(SpreadsheetBreakingCharacter("a\"b"), '"');
  // The file name rule therefore has to win over the spreadsheet rule when a character breaks
  // both.
  EXPECT_EQ(CheckStudentName("a\"b", false).problem, NameProblem::kForbiddenCharacter);
  // Roster editing refuses them the same way, telling the character.
  const std::vector<RosterRow> rows = {{"2010. 1. 1", Sj("山田 花子"), "", " "}};
  // The old name is CP932 as the roster holds it, while the new name is UTF-8 as typed.
  const RosterUpdatePlan plan =
      PlanRosterUpdate(rows, Sj("山田 花子"), "2010. 1. 1", "@山田", "2010. 1. 1");
  EXPECT_EQ(plan.step, RosterUpdateStep::kBadName);
  EXPECT_EQ(plan.problem, NameProblem::kSpreadsheetCharacter);
  EXPECT_EQ(plan.problemCharacter, '@');
}

TEST(RosterTableTest, UpdatePlan) {
  std::vector<RosterRow> rows = {
      {"2010. 1. 1", Sj("山田 花子"), "", " "},
      {"2011. 1. 1", Sj("佐藤 太郎"), "", " "},
      {"2012. 3. 3", kNecName, "", " "},
  };
  const std::string old = Sj("山田 花子");
  EXPECT_EQ(PlanRosterUpdate(rows, old, "2010. 1. 1", "山田 花子", "2010. 1. 1").step,
            RosterUpdateStep::kUnchanged);
  // The new name and date together are those of another row, so the update would leave two
  // students that cannot be told apart.
  EXPECT_EQ(PlanRosterUpdate(rows, old, "2010. 1. 1", "佐藤 太郎", "2011. 1. 1").step,
            RosterUpdateStep::kDuplicate);
  RosterUpdatePlan bad = PlanRosterUpdate(rows, old, "2010. 1. 1", "山田/花子", "2010. 1. 1");
  EXPECT_EQ(bad.step, RosterUpdateStep::kBadName);
  EXPECT_EQ(bad.problem, NameProblem::kForbiddenCharacter);
  RosterUpdatePlan go = PlanRosterUpdate(rows, old, "2010. 1. 1", "山田 花子", "2010. 2. 1");
  EXPECT_EQ(go.step, RosterUpdateStep::kGo);
  EXPECT_EQ(go.newBirthDate, "2010. 2. 1");
  // 33 bytes cut to 32 without splitting a character.
  RosterUpdatePlan cut =
      PlanRosterUpdate(rows, old, "2010. 1. 1", "aあいうえおかきくけこさしすせそた", "2010. 1. 1");
  EXPECT_EQ(cut.step, RosterUpdateStep::kGo);
  // 1 + 16 × 2 = 33 bytes; the last kana would take bytes 32 and 33, so it goes whole and 1 + 15 ×
  // 2 = 31 remain.
  EXPECT_EQ(cut.newName, Sj("aあいうえおかきくけこさしすせそ"));
  // The screen spells 纊 as FA5C; an unchanged name keeps the stored ED40.
  RosterUpdatePlan two =
      PlanRosterUpdate(rows, kNecName, "2012. 3. 3", Cp932ToUtf8(kNecName), "2012. 3. 4");
  EXPECT_EQ(two.step, RosterUpdateStep::kGo);
  EXPECT_EQ(two.newName, kNecName);
}

// Starts each test with a fresh station holding two entry lines and one student's book of three
// result lines. Renaming has to change the entry list and the book together, so the tests compare
// both.
class RenameStudentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = test::Student("山田 花子", "2010. 1. 1");
    // Another student comes first in the list, so that a rewrite which drops, reorders or alters
    // foreign lines is noticed.
    ASSERT_EQ(st.store.AppendEntry(Entry("2009. 5. 5", Sj("佐藤 太郎"), "３級")), 1);
    ASSERT_EQ(st.store.AppendEntry(Entry(old_.birthDate, old_.name, "１０級")), 1);
    ASSERT_EQ(st.store.AddResultLine(AddMode::kNew, old_,
                                     RegistrationLine("2024. 4. 1  9:00", Sj("１０級"))),
              1);
    ResultRecord pass{"2024. 5. 1  9:00", Sj("１０級"), "90", store_text::kPass,
                      store_text::kIssued};
    ASSERT_EQ(st.store.AddResultLine(AddMode::kAppend, old_, pass), 1);
    ResultRecord fail{"2024. 6. 1  9:00", Sj("９級"), "40", store_text::kFullWidthBlank,
                      store_text::kFullWidthBlank};
    ASSERT_EQ(st.store.AddResultLine(AddMode::kAppend, old_, fail), 1);
    // Taken after the last write, so both copies show the state that a failed rename must leave
    // behind.
    book_ = st.Get(st.BookOf(old_));
    entries_ = st.Get(st.EntryListPath());
  }

  test::StoreStation st;
  CandidateRecord old_;
  std::string book_;
  std::string entries_;
};

TEST_F(RenameStudentTest, NewBirthDateMovesTheBookWithEveryLine) {
  CandidateRecord moved = old_;
  moved.birthDate = "2010. 2. 1";
  // Names are passed as CP932 here, unlike the typed name given to PlanRosterUpdate.
  EXPECT_EQ(st.store.RenameStudent(old_.name, old_.birthDate, moved.name, moved.birthDate),
            RenameOutcome::kRenamed);
  EXPECT_FALSE(fs::Exists(st.BookOf(old_)));
  EXPECT_EQ(st.Get(st.BookOf(moved)), book_);
  // The changed line keeps its place in the list, and the grade and mark behind it stay as they
  // were.
  EXPECT_EQ(st.Get(st.EntryListPath()),
            test::SjLines({"2009. 5. 5\t佐藤 太郎\t３級\t ", "2010. 2. 1\t山田 花子\t１０級\t "}));
  EXPECT_EQ(st.store.CountResultLines(moved), 3);
}

TEST_F(RenameStudentTest, ABookThatCannotBeCopiedChangesNothing) {
  CandidateRecord renamed = test::Student("山田 華子", old_.birthDate);
  // The new book's rewrite copy cannot be created: the copy fails.
  ASSERT_TRUE(fs::MakeDirectories(fs::Join(
      st.store.DatabasePath(), st.store.RecordBookRewriteName(renamed.name, renamed.birthDate))));
  EXPECT_EQ(st.store.RenameStudent(old_.name, old_.birthDate, renamed.name, renamed.birthDate),
            RenameOutcome::kBookNotCopied);
  // The book is copied before the entry list is touched; in the other order this failure would
  // leave the list naming a book that does not exist.
  EXPECT_EQ(st.Get(st.EntryListPath()), entries_);
  EXPECT_EQ(st.Get(st.BookOf(old_)), book_);
  EXPECT_FALSE(fs::Exists(st.BookOf(renamed)));
}

TEST_F(RenameStudentTest, AnEntryListThatCannotBeRewrittenTakesTheCopyBack) {
  CandidateRecord renamed = test::Student("山田 華子", old_.birthDate);
  // The entry list's rewrite copy cannot be created.
  ASSERT_TRUE(fs::MakeDirectories(st.Names("NMDDLicenseEntry.dat")));
  EXPECT_EQ(st.store.RenameStudent(old_.name, old_.birthDate, renamed.name, renamed.birthDate),
            RenameOutcome::kEntryListKept);
  EXPECT_EQ(st.Get(st.EntryListPath()), entries_);
  EXPECT_EQ(st.Get(st.BookOf(old_)), book_);
  // By now the new book had been copied. It must be removed again, or the student would have two
  // books while the list still has the old name.
  EXPECT_FALSE(fs::Exists(st.BookOf(renamed)));
}

TEST_F(RenameStudentTest, TwoEntryListLinesOrAnExistingBookChangeNothing) {
  // A second line with the same name and date makes it unclear which one to rename, so neither is
  // changed.
  ASSERT_EQ(st.store.AppendEntry(Entry(old_.birthDate, old_.name, "１０級")), 1);
  const std::string twice = st.Get(st.EntryListPath());
  EXPECT_EQ(st.store.RenameStudent(old_.name, old_.birthDate, Sj("別の名前"), old_.birthDate),
            RenameOutcome::kNotOneEntry);
  EXPECT_EQ(st.Get(st.EntryListPath()), twice);

  // A separate station, because the first now fails on its doubled entry before the book is looked
  // at.
  test::StoreStation other;
  CandidateRecord a = test::Student("甲", "2010. 1. 1");
  CandidateRecord b = test::Student("乙", "2010. 1. 1");
  ASSERT_EQ(other.store.AppendEntry(Entry(a.birthDate, a.name, "１級")), 1);
  ASSERT_EQ(
      other.store.AddResultLine(AddMode::kNew, a, RegistrationLine("2024. 4. 1  9:00", Sj("１級"))),
      1);
  // b gets a book but no entry line, so the refusal can come from the existing book alone.
  ASSERT_EQ(
      other.store.AddResultLine(AddMode::kNew, b, RegistrationLine("2024. 4. 2  9:00", Sj("２級"))),
      1);
  const std::string bBook = other.Get(other.BookOf(b));
  EXPECT_EQ(other.store.RenameStudent(a.name, a.birthDate, b.name, b.birthDate),
            RenameOutcome::kBookNotCopied);
  EXPECT_EQ(other.Get(other.BookOf(b)), bBook);  // never copied over
  EXPECT_TRUE(fs::Exists(other.BookOf(a)));
}

}  // namespace
}  // namespace kalvora
