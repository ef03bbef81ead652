#pragma once
// The rules of student registration and skip-grade registration: the grade
// list, the search by name and birth date and what its outcome leads to, the
// skip-grade set-up, and the lines that are written. Texts are CP932.
#include <string>
#include <vector>

#include "core/store/ResultRecord.h"
#include "core/store/RosterEntry.h"

namespace kalvora {

enum class RegistrationState {
  kSearching,   // name and birth date are typed and searched
  kNewStudent,  // nobody has this name and birth date: a starting grade is chosen
  kSkipGrade,   // a registered student: a higher grade may be chosen
  kTopGrade,    // a registered student at the top grade: nothing higher exists
  kDeclined,    // the teacher did not want the skip grade of a known student
};

// Which controls each state shows or enables.
struct RegistrationControls {
  bool searchButton;
  bool nameAndDate;  // enabled
  bool gradeList;
  bool gradeLabel;
  bool registerButton;
  bool skipButton;
};
RegistrationControls ControlsOf(RegistrationState state);

// Highest first: "十段" … "初段" (unless kyu-only), "１級" … "２０級".
std::vector<std::string> RegistrationGradeRows(bool kyuOnly);
// Row of the first grade that begins with text; -1 when none does.
int GradeRowStartingWith(const std::vector<std::string>& rows, const std::string& text);
// The preselected row for the default-grade setting: a text over 3 bytes
// selects the first row that begins with it (-1: none), a shorter one row 0.
int DefaultGradeRow(const std::vector<std::string>& rows, const std::string& defaultGrade);

// 1 birth date only, 2 name only, 3 both; false when neither was entered.
bool RegistrationLookupMode(bool nameEntered, bool dateEntered, LookupMode& mode);

enum class SearchStep {
  kRefused,     // nobody or several: the search may be repeated
  kSkipSetUp,   // one known student
  kNewStudent,  // name and birth date unknown
  kAsk,         // name and birth date known: ask whether to set a skip grade
};

struct SearchDecision {
  SearchStep step = SearchStep::kRefused;
  RosterEntry found;       // the index's first match, else the entry list's
  std::string text;        // kRefused: the information area; kAsk: the question
  std::string caption;     // kAsk
  bool focusDate = false;  // kRefused: the focus goes to the date picker
};

// entryCount/indexCount: matches in the entry list and in the index, with their first matches.
SearchDecision DecideRegistrationSearch(LookupMode mode, int entryCount,
                                        const RosterEntry& entryFirst, int indexCount,
                                        const RosterEntry& indexFirst);

struct SkipSetUp {
  int row = 0;                 // selected in the grade list
  std::string challengeGrade;  // the grade the student is challenging now
  bool top = false;            // nothing higher can be chosen
  std::string status;
  std::string info;
};
SkipSetUp SetUpSkipGrade(const std::vector<std::string>& rows, const RosterEntry& found,
                         bool kyuOnly);
// The skip-grade state's texts for a challenge grade.
std::string SkipStatusText(const std::string& challengeGrade);
std::string SkipInfoText(bool kyuOnly);
// Only a grade above the one challenged now (exact text in the list) may be chosen.
bool IsSkipGradeAllowed(const std::vector<std::string>& rows, int selectedRow,
                        const std::string& challengeGrade);
std::string SkipChangeRequestText(const std::string& challengeGrade, bool kyuOnly);
// A book keeps one line per time stamp: a skip grade in the minute of another
// line (the registration, say) is not written, and the teacher is told so.
std::string SkipGradeStampTakenText(const std::string& stamp);

// Texts of the dialog.
std::string OpeningStatusText();
std::string OpeningInfoText();
std::string NoInputText();
std::string TopGradeStatusText(bool kyuOnly);
std::string TopGradeInfoText();
std::string DeclinedStatusText();
std::string NoGradeChosenText();

// The lines written: the entry-list line, the record book's registration line
// and a skip-grade line (stamp "%4d.%2d.%2d %2d:%2d").
RosterEntry RegistrationEntry(const std::string& birthDate, const std::string& name,
                              const std::string& grade);
ResultRecord RegistrationLine(const std::string& stamp, const std::string& grade);
ResultRecord SkipGradeLine(const std::string& stamp, const std::string& grade);

}  // namespace kalvora
