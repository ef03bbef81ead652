/*
 * Decides from the matching entry-list and index lines whether a student is confirmed, chosen from
 * a list or registered again. ClassifyBirthDateSearch handles the date search, and
 * ResolveChosenName the lookup after a pick.
 */
#include "core/screens/IdentificationSearch.h"

#include <algorithm>

#include "core/text/Cp932.h"

namespace kalvora {
namespace {

SearchResult Choose(const std::vector<RosterEntry>& entries,
                    const std::vector<RosterEntry>& index) {
  SearchResult r;
  r.outcome = SearchOutcome::kChoose;
  for (const RosterEntry& e : entries) r.names.push_back(e.name);
  for (const RosterEntry& e : index) {
    // The end of the entry-list names is recomputed each round because push_back may invalidate
    // iterators. Index names are compared only with that part, not with each other.
    const auto registered = r.names.begin() + static_cast<long>(entries.size());
    auto same = [&e](const std::string& name) { return SameCp932Text(name, e.name); };
    if (std::find_if(r.names.begin(), registered, same) == registered) r.names.push_back(e.name);
  }
  return r;
}

}  // namespace

SearchResult ClassifyBirthDateSearch(const std::vector<RosterEntry>& entries,
                                     const std::vector<RosterEntry>& index) {
  const size_t h = entries.size();
  const size_t g = index.size();
  if (h == 0 && g == 0) return {};
  // One line in each file under the same name counts as one student and falls through to kConfirm;
  // differing names need a choice.
  if (h > 1 || g > 1 || (h == 1 && g == 1 && !SameCp932Text(entries[0].name, index[0].name))) {
    return Choose(entries, index);
  }
  if (h == 1) return {SearchOutcome::kConfirm, entries[0], {}};
  return {SearchOutcome::kIndexOnly, index[0], {}};
}

SearchResult ResolveChosenName(const std::vector<RosterEntry>& entries,
                               const std::vector<RosterEntry>& index, const std::string& birthDate,
                               const std::string& name) {
  // Two or more entry lines are not confirmed; they fall through to the index line or the picked
  // name.
  if (entries.size() == 1) return {SearchOutcome::kConfirm, entries[0], {}};
  if (!index.empty()) return {SearchOutcome::kIndexOnly, index[0], {}};
  RosterEntry picked;
  picked.birthDate = birthDate;
  picked.name = name;
  return {SearchOutcome::kIndexOnly, picked, {}};
}

}  // namespace kalvora
