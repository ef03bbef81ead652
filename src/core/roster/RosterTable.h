#pragma once
// The roster of roster editing: every record book and every entry-list line
// merged into one row per student, with a mark where the two disagree, its
// sorting by the texts of a column and the checks before a correction.
// Texts are CP932.
#include <functional>
#include <string>
#include <vector>

#include "core/roster/StudentName.h"
#include "core/store/RecordBooks.h"
#include "core/store/RosterEntry.h"

namespace kalvora {

struct RosterRow {
  std::string birthDate;
  std::string name;
  std::string grade;  // the entry list's; "２０級" for a student known only from a book
  std::string mark;   // RosterConsistentMark(), RosterBookOnlyMark() or RosterEntryOnlyMark()
};

std::string RosterConsistentMark();  // " "
std::string RosterBookOnlyMark();    // "情報": a record book without an entry-list line
std::string RosterEntryOnlyMark();   // "名簿": an entry-list line without a record book

// Percentage of the rows added so far.
using RosterProgress = std::function<void(int percent)>;

// One row per record book (in listing order, mark "情報"), then each entry-list
// line replaces the row of its student (mark " ") or is added (mark "名簿").
// A student is the name and birth date; the two codes of a CP932 character
// name the same book, so they are the same student.
std::vector<RosterRow> BuildRoster(const std::vector<RecordBookFile>& books,
                                   const std::vector<RosterEntry>& entries,
                                   const RosterProgress& progress = {});

enum RosterColumn { kRosterRowNumber = 0, kRosterName, kRosterBirthDate, kRosterMark };
constexpr int kRosterColumnCount = 4;

// A row as listed: its number from 1 ("%7d") stays with it when the list is sorted.
struct ListedRosterRow {
  RosterRow row;
  std::string number;
};
std::vector<ListedRosterRow> ListRoster(const std::vector<RosterRow>& rows);
const std::string& RosterCell(const ListedRosterRow& row, int column);

// Stable sort by the texts of a column compared as byte strings.
void SortRoster(std::vector<ListedRosterRow>& rows, int column, bool ascending);

// The sort direction alternates with every click on any column title, starting
// ascending; clicks counts the clicks so far and is kept by the caller.
bool NextSortAscending(int& clicks);

// Only a student in both sources may be corrected.
bool IsRosterRowSelectable(const RosterRow& row);

enum class RosterUpdateStep {
  kBadName,    // refused before anything is written
  kUnchanged,  // "変更無し"
  kDuplicate,  // "更新不可": another row has the new name and birth date
  kGo,
};

struct RosterUpdatePlan {
  RosterUpdateStep step = RosterUpdateStep::kBadName;
  NameProblem problem = NameProblem::kNone;
  char problemCharacter = 0;  // see StudentNameCheck::character
  std::string newName;  // CP932, cut to 32 bytes
  std::string newBirthDate;
};

RosterUpdatePlan PlanRosterUpdate(const std::vector<RosterRow>& rows, const std::string& oldName,
                                  const std::string& oldBirthDate, const std::string& newNameUtf8,
                                  const std::string& newBirthDate);

}  // namespace kalvora
