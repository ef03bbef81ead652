#pragma once
// How candidate identification reads what a birth date found in the exam
// entry list and in the record-book index.
#include <string>
#include <vector>

#include "core/store/RosterEntry.h"

namespace kalvora {

enum class SearchOutcome {
  kNobody,     // neither file knows the date
  kChoose,     // several names: the student picks one
  kConfirm,    // one registered student
  kIndexOnly,  // known only from results: must be registered again
};

struct SearchResult {
  SearchOutcome outcome = SearchOutcome::kNobody;
  RosterEntry student;             // kConfirm: the entry-list line; kIndexOnly: the index line
  std::vector<std::string> names;  // kChoose: the list rows, entry list first
};

// entries and index: the lines with the typed birth date, in file order.
SearchResult ClassifyBirthDateSearch(const std::vector<RosterEntry>& entries,
                                     const std::vector<RosterEntry>& index);

// A name picked from the list, looked up by name and birth date in both files.
// One entry-list line confirms it; anything else asks for registration, naming
// the index line, or the searched date and picked name when there is none.
SearchResult ResolveChosenName(const std::vector<RosterEntry>& entries,
                               const std::vector<RosterEntry>& index, const std::string& birthDate,
                               const std::string& name);

}  // namespace kalvora
