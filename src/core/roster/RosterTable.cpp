#include "core/roster/RosterTable.h"

#include <algorithm>
#include <unordered_map>

#include "core/store/StoreTexts.h"
#include "core/text/Cp932.h"
#include "core/text/Format.h"

namespace kalvora {
namespace {

// The canonical form gives both codes of a character the same key. The tab keeps date and name
// apart, and CheckStudentName refuses names that contain one.
std::string StudentKey(const std::string& name, const std::string& birthDate) {
  return birthDate + '\t' + CanonicalCp932(name);
}

}  // namespace

std::string RosterConsistentMark() {
  return store_text::kBlank;
}

std::string RosterBookOnlyMark() {
  return Utf8ToCp932("情報");
}

std::string RosterEntryOnlyMark() {
  return Utf8ToCp932("名簿");
}

std::vector<RosterRow> BuildRoster(const std::vector<RecordBookFile>& books,
                                   const std::vector<RosterEntry>& entries,
                                   const RosterProgress& progress) {
  const size_t total = books.size() + entries.size();
  size_t added = 0;
  auto advance = [&] {
    ++added;
    // Multiplying before dividing keeps the integer percentage: 3 books and 1 entry report 25, 50,
    // 75 and 100. The total cannot be zero here, since this runs only after a row was handled.
    if (progress) progress(static_cast<int>(added * 100 / total));
  };
  const std::string bookOnly = RosterBookOnlyMark();
  const std::string entryOnly = RosterEntryOnlyMark();
  const std::string lowestGrade = Utf8ToCp932("２０級");

  std::vector<RosterRow> rows;
  rows.reserve(total);
  std::unordered_map<std::string, size_t> firstRowOf;
  for (const RecordBookFile& book : books) {
    // emplace keeps the first row for a key. A second book of the same student still gets its own
    // row, but entry-list lines will replace only the first.
    firstRowOf.emplace(StudentKey(book.name, book.birthDate), rows.size());
    rows.push_back({book.birthDate, book.name, lowestGrade, bookOnly});
    advance();
  }
  for (const RosterEntry& entry : entries) {
    const std::string key = StudentKey(entry.name, entry.birthDate);
    auto it = firstRowOf.find(key);
    if (it != firstRowOf.end()) {
      // The row keeps its place in the book order but takes the entry's own bytes for the name,
      // which may use the other code of a character.
      rows[it->second] = {entry.birthDate, entry.name, entry.grade, RosterConsistentMark()};
    } else {
      firstRowOf.emplace(key, rows.size());
      rows.push_back({entry.birthDate, entry.name, entry.grade, entryOnly});
    }
    advance();
  }
  return rows;
}

// The padding lets the number column sort correctly as text: a space is below every digit, so "
// 9" comes before "     10". This holds up to 7 digits.
std::vector<ListedRosterRow> ListRoster(const std::vector<RosterRow>& rows) {
  std::vector<ListedRosterRow> listed;
  listed.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); ++i)
    listed.push_back({rows[i], StringPrintf("%7d", static_cast<int>(i + 1))});
  return listed;
}

// An unknown column falls back to the row number. The result refers into row, so it must not
// outlive it.
const std::string& RosterCell(const ListedRosterRow& row, int column) {
  switch (column) {
    case kRosterName:
      return row.row.name;
    case kRosterBirthDate:
      return row.row.birthDate;
    case kRosterMark:
      return row.row.mark;
    default:
      return row.number;
  }
}

void SortRoster(std::vector<ListedRosterRow>& rows, int column, bool ascending) {
  // std::string compares its bytes as unsigned char: the byte order of CP932.
  std::stable_sort(rows.begin(), rows.end(),
                   [column, ascending](const ListedRosterRow& a, const ListedRosterRow& b) {
                     const std::string& x = RosterCell(a, column);
                     const std::string& y = RosterCell(b, column);
                     // Descending swaps the operands instead of negating the result: equal texts
                     // must compare false both ways, or the sort's ordering rule breaks.
                     return ascending ? x < y : y < x;
                   });
}

bool NextSortAscending(int& clicks) {
  return clicks++ % 2 == 0;
}

bool IsRosterRowSelectable(const RosterRow& row) {
  return row.mark == RosterConsistentMark();
}

RosterUpdatePlan PlanRosterUpdate(const std::vector<RosterRow>& rows, const std::string& oldName,
                                  const std::string& oldBirthDate, const std::string& newNameUtf8,
                                  const std::string& newBirthDate) {
  RosterUpdatePlan plan;
  StudentNameCheck name = CheckStudentName(newNameUtf8, true);
  if (name.problem != NameProblem::kNone) {
    plan.problem = name.problem;
    plan.problemCharacter = name.character;
    return plan;
  }
  // The same characters keep the bytes they were stored with.
  plan.newName = SameCp932Text(name.cp932, oldName) ? oldName : name.cp932;
  plan.newBirthDate = newBirthDate;
  if (SameCp932Text(plan.newName, oldName) && newBirthDate == oldBirthDate) {
    plan.step = RosterUpdateStep::kUnchanged;
    return plan;
  }
  const bool taken = std::any_of(rows.begin(), rows.end(), [&plan](const RosterRow& r) {
    return r.birthDate == plan.newBirthDate && SameCp932Text(r.name, plan.newName);
  });
  plan.step = taken ? RosterUpdateStep::kDuplicate : RosterUpdateStep::kGo;
  return plan;
}

}  // namespace kalvora
