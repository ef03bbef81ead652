/*
 * Runs batch printing of certificates against a store on disk and a print job that only records.
 * Rows go from SearchBatch to PrintCertificateBatch, which applies the rules, drives the job and
 * then calls back to mark the printed lines as issued in the store. The job and the callback write
 * letters into one string, so the order of steps can be checked across both. The loaded table is a
 * snapshot and has to be loaded again before it shows new marks.
 */
#include "core/lists/BatchCertificates.h"

#include <gtest/gtest.h>

#include "core/lists/ListsSchool.h"

namespace kalvora {
namespace {

using test::ListsSchool;
using test::Sj;

// A print job that records its pages and can fail where a test says.
class FakeJob : public CertificateJob {
 public:
  void Prepare() override { calls += "P"; }
  void LoadLayout() override { calls += "L"; }
  bool BeginDocument() override {
    calls += "B";
    return !cancel;
  }
  bool PrintCertificate(const CandidateRecord& data) override {
    // pages.size() is the zero-based index of the page about to print: 2 accepts two pages and
    // refuses the third, 0 refuses the first, and -1 matches no size, so nothing fails.
    if (failAtPage == static_cast<int>(pages.size())) return false;
    pages.push_back(data);
    return true;
  }
  bool EndDocument() override {
    calls += "E";
    return !failEnd;
  }
  void AbortDocument() override { calls += "A"; }
  void FollowUp() override { calls += "F"; }

  std::string calls;
  std::vector<CandidateRecord> pages;
  bool cancel = false;
  bool failEnd = false;
  int failAtPage = -1;
};

struct BatchSchool : ListsSchool {
  BatchSchool() {
    rules.schoolNumber = "0123";
    rules.schoolName = Sj("そろばん塾");
    rules.bodyNumber = 3;
    rules.lowestCertificateKyu = "20";
    table = LoadStudentsTable(store);
  }
  std::vector<ListRow> Rows(int lower = 29, bool doubleIssue = false) {
    return SearchBatch(table, {{20240501, 20240531}, 0, lower, doubleIssue});
  }
  BatchOutcome Run(const std::vector<ListRow>& rows, FakeJob& job) {
    // The callback adds its M to the job's own log, which places each marking among the print
    // steps, and writes to the same store the table came from.
    return PrintCertificateBatch(table, rows, rules, job,
                                 [this, &job](const std::string& n, const std::string& b,
                                              const std::string& t) {
                                   job.calls += "M";
                                   return MarkCertificateIssued(store, n, b, t);
                                 });
  }
  std::string IssuedMarks() {
    std::string marks;
    // Reads the store afresh instead of using the table member, so it sees what was really
    // written: one character per result line in table order. A student with an empty book adds
    // none.
    for (const StudentEntry& e : LoadStudentsTable(store))
      for (const TableLine& l : e.lines) marks += l.record.IsCertificateIssued() ? "X" : ".";
    return marks;
  }

  BatchRules rules;
  StudentsTable table;
};

TEST(BatchCertificates, PrintsEveryRowInOneJobThenMarksThem) {
  BatchSchool s;
  EXPECT_EQ(s.IssuedMarks(), "......X.");  // 加藤 ×2, 田中 ×2, 青木 ×4
  FakeJob job;
  BatchOutcome out = s.Run(s.Rows(), job);

  // Marked once the printer took the job, then the job is followed at the printer.
  EXPECT_EQ(job.calls, "PLBEMMMF");
  ASSERT_EQ(job.pages.size(), 3u);
  EXPECT_EQ(job.pages[0].name, Sj("田中一郎"));
  EXPECT_EQ(job.pages[0].birthDate, "2008. 2. 2");
  EXPECT_EQ(job.pages[0].grade, Sj("１５級"));
  EXPECT_EQ(job.pages[0].issueDate, "2024. 5.12");  // the exam date
  EXPECT_EQ(job.pages[0].schoolName, Sj("そろばん塾"));
  EXPECT_EQ(job.pages[2].grade, Sj("初段"));
  EXPECT_TRUE(out.started && out.completed);
  EXPECT_EQ(out.printed, 3);
  EXPECT_EQ(out.marked, 3);
  EXPECT_EQ(s.IssuedMarks(), "X.X..XX.");
  // The rebuilt list no longer holds them.
  s.table = LoadStudentsTable(s.store);
  EXPECT_TRUE(s.Rows().empty());
  // With double issue allowed, the three lines just marked return together with the １４級 line that
  // was issued from the start.
  EXPECT_EQ(s.Rows(29, true).size(), 4u);
}

TEST(BatchCertificates, RuleSkipsPrintNothingAndCountLowKyuOnly) {
  // Three １５級 passes under body 3 with APKeyJSP "10": nothing printed, one notice.
  test::StoreStation s;
  test::StoreStation::Put(s.BookOf(test::Student("一", "2010. 1. 1")),
                          test::SjLines({"2024. 5. 1 10:00\t１５級\t80\t合格\t　",
                                         "2024. 5. 2 10:00\t１５級\t80\t合格\t　"}));
  test::StoreStation::Put(s.BookOf(test::Student("二", "2010. 1. 2")),
                          test::SjLines({"2024. 5. 3 10:00\t１５級\t90\t合格\t　"}));
  StudentsTable table = LoadStudentsTable(s.store);
  std::vector<ListRow> rows = SearchBatch(table, {{20240501, 20240531}, 0, 29, false});
  ASSERT_EQ(rows.size(), 3u);
  BatchRules rules{"0123", Sj("塾"), GradeMode::kAll, 3, "10"};
  auto never = [](const std::string&, const std::string&, const std::string&) {
    ADD_FAILURE() << "nothing may be marked";
    return 0;
  };
  FakeJob job;
  BatchOutcome out = PrintCertificateBatch(table, rows, rules, job, never);
  // The rules are applied before the job is touched, so a batch with no printable row does not
  // even call Prepare.
  EXPECT_EQ(job.calls, "");  // no print dialog, no blank sheet
  EXPECT_FALSE(out.started);
  EXPECT_EQ(out.lowKyuRefused, 3);

  // Only dan rows while dan certificates are not issued: nothing, and no notice.
  test::StoreStation::Put(s.BookOf(test::Student("三", "2010. 1. 3")),
                          test::SjLines({"2024. 5. 4 10:00\t初段\t90\t合格\t　",
                                         "2024. 5. 5 10:00\t三段\t90\t合格\t　"}));
  table = LoadStudentsTable(s.store);
  // A lower limit of 19 ends the range at １０級, which leaves out the three １５級 passes stored above.
  rows = SearchBatch(table, {{20240501, 20240531}, 0, 19, false});
  ASSERT_EQ(rows.size(), 2u);
  rules.gradeMode = GradeMode::kNoDanCertificates;
  FakeJob danJob;
  out = PrintCertificateBatch(table, rows, rules, danJob, never);
  EXPECT_EQ(danJob.calls, "");
  EXPECT_EQ(out.lowKyuRefused, 0);
  EXPECT_EQ(out.otherRefused, 2);
}

// Rows print as 田中 １５級, 青木 １５級, 加藤 初段. When the third page fails, the first two still count and
// are marked, giving "..X..XX."; a cancelled dialog or a document that fails to end marks nothing.
TEST(BatchCertificates, FailuresMarkOnlyPagesOfAFinishedDocument) {
  struct Case {
    const char* what;
    bool cancel, failEnd;
    int failAtPage;
    int printed, marked;
    bool completed;
    const char* marks;
  } cases[] = {
      {"print dialog cancelled", true, false, -1, 0, 0, false, "......X."},
      {"document did not end", false, true, -1, 0, 0, false, "......X."},
      {"third page failed", false, false, 2, 2, 2, false, "..X..XX."},
      {"first page failed", false, false, 0, 0, 0, false, "......X."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BatchSchool s;
    FakeJob job;
    job.cancel = c.cancel;
    job.failEnd = c.failEnd;
    job.failAtPage = c.failAtPage;
    BatchOutcome out = s.Run(s.Rows(), job);
    EXPECT_EQ(out.printed, c.printed);
    EXPECT_EQ(out.marked, c.marked);
    EXPECT_EQ(out.completed, c.completed);
    EXPECT_EQ(s.IssuedMarks(), c.marks);
    EXPECT_TRUE(fs::FindFiles(s.store.DatabasePath(), "*.dbk").empty());
  }
}

TEST(BatchCertificates, MarkingALineThatIsGoneWritesNothing) {
  ListsSchool s;
  const CandidateRecord aoki = test::Student("青木さくら", "2006. 4. 1");
  const std::string before = test::StoreStation::Get(s.BookOf(aoki));
  // The student exists but has no line with this time, and the next call names an unknown student.
  // Both return 0 marked lines and leave the book's bytes alone.
  EXPECT_EQ(MarkCertificateIssued(s.store, aoki.name, aoki.birthDate, "2024. 5.11 10:00"), 0);
  EXPECT_EQ(MarkCertificateIssued(s.store, Sj("誰か"), "2006. 4. 1", "2024. 5.10 10:00"), 0);
  EXPECT_EQ(test::StoreStation::Get(s.BookOf(aoki)), before);

  EXPECT_EQ(MarkCertificateIssued(s.store, aoki.name, aoki.birthDate, "2024. 5.10 10:00"), 1);
  std::string after = before;
  // Only the １５級 pass has a score of 80, so the search hits the right line. The blank and the mark
  // both take two bytes in CP932, and the rest of the book must stay identical.
  after.replace(after.find(Sj("80\t合格\t　")), Sj("80\t合格\t　").size(), Sj("80\t合格\t済"));
  EXPECT_EQ(test::StoreStation::Get(s.BookOf(aoki)), after);
}

}  // namespace
}  // namespace kalvora
