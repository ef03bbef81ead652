// The demo station's registered students, read as the station will read them
// once the build has written them as CP932 with CR LF.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/store/ChallengeGrade.h"
#include "core/store/StoreTestSupport.h"

namespace kalvora {
namespace {

using test::Sj;
using test::StoreStation;

std::string StationText(const std::string& utf8) {
  std::string crlf;
  for (char c : utf8) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return Sj(crlf);
}

// Copies demo/station/<folder> into the test station the way the build does.
void CopyDemoFolder(const StoreStation& s, const std::string& folder) {
  std::filesystem::path source =
      std::filesystem::path(KALVORA_SOURCE_DIR) / "demo/station" / folder;
  for (const auto& entry : std::filesystem::directory_iterator(source)) {
    std::string text = fs::ReadFile(entry.path().string()).value();
    StoreStation::Put(s.dir.Path(folder + "/" + entry.path().filename().string()),
                      StationText(text));
  }
}

TEST(DemoStudents, EveryEntryHasItsBookAndTheIndexMatchesTheBooks) {
  StoreStation s;
  CopyDemoFolder(s, "DATABASE");
  CopyDemoFolder(s, "DATANAME");
  std::string shippedIndex = s.Get(s.store.NamePath() + "/NMDBK20241101090000.dat");

  std::vector<RosterEntry> entries = s.store.ReadAllEntries();
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(s.store.ListRecordBooks().size(), entries.size());
  struct Expected {
    const char* name;
    const char* grade;  // the current challenge grade
  } expected[] = {{"青木さくら", "１９級"},
                  {"中村結衣", "１５級"},
                  {"加藤大輝", "９級"},
                  {"佐藤陽菜", "２０級"},
                  {"高橋悠真", "３級"}};
  GradeIndex cap = ChallengeGradeCap(0, 30);
  for (const RosterEntry& e : entries) {
    CandidateRecord c;
    c.name = e.name;
    c.birthDate = e.birthDate;
    EXPECT_GE(s.store.CountResultLines(c), 1) << Cp932ToUtf8(e.name);
    const Expected* want = nullptr;
    for (const auto& x : expected) want = Sj(x.name) == e.name ? &x : want;
    ASSERT_NE(want, nullptr) << Cp932ToUtf8(e.name);
    EXPECT_EQ(s.store.CurrentChallengeGrade(c, cap), Sj(want->grade)) << want->name;
  }
  // Two students share a birthday, so identification offers a choice.
  CandidateRecord byDate;
  byDate.birthDate = "2014.10.12";
  EXPECT_EQ(s.store.FindAllEntries(byDate, LookupMode::kBirthDate).size(), 2u);

  ASSERT_EQ(s.store.RebuildIndex(), 1);
  EXPECT_EQ(s.Get(s.store.NamePath() + "/NMDBK20240901112005.dat"), shippedIndex);
}

}  // namespace
}  // namespace kalvora
