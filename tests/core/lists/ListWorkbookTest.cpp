// The list workbooks read back by a real spreadsheet program, gnumeric's
// ssconvert (started here, one conversion per workbook): every cell's value
// and type, the sheet's name, heading row and page set-up.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <regex>

#include "core/lists/ListExports.h"
#include "core/lists/ListSearch.h"
#include "core/lists/ResultCsv.h"
#include "core/lists/ResultSheet.h"
#include "core/lists/ResultSheetThread.h"
#include "core/store/StoreTestSupport.h"
#include "core/text/Cp932.h"

namespace kalvora {
namespace {

using test::Sj;

// A cell as the spreadsheet holds it: "s:text", "n:70", "d:2012-04-01" (a
// date shown yyyy/mm/dd), "t:2024-05-10 09:05" (shown yyyy/mm/dd hh:mm); an
// empty cell is absent.
using Cells = std::map<std::pair<int, int>, std::string>;

// What was read back, as plain text. A setting whose pattern is not found reads "(none)"; after a
// failed conversion the texts stay empty, so the comparisons fail either way.
struct Gnumeric {
  Cells cells;
  std::string sheetName, headerLeft, headerRight, paper, scale, freeze;
  bool headingBold = false;
};

std::string Unescape(std::string s) {
  // &amp; has to come last: "&amp;lt;" stands for the text "&lt;", and decoding the ampersand
  // first would turn it into "<".
  for (auto [from, to] :
       {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}}) {
    for (size_t at; (at = s.find(from)) != std::string::npos;) s.replace(at, strlen(from), to);
  }
  return s;
}

// Returns the first group of the first match. "(none)" keeps a missing element apart from one that
// is there but empty.
std::string First(const std::string& xml, const std::string& pattern) {
  std::smatch m;
  return std::regex_search(xml, m, std::regex(pattern)) ? Unescape(m[1]) : "(none)";
}

// Serial day numbers count from 1899-12-30.
std::string SerialText(double serial, bool withTime) {
  using namespace std::chrono;
  // The whole part is the day and the fraction the time of day: 41000 is 2012-04-01, and
  // 45422.3785 is 2024-05-10 at 09:05.
  const auto day = static_cast<int>(std::floor(serial));
  const year_month_day ymd{sys_days{1899y / 12 / 30} + days{day}};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
  std::string out = text;
  if (withTime) {
    // Rounded, not truncated: 09:05 is 545 minutes, but its binary fraction of a day may come out
    // just below that and would then show as 09:04.
    const long minutes = std::lround((serial - day) * 24 * 60);
    std::snprintf(text, sizeof text, " %02ld:%02ld", minutes / 60, minutes % 60);
    out += text;
  }
  return out;
}

// Converts the workbook to gnumeric's own (XML) file and reads that.
Gnumeric ReadWithGnumeric(const std::string& xlsx) {
  const std::string out = xlsx + ".gnumeric";
  // Its settings and cache go beside the files, not into the user's home.
  const std::string home = xlsx.substr(0, xlsx.find_last_of('/'));
  // The gnumeric file is gzip-compressed XML, hence the second step. The && makes the exit status
  // non-zero if either program fails.
  const std::string command = "HOME='" + home + "' XDG_CONFIG_HOME='" + home +
                              "' XDG_CACHE_HOME='" + home + "' ssconvert '" + xlsx + "' '" + out +
                              "' >/dev/null 2>&1 && gzip -dc '" + out + "' > '" + out + ".xml'";
  Gnumeric g;
  if (std::system(command.c_str()) != 0) return g;
  const std::string xml = fs::ReadFile(out + ".xml").value_or("");
  g.sheetName = First(xml, "<gnm:Sheet [^>]*>\\s*<gnm:Name>([^<]*)<");
  g.headerLeft = First(xml, "<gnm:Header Left=\"([^\"]*)\"");
  g.headerRight = First(xml, "<gnm:Header [^>]*Right=\"([^\"]*)\"");
  g.paper = First(xml, "<gnm:paper>([^<]*)<");
  g.scale = First(xml, "<gnm:Scale ([^/]*) ?/>");
  g.freeze = First(xml, "<gnm:FreezePanes ([^/]*)/>");
  struct Region {
    int c0, r0, c1, r1;
    std::string format;
    bool bold;
  };
  std::vector<Region> regions;
  // Groups 1 to 4 are the rectangle, column before row, then come the number format and the bold
  // flag. The pattern relies on the attributes standing in the order gnumeric writes them.
  const std::regex region(
      "<gnm:StyleRegion startCol=\"(\\d+)\" startRow=\"(\\d+)\" endCol=\"(\\d+)\" "
      "endRow=\"(\\d+)\">\\s*<gnm:Style [^>]*Format=\"([^\"]*)\"[^>]*>\\s*<gnm:Font "
      "[^>]*Bold=\"(\\d)\"");
  for (std::sregex_iterator it(xml.begin(), xml.end(), region), end; it != end; ++it) {
    const std::smatch& m = *it;
    regions.push_back({std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]),
                       Unescape(m[5]), m[6] == "1"});
  }
  // Both ends of a region belong to it. A cell in no region gets the format "(none)", which then
  // shows up in its text and fails the comparison.
  auto styleAt = [&regions](int row, int col) {
    for (const Region& r : regions) {
      if (row >= r.r0 && row <= r.r1 && col >= r.c0 && col <= r.c1) return r;
    }
    return Region{0, 0, 0, 0, "(none)", false};
  };
  // Here the row comes before the column. A cell written in any other form does not match and
  // stays absent, so a name such as =1+1 must have arrived as plain text to be found.
  const std::regex cell("<gnm:Cell Row=\"(\\d+)\" Col=\"(\\d+)\" ValueType=\"(\\d+)\">([^<]*)<");
  int headingRow = -1;
  for (std::sregex_iterator it(xml.begin(), xml.end(), cell), end; it != end; ++it) {
    const std::smatch& m = *it;
    const int row = std::stoi(m[1]);
    const int col = std::stoi(m[2]);
    const std::string value = Unescape(m[4]);
    std::string& held = g.cells[{row, col}];
    // Value type 60 is a string and 40 a number; dates are numbers too and can be told only by
    // their format.
    if (m[3] == "60") {
      held = "s:" + value;
      // The heading row is found by its first heading, since it is row 0 in the full dump and row
      // 2 in the lists.
      if (value == "番号") headingRow = row;
    } else if (m[3] == "40") {
      const std::string format = styleAt(row, col).format;
      if (format == "yyyy/mm/dd") {
        held = "d:" + SerialText(std::stod(value), false);
      } else if (format == "yyyy/mm/dd hh:mm") {
        held = "t:" + SerialText(std::stod(value), true);
      } else {
        // An unexpected format is added to the text, so 70 shown with two decimals reads "n:70
        // (0.00)" and does not pass for "n:70".
        held = "n:" + value + (format == "General" ? "" : " (" + format + ")");
      }
    } else {
      // Other types keep their number in the text, so that a failure shows what the cell became.
      held = "type " + std::string(m[3]) + ":" + value;
    }
  }
  // The first and last columns must be bold and the row below must not be, or a sheet that is bold
  // throughout would pass.
  g.headingBold = headingRow >= 0 && styleAt(headingRow, 0).bold && styleAt(headingRow, 7).bold &&
                  !styleAt(headingRow + 1, 0).bold;
  return g;
}

// Names a spreadsheet could change: codes beyond plain Shift-JIS, half-width
// kana, 32 bytes, a formula, a number, names stored before a comma or a
// leading + were refused.
struct Student {
  const char* name;
  const char* birthDate;
  std::string birthCell;
  std::vector<std::string> lines;               // record book lines (UTF-8)
  std::vector<std::vector<std::string>> cells;  // grade .. time stamp per line
};
// Names must differ from each other, and so must the time stamps of one student: ExpectRows finds
// the expected cells by these two alone. The score 070 is expected as text, because as a number it
// would lose its zero.
const std::vector<Student>& Students() {
  static const std::vector<Student> kStudents = {
      {"髙橋﨑子",
       "2012. 4. 1",
       "d:2012-04-01",
       {"2024. 5.10  9:05\t１５級\t80\t合格\t済", "2024.11.11 13:30\t１４級\tJP0\t　\t　"},
       {{"s:１５級", "n:80", "s:合格", "s:済", "t:2024-05-10 09:05"},
        {"s:１４級", "s:JP0", "s:　", "s:　", "t:2024-11-11 13:30"}}},
      {"①～ﾃｽﾄｶﾞｯｺｳ",
       "2014.11.11",
       "d:2014-11-11",
       {"2024. 5.12 10:00\t１５級\t100\t合格\t　"},
       {{"s:１５級", "n:100", "s:合格", "s:　", "t:2024-05-12 10:00"}}},
      {"あいうえおかきくけこさしすせそた",
       "2010.12.31",
       "d:2010-12-31",
       {"2024. 6. 1 10:00\t初段\t0\t　\t　"},
       {{"s:初段", "n:0", "s:　", "s:　", "t:2024-06-01 10:00"}}},
      {"=1+1", "2011. 1. 2", "d:2011-01-02", {}, {}},
      {"007",
       "2011. 1. 3",
       "d:2011-01-03",
       {"2024. 5.10 11:00\t１５級\t070\t合格\t　"},
       {{"s:１５級", "s:070", "s:合格", "s:　", "t:2024-05-10 11:00"}}},
      {"田中,太郎",
       "2011. 1. 4",
       "d:2011-01-04",
       {"2024. 5.10 12:00\t１５級\t60\t　\t　"},
       {{"s:１５級", "n:60", "s:　", "s:　", "t:2024-05-10 12:00"}}},
      {"+81",
       "2011. 1. 5",
       "d:2011-01-05",
       {"2024. 5.10 12:01\t１６級\t50\t　\t　"},
       {{"s:１６級", "n:50", "s:　", "s:　", "t:2024-05-10 12:01"}}},
  };
  return kStudents;
}

// The content of a record book, each line ended by CR LF. No lines give an empty book, as for the
// student =1+1.
std::string Lines(const std::vector<std::string>& utf8) {
  std::string bytes;
  for (const std::string& line : utf8) bytes += Sj(line) + "\r\n";
  return bytes;
}

// A store holding the sample students. Student is the sample row above, while test::Student makes
// what BookOf takes.
struct WorkbookSchool : test::StoreStation {
  WorkbookSchool() {
    for (const Student& s : Students())
      Put(BookOf(test::Student(s.name, s.birthDate)), Lines(s.lines));
  }
};

// In column order, 0 to 7; the last five are the columns that Student::cells holds.
const char* const kHeadings[] = {"番号", "名前", "誕生日", "級／段",
                                 "得点", "合否", "証書",   "日付"};

// The data rows, by name and index, in the order the CSV file has them.
void ExpectRows(const Gnumeric& g, int firstRow, const std::vector<std::string>& csvLines,
                const std::string& what) {
  // The headings stand right above the first data row, so firstRow is at least 1. Asking count
  // before at makes an absent cell compare as empty instead of throwing.
  for (int c = 0; c < 8; ++c)
    EXPECT_EQ(g.cells.count({firstRow - 1, c}) ? g.cells.at({firstRow - 1, c}) : "",
              std::string("s:") + kHeadings[c])
        << what;
  // Counts how often each name and time stamp came up. Each may come once, so a line repeated in
  // place of another is noticed even where the index numbers agree.
  std::map<std::string, int> seen;
  int row = firstRow;
  for (const std::string& line : csvLines) {
    // substr(2) takes off the "s:". An absent name becomes "(none)", which belongs to no student,
    // and the assertion below then leaves this function but not the test that called it.
    const std::string name = g.cells.count({row, 1}) ? g.cells.at({row, 1}).substr(2) : "(none)";
    const auto student = std::find_if(Students().begin(), Students().end(),
                                      [&name](const Student& s) { return name == s.name; });
    ASSERT_NE(student, Students().end()) << what << " row " << row << " " << name;
    // The row's index number, as the CSV line has it.
    EXPECT_EQ(g.cells.at({row, 0}), "n:" + line.substr(0, line.find(','))) << what;
    EXPECT_EQ(g.cells.at({row, 2}), student->birthCell) << what << " " << name;
    // Which of the student's lines: the one of this time stamp (each line has its own).
    const std::string stamp = g.cells.count({row, 7}) ? g.cells.at({row, 7}) : "";
    const auto line = std::find_if(student->cells.begin(), student->cells.end(),
                                   [&stamp](const auto& cells) { return cells[4] == stamp; });
    // Finding no line is right only for a student who has none: both sides are true for =1+1 and
    // must be false for everyone else.
    EXPECT_EQ(line == student->cells.end(), student->cells.empty()) << what << " " << stamp;
    ++seen[name + stamp];
    for (int c = 3; c < 8; ++c) {
      // Columns 3 to 7 map to cells 0 to 4; a student without lines must have all five empty.
      const std::string want = line == student->cells.end() ? "" : (*line)[c - 3];
      const std::string got = g.cells.count({row, c}) ? g.cells.at({row, c}) : "";
      EXPECT_EQ(got, want) << what << " " << name << " column " << c;
    }
    ++row;
  }
  // row is now one past the last CSV line, and neither a number nor a name may stand there.
  EXPECT_EQ(g.cells.count({row, 0}) + g.cells.count({row, 1}), 0u)
      << what << ": rows beyond the CSV's";
  for (const auto& [line, times] : seen) EXPECT_EQ(times, 1) << what << " " << line;
}

// The lines of a CSV file in UTF-8 without the first skip ones: 1 for the full dump's headings, 3
// for a list's school name, title and headings. An unreadable file gives no lines, and text after
// the last CR LF is left out.
std::vector<std::string> CsvLines(const std::string& path, size_t skip) {
  const std::string text = Cp932ToUtf8(fs::ReadFile(path).value_or(""));
  std::vector<std::string> lines;
  for (size_t from = 0, end; (end = text.find("\r\n", from)) != std::string::npos; from = end + 2)
    lines.push_back(text.substr(from, end - from));
  lines.erase(lines.begin(), lines.begin() + static_cast<long>(std::min(skip, lines.size())));
  return lines;
}

TEST(ListWorkbook, ASpreadsheetReadsEveryListWithItsCellsTyped) {
  // Without the program nothing here would be checked, so its absence is a failure and not a
  // skipped test.
  if (std::system("command -v ssconvert >/dev/null") != 0) GTEST_FAIL() << "ssconvert missing";
  WorkbookSchool school;
  const StudentsTable table = LoadStudentsTable(school.store);
  // The & has to survive twice: it is escaped in XML, and in a workbook's page header it starts a
  // formatting code.
  const std::string schoolName = "コルベナ珠算教室 R&D";
  const std::string dump = school.dir.Path(kFullDumpName);
  ASSERT_TRUE(WriteFullDump(dump, table, Sj(schoolName)));

  struct List {
    const char* csv;
    ListType type;
  } lists[] = {{"生徒名簿.csv", ListType::kLatest},
               {"月間受験者名簿.csv", ListType::kPeriod},
               {"級別名簿.csv", ListType::kGradeInPeriod},
               {kAllStudentsCsvName, ListType::kPeriod},
               {kPersonalCsvName, ListType::kLatest}};
  // Covers all the record lines of the sample students, so the period itself drops none of them.
  const DatePeriod period{20240501, 20241231};
  const std::string title = "検定試験　資料　級順　最新名簿 2024年09月01日";
  for (const List& list : lists) {
    // Position 24 of the grade list is １５級 (GradeIndex 6).
    const std::vector<ListRow> rows = SearchList(table, list.type, period, 24);
    // A search that found nothing would leave ExpectRows without a row to compare.
    ASSERT_FALSE(rows.empty()) << list.csv;
    ASSERT_TRUE(WriteResultCsv(school.dir.Path(list.csv),
                               SelectedListDocument(table, rows, Sj(schoolName), Sj(title))));
  }
  // A printed list's workbook, written apart from its CSV file on a thread of its own.
  const std::string apartCsv = school.dir.Path("全員成績リスト（印刷）.csv");
  const ResultListDocument apart = SelectedListDocument(
      table, SearchList(table, ListType::kPeriod, period, 24), Sj(schoolName), Sj(title));
  {
    ResultSheetThread sheet(std::make_unique<DocumentRows>(apart), apartCsv, Sj(schoolName),
                            Sj(title));
    // kApart leaves the workbook to the thread above; a default ResultCsvFile makes one itself on
    // Commit.
    ResultCsvFile csv(ResultCsvFile::Workbook::kApart);
    ASSERT_TRUE(csv.Open(apartCsv, Sj(schoolName), Sj(title)));
    for (const ResultListRow& row : apart.rows) ASSERT_TRUE(csv.Add(row));
    ASSERT_TRUE(csv.Commit());
    // Comes after Commit, so that a CSV file that failed leaves the block with the sheet undecided
    // and no workbook is put in place.
    sheet.Keep();
    ASSERT_TRUE(sheet.Wait());
  }

  const Gnumeric full = ReadWithGnumeric(WorkbookPathOf(dump));
  EXPECT_EQ(full.sheetName, "FullDump");
  EXPECT_EQ(full.headerLeft, schoolName);
  // Only the heading row is frozen here, so scrolling starts at A2; the lists have three rows on
  // top and start at A4.
  EXPECT_EQ(full.freeze, "FrozenTopLeft=\"A1\" UnfrozenTopLeft=\"A2\"");
  EXPECT_TRUE(full.headingBold);
  ExpectRows(full, 1, CsvLines(dump, 1), "FullDump");
  // Seven record lines and one row for the student without any. ExpectRows takes its row count
  // from the CSV file, so a CSV file short of rows would otherwise go unnoticed.
  EXPECT_EQ(CsvLines(dump, 1).size(), 8u);

  std::vector<List> written(std::begin(lists), std::end(lists));
  // The workbook made on the thread has to pass the same checks as those made along with their CSV
  // files.
  written.push_back({"全員成績リスト（印刷）.csv", ListType::kPeriod});
  for (const List& list : written) {
    const std::string csv = school.dir.Path(list.csv);
    const Gnumeric g = ReadWithGnumeric(WorkbookPathOf(csv));
    // The sheet is named after the file, less the four bytes of ".csv".
    const std::string sheet = std::string(list.csv).substr(0, std::string(list.csv).size() - 4);
    EXPECT_EQ(g.sheetName, sheet);
    EXPECT_EQ(g.cells.at({0, 0}), "s:" + schoolName) << sheet;
    EXPECT_EQ(g.cells.at({1, 0}), "s:" + title) << sheet;
    EXPECT_EQ(g.headerLeft, schoolName) << sheet;
    EXPECT_EQ(g.headerRight, title) << sheet;
    EXPECT_EQ(g.paper, "iso_a4") << sheet;
    // One page wide, with the number of pages downwards left free.
    EXPECT_EQ(g.scale, "type=\"size_fit\" cols=\"1\" rows=\"0\"") << sheet;
    EXPECT_EQ(g.freeze, "FrozenTopLeft=\"A1\" UnfrozenTopLeft=\"A4\"") << sheet;
    EXPECT_TRUE(g.headingBold) << sheet;
    ExpectRows(g, 3, CsvLines(csv, 3), sheet);
  }
}

// A workbook from an earlier run stands in the folder, and only a successful Commit may replace
// it.
TEST(ListWorkbook, ACancelledOrFailedListLeavesNoWorkbook) {
  test::TempDir dir;
  const std::string csv = dir.Path("生徒名簿.csv");
  const std::string older = dir.Write("生徒名簿.xlsx", "older");
  ResultListRow row;
  row.name = Sj("山田");
  {
    ResultCsvFile file;
    ASSERT_TRUE(file.Open(csv, Sj("塾"), Sj("名簿")));
    ASSERT_TRUE(file.Add(row));
    file.Discard();
  }
  {
    ResultCsvFile file;  // dropped unfinished
    ASSERT_TRUE(file.Open(csv, Sj("塾"), Sj("名簿")));
  }
  EXPECT_EQ(dir.Read("生徒名簿.xlsx"), "older");
  // The temporary file stands beside the workbook under its name plus ".tmp", and both ways of
  // giving up must remove it.
  EXPECT_FALSE(fs::Exists(older + ".tmp"));
  EXPECT_FALSE(fs::Exists(csv));
  ResultCsvFile file;
  ASSERT_TRUE(file.Open(csv, Sj("塾"), Sj("名簿")));
  ASSERT_TRUE(file.Add(row));
  ASSERT_TRUE(file.Commit());
  // An xlsx file is a zip archive, and those begin with the letters PK.
  EXPECT_EQ(dir.Read("生徒名簿.xlsx").substr(0, 2), "PK");
  EXPECT_FALSE(WriteResultCsv(dir.Path("no-such-folder/x.csv"), {}));
  EXPECT_FALSE(fs::Exists(dir.Path("no-such-folder")));
}

// Written apart, a workbook goes into place only when kept: dropped while its
// rows are still going, left undecided, or where it cannot be made, an older
// workbook stays as it was and no temporary file is left.
TEST(ListWorkbook, AWorkbookWrittenApartIsPutInPlaceOnlyWhenKept) {
  test::TempDir dir;
  const std::string csv = dir.Path("全員成績リスト.csv");
  const std::string older = dir.Write("全員成績リスト.xlsx", "older");
  ResultListDocument many;
  ResultListRow row;
  row.name = Sj("山田");
  row.birthDate = "2016. 4. 1";
  row.line = {"2024. 5.10 14:05", Sj("１５級"), "80", Sj("合格"), Sj("　")};
  // Enough rows that the thread is very likely still writing them when Drop is called.
  for (int n = 1; n <= 20000; ++n) {
    row.number = n;
    many.rows.push_back(row);
  }
  {
    ResultSheetThread sheet(std::make_unique<DocumentRows>(many), csv, Sj("塾"), Sj("一覧"));
    sheet.Drop();
    EXPECT_FALSE(sheet.Wait());
  }
  { ResultSheetThread undecided(std::make_unique<DocumentRows>(many), csv, Sj("塾"), Sj("一覧")); }
  // The undecided sheet saw neither Keep, Drop nor Wait, so its destructor alone had to end the
  // thread and clear up.
  EXPECT_EQ(dir.Read("全員成績リスト.xlsx"), "older");
  EXPECT_FALSE(fs::Exists(older + ".tmp"));
  {
    ResultSheetThread sheet(std::make_unique<DocumentRows>(many), dir.Path("no-such/x.csv"),
                            Sj("塾"), Sj("一覧"));
    // Keep cannot rescue a workbook whose folder does not exist: Wait reports the failure, and the
    // folder is not created.
    sheet.Keep();
    EXPECT_FALSE(sheet.Wait());
  }
  EXPECT_FALSE(fs::Exists(dir.Path("no-such")));
  ResultSheetThread sheet(std::make_unique<DocumentRows>(many), csv, Sj("塾"), Sj("一覧"));
  sheet.Keep();
  EXPECT_TRUE(sheet.Wait());
  EXPECT_EQ(dir.Read("全員成績リスト.xlsx").substr(0, 2), "PK");
  EXPECT_FALSE(fs::Exists(older + ".tmp"));
}

// A text gets a typed cell only where the type can hold it: 007 as a number would come back as 7,
// and 24:00 is past the last minute of a day. Such texts stay text and are not dropped.
TEST(ListWorkbook, CellTypesOfTheLineTexts) {
  struct Case {
    SheetCell cell;
    SheetCell::Type type;
  } cases[] = {
      {NumberOrTextCell("70"), SheetCell::Type::kNumber},
      {NumberOrTextCell("0"), SheetCell::Type::kNumber},
      {NumberOrTextCell("007"), SheetCell::Type::kText},
      {NumberOrTextCell("JP0"), SheetCell::Type::kText},
      {NumberOrTextCell(""), SheetCell::Type::kEmpty},
      {BirthDateCell("2012. 4. 1"), SheetCell::Type::kDate},
      {BirthDateCell("2014.11.11"), SheetCell::Type::kDate},
      {BirthDateCell("2014.02.30"), SheetCell::Type::kText},  // no such day
      {BirthDateCell("1899.12.31"), SheetCell::Type::kText},  // before the spreadsheet's days
      {BirthDateCell("2014.11.11x"), SheetCell::Type::kText},
      {TimeStampCell("2024. 5.12  9:00"), SheetCell::Type::kDateTime},
      {TimeStampCell("2024. 5.12 24:00"), SheetCell::Type::kText},
      {TimeStampCell("2024. 5.12"), SheetCell::Type::kText},
  };
  for (const Case& c : cases) EXPECT_EQ(c.cell.type, c.type) << c.cell.text;
  // Only the ending of the file name is exchanged; the dot in the folder a.b is not taken for one,
  // and a name without an ending gets .xlsx added.
  EXPECT_EQ(WorkbookPathOf("a.b/生徒名簿.csv"), "a.b/生徒名簿.xlsx");
  EXPECT_EQ(WorkbookPathOf("a.b/FullDump"), "a.b/FullDump.xlsx");
}

}  // namespace
}  // namespace kalvora
