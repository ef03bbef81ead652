#include "core/lists/StudentsTable.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <set>
#include <utility>

#include "core/platform/FileSystem.h"
#include "core/store/RecordStore.h"
#include "core/store/StoreFiles.h"
#include "core/store/StoreLines.h"
#include "core/text/DateText.h"

namespace kalvora {
namespace {

// Large enough to be its own mapping, so that a closed screen gives it back at once.
constexpr size_t kBlockBytes = 1 << 20;

// One "%d" as sscanf reads it (blanks, a sign, digits) from text at i.
bool ScanInt(std::string_view text, size_t& i, int& value) {
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const size_t digits = i;
  long n = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && n < 100000000)
    n = n * 10 + (text[i++] - '0');
  value = static_cast<int>(negative ? -n : n);
  return i > digits;
}

// ParseDate's "%d.%d.%d" without making a string of every line's 日時:
// loading a large school reads hundreds of thousands of them.
bool ScanDate(std::string_view text, CalendarDate& date) {
  size_t i = 0;
  CalendarDate d;
  if (!ScanInt(text, i, d.year) || i >= text.size() || text[i++] != '.') return false;
  if (!ScanInt(text, i, d.month) || i >= text.size() || text[i++] != '.') return false;
  if (!ScanInt(text, i, d.day)) return false;
  date = d;
  return true;
}

}  // namespace

TableLine MakeTableLine(std::string_view text) {
  TableLine line;
  line.record = ResultLineRef::Of(text);
  CalendarDate date;
  if (ScanDate(line.record.dateTime(), date)) line.dateKey = DateKey(date);
  thread_local std::string grade;  // short: no allocation per line
  grade.assign(line.record.grade());
  line.grade = GradeIndexFromName(grade);
  return line;
}

std::string_view StudentsTable::Keep(std::string_view bytes) {
  if (bytes.empty()) return {};
  if (blocks_.empty() || blockUsed_ + bytes.size() > blockSize_) {
    blockSize_ = std::max(kBlockBytes, bytes.size());
    blocks_.push_back(std::make_unique<char[]>(blockSize_));
    blockUsed_ = 0;
  }
  char* at = blocks_.back().get() + blockUsed_;
  std::memcpy(at, bytes.data(), bytes.size());
  blockUsed_ += bytes.size();
  return {at, bytes.size()};
}

void StudentsTable::AddEntry(std::string name, std::string birthDate) {
  StudentEntry entry;
  entry.index = static_cast<int>(entries_.size());
  entry.name = std::move(name);
  entry.birthDate = std::move(birthDate);
  entries_.push_back(std::move(entry));
  firstLine_.push_back(lines_.size());
}

void StudentsTable::AddBook(std::string_view bytes) {
  const std::string_view kept = Keep(bytes);
  for (std::string_view line : store::SplitFileLines(kept)) lines_.push_back(MakeTableLine(line));
}

void StudentsTable::Finish() {
  lines_.shrink_to_fit();
  for (size_t e = 0; e < entries_.size(); ++e) {
    const size_t first = firstLine_[e];
    const size_t last = e + 1 < entries_.size() ? firstLine_[e + 1] : lines_.size();
    entries_[e].lines = std::span<const TableLine>(lines_.data() + first, last - first);
  }
  firstLine_.clear();
  firstLine_.shrink_to_fit();
}

StudentsTable LoadStudentsTable(const RecordStore& store, const LoadProgress& progress) {
  auto report = [&progress](int percent) {
    if (progress) progress(percent);
  };
  report(0);
  const std::vector<RecordBookFile> list = store.ListRecordBooks();
  const size_t n = list.size();
  for (size_t k = 1; k <= n; ++k) report(static_cast<int>(10 * k / n));

  StudentsTable table;
  std::set<std::pair<std::string_view, std::string_view>> seen;
  for (size_t j = 0; j < n; ++j) {
    report(static_cast<int>(10 + 90 * j / n));
    const RecordBookFile& book = list[j];
    // The same student under two bodies' books would list, print and mark the same lines twice.
    if (!seen.emplace(book.name, book.birthDate).second) continue;
    table.AddEntry(book.name, book.birthDate);
    const std::string path = store.RecordBookPath(book.name, book.birthDate);
    if (path.empty()) continue;
    // Read as the store reads a book: whole, or not at all.
    if (std::optional<std::string> bytes = fs::ReadWholeFile(path, store_files::kRecordBookMax))
      table.AddBook(*bytes);
  }
  table.Finish();
  report(100);
  return table;
}

}  // namespace kalvora
