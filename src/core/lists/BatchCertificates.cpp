/*
 * Prints certificates for a list of rows as one document and marks the lines that were printed.
 * PrintCertificateBatch sorts out refused rows first, composes a page per remaining row, and calls
 * markIssued only after EndDocument succeeds. MarkCertificateIssued does such marking on a
 * RecordStore, finding the line by student and date-time.
 */
#include "core/lists/BatchCertificates.h"

#include "core/store/RecordStore.h"
#include "core/store/StoreTexts.h"

namespace kalvora {
namespace {
constexpr size_t kExamDateBytes = 10;
}  // namespace

CandidateRecord CertificateDataFor(const StudentsTable& table, const ListRow& row,
                                   const BatchRules& rules) {
  const StudentEntry& entry = EntryOf(table, row);
  const ResultLineRef& line = LineOf(table, row);
  CandidateRecord data;
  data.schoolNumber = rules.schoolNumber;
  data.schoolName = rules.schoolName;
  data.name = entry.name;
  data.birthDate = entry.birthDate;
  data.grade = line.grade();
  data.issueDate = line.dateTime().substr(0, kExamDateBytes);
  data.EnforceLimits();
  return data;
}

// The rule works on a grade index, so the grade name stored in the line is converted first; the
// body number is passed where the rule accepts a body or a set.
CertificateRefusal CertificateRefusalFor(const StudentsTable& table, const ListRow& row,
                                         const BatchRules& rules) {
  return CheckCertificateRule(GradeIndexFromName(std::string(LineOf(table, row).grade())), rules.gradeMode,
                              rules.bodyNumber, rules.lowestCertificateKyu);
}

int MarkCertificateIssued(RecordStore& store, const std::string& name,
                          const std::string& birthDate, const std::string& dateTime) {
  // Name and birth date alone identify the student here; the other fields stay at their defaults.
  CandidateRecord student;
  student.name = name;
  student.birthDate = birthDate;
  FieldList fields;
  // An update of a line that is gone would add a new line instead.
  if (store.FindResultLine(student, dateTime, fields) != 1 || fields.Count() == 0) return 0;
  // The fields just read are sent back with only this one changed, so the rest of the line keeps
  // its values.
  fields.Set(store_text::kCertificate, store_text::kIssued);
  return store.UpdateResultLine(student, fields);
}

BatchOutcome PrintCertificateBatch(const StudentsTable& table, const std::vector<ListRow>& rows,
                                   const BatchRules& rules, CertificateJob& job,
                                   const MarkIssuedFunction& markIssued, const BatchStep& step) {
  BatchOutcome outcome;
  std::vector<ListRow> printable;
  for (const ListRow& row : rows) {
    switch (CertificateRefusalFor(table, row, rules)) {
      case CertificateRefusal::kLowKyu:
        ++outcome.lowKyuRefused;
        break;
      case CertificateRefusal::kDanGrade:
        ++outcome.otherRefused;
        break;
      case CertificateRefusal::kNone:
        printable.push_back(row);
        break;
    }
  }
  // The counts of printable and refused rows are set before any printing, so they hold on every
  // return path below.
  outcome.printable = static_cast<int>(printable.size());
  // A job without certificates would still feed a blank form through the printer.
  if (printable.empty()) return outcome;

  job.Prepare();
  job.LoadLayout();
  if (!job.BeginDocument()) return outcome;
  outcome.started = true;

  const int total = static_cast<int>(printable.size());
  size_t composed = 0;
  // The first page that fails ends the loop, and composed then counts the good pages before it,
  // which are also the first entries of printable.
  while (composed < printable.size() &&
         job.PrintCertificate(CertificateDataFor(table, printable[composed], rules))) {
    ++composed;
    if (step && !step(static_cast<int>(composed), total)) {
      // Returning here leaves printed and marked at 0, even if the step stops the batch after the
      // last page.
      job.AbortDocument();
      outcome.cancelled = true;
      return outcome;
    }
  }
  // The document is ended even after a failed page, so earlier pages still count. If the third of
  // five pages fails and the document ends well, printed is 2, completed is false and two lines go
  // on to be marked.
  const bool ended = job.EndDocument();
  outcome.completed = ended && composed == printable.size();
  if (!ended) return outcome;

  outcome.printed = static_cast<int>(composed);
  for (size_t k = 0; k < composed; ++k) {
    const StudentEntry& entry = EntryOf(table, printable[k]);
    // A result other than 1 is not an error for the batch; marked then simply stays below printed.
    if (markIssued(entry.name, entry.birthDate, std::string(LineOf(table, printable[k]).dateTime())) ==
        1)
      ++outcome.marked;
  }
  return outcome;
}

}  // namespace kalvora
