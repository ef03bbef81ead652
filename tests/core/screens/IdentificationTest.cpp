/*
 * Checks how a student is found from an entry list and an index, and the exact wording shown on
 * the way. ClassifyBirthDateSearch takes the lines both files hold for one birth date and decides
 * between nobody, confirm, index only and choose. After a choice, ResolveChosenName settles the
 * picked name. Texts are kept in CP932, so the tests convert their UTF-8 literals on the way in
 * and the results on the way out. The last test covers the result line and the fields of the
 * result screen.
 */
#include <gtest/gtest.h>

#include "core/screens/IdentificationSearch.h"
#include "core/screens/IdentificationTexts.h"
#include "core/screens/ResultOutcome.h"
#include "core/store/StoreTexts.h"
#include "core/text/Cp932.h"

namespace kalvora {
namespace {

// All lines share one birth date, so in these tests two lines differ by name alone.
RosterEntry Line(const char* nameUtf8, const char* grade = "", const char* mark = " ") {
  RosterEntry e;
  e.birthDate = "2006. 4. 1";
  e.name = Utf8ToCp932(nameUtf8);
  e.grade = Utf8ToCp932(grade);
  e.mark = Utf8ToCp932(mark);
  return e;
}

std::vector<std::string> Names(std::initializer_list<const char*> utf8) {
  std::vector<std::string> out;
  for (const char* n : utf8) out.push_back(Utf8ToCp932(n));
  return out;
}

// A single name is confirmed if the entry list has it and is index only if just the index does.
// Two or more names lead to a choice. With entries {a, b} and index {b, c, a}, the entry names
// come first and only c is added.
TEST(IdentificationSearch, OutcomesByWhatBothFilesHold) {
  const RosterEntry a = Line("山田"), b = Line("佐藤"), c = Line("鈴木");
  struct Case {
    std::vector<RosterEntry> entries, index;
    SearchOutcome outcome;
    std::vector<std::string> names;
  } cases[] = {
      {{}, {}, SearchOutcome::kNobody, {}},
      {{a}, {}, SearchOutcome::kConfirm, {}},
      {{a}, {a}, SearchOutcome::kConfirm, {}},
      {{}, {a}, SearchOutcome::kIndexOnly, {}},
      {{a}, {b}, SearchOutcome::kChoose, Names({"山田", "佐藤"})},
      {{a, b}, {}, SearchOutcome::kChoose, Names({"山田", "佐藤"})},
      {{}, {a, b}, SearchOutcome::kChoose, Names({"山田", "佐藤"})},
      // Index names already among the entry-list rows are not repeated.
      {{a, b}, {b, c, a}, SearchOutcome::kChoose, Names({"山田", "佐藤", "鈴木"})},
  };
  for (const Case& c : cases) {
    SearchResult r = ClassifyBirthDateSearch(c.entries, c.index);
    EXPECT_EQ(r.outcome, c.outcome);
    // The names are filled for a choice only and stay empty for the other outcomes.
    EXPECT_EQ(r.names, c.names);
  }
  // A single match is handed over as the student, whichever of the two files it came from.
  EXPECT_EQ(ClassifyBirthDateSearch({a}, {}).student.name, a.name);
  EXPECT_EQ(ClassifyBirthDateSearch({}, {b}).student.name, b.name);
}

TEST(IdentificationSearch, ChosenNameNeedsExactlyOneEntryLine) {
  const RosterEntry a = Line("山田");
  // The index has no say here: one line in the entry list confirms with or without it.
  EXPECT_EQ(ResolveChosenName({a}, {}, a.birthDate, a.name).outcome, SearchOutcome::kConfirm);
  EXPECT_EQ(ResolveChosenName({a}, {a}, a.birthDate, a.name).outcome, SearchOutcome::kConfirm);
  // The same name and date twice in the entry list is treated as not registered.
  SearchResult twice = ResolveChosenName({a, a}, {a}, a.birthDate, a.name);
  EXPECT_EQ(twice.outcome, SearchOutcome::kIndexOnly);
  EXPECT_EQ(twice.student.name, a.name);
  // Nothing matches, but the result still carries the date and name that were asked for, so a
  // message can show them.
  SearchResult none = ResolveChosenName({}, {}, "2006. 4. 1", Utf8ToCp932("佐藤"));
  EXPECT_EQ(none.outcome, SearchOutcome::kIndexOnly);
  EXPECT_EQ(none.student.birthDate, "2006. 4. 1");
  EXPECT_EQ(Cp932ToUtf8(none.student.name), "佐藤");
}

TEST(IdentificationTexts, ExactWording) {
  const std::string date = "2006. 4. 1";
  const std::string name = Utf8ToCp932("山田 花子");
  EXPECT_EQ(Cp932ToUtf8(DateFieldGuidance(1)),
            "生まれた年を平成(例:18)または西暦(例:2006)で入力。");
  EXPECT_EQ(Cp932ToUtf8(DateFieldGuidance(3)), "生まれた日を入力。");
  // Here a space stands between the date and 生まれ. The two texts below have none.
  EXPECT_EQ(Cp932ToUtf8(NobodyFoundText(date)), "2006. 4. 1 生まれの人は見つかりませんでした。");
  EXPECT_EQ(Cp932ToUtf8(ConfirmedText(date, name, Utf8ToCp932("１０級"))),
            "2006. 4. 1生まれ　山田 花子 さん１０級 を受験");
  EXPECT_EQ(Cp932ToUtf8(NotInEntryListText(date, name)),
            "2006. 4. 1生まれ　山田 花子 さんは\n名簿に載っていません、登録仕直して下さい。");
}

TEST(ResultOutcome, LineAndFields) {
  const std::string grade = Utf8ToCp932("１５級");
  // Pass or fail is passed in and not worked out from the score. Two plain spaces follow the grade
  // and a full-width one precedes the verdict.
  EXPECT_EQ(Cp932ToUtf8(ResultOutcomeLine(grade, 80, true)), "１５級  80点　合格");
  EXPECT_EQ(Cp932ToUtf8(ResultOutcomeLine(grade, 30, false)), "１５級  30点　不合格");
  FieldList pass = ResultScreenFields({2026, 3, 7, 9, 5, 0}, grade, 100, true);
  ASSERT_EQ(pass.Count(), 4u);
  // Month, day, hour and minute are padded with a blank to two places, and the seconds are left
  // out.
  EXPECT_EQ(*pass.Find(store_text::kDateTime), "2026. 3. 7  9: 5");
  EXPECT_EQ(*pass.Find(store_text::kGrade), grade);
  EXPECT_EQ(*pass.Find(store_text::kScore), "100");
  EXPECT_EQ(*pass.Find(store_text::kPassMark), store_text::kPass);
  FieldList fail = ResultScreenFields({2026, 3, 7, 9, 5, 0}, grade, 0, false);
  EXPECT_EQ(*fail.Find(store_text::kScore), "0");
  // A failed exam still has this field, filled with a full-width blank, and a score of 0 is
  // written as "0" and not left empty.
  EXPECT_EQ(*fail.Find(store_text::kPassMark), store_text::kFullWidthBlank);
}

}  // namespace
}  // namespace kalvora
