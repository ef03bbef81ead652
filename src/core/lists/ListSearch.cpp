/*
 * Picks lines out of the students table and returns them as pairs of positions, grouped by grade
 * from the lowest index up. Both searches first turn pick-list positions into grade indexes, then
 * walk the table once, filter its lines and file the survivors in one bucket per grade. The result
 * holds positions instead of copies, so it fits the table only while entries and lines keep their
 * places.
 */
#include "core/lists/ListSearch.h"

#include <array>

namespace kalvora {
namespace {

constexpr int kPickListSize = kHighestGrade;

// Rows gathered per grade in one pass, then joined from ２０級 up: the same
// order as a scan per grade, without thirty passes over the table.
class GradeBuckets {
 public:
  // A grade outside the range is dropped silently, which also keeps the array index valid.
  void Add(GradeIndex g, size_t entry, size_t line) {
    if (g >= kLowestGrade && g <= kHighestGrade)
      buckets_[g].push_back({static_cast<uint32_t>(entry), static_cast<uint32_t>(line)});
  }
  std::vector<ListRow> Joined() const {
    size_t total = 0;
    for (const auto& bucket : buckets_) total += bucket.size();
    std::vector<ListRow> rows;
    rows.reserve(total);
    // Buckets were filled in table order, so appending them whole keeps entry and line order
    // within a grade.
    for (GradeIndex g = kLowestGrade; g <= kHighestGrade; ++g)
      rows.insert(rows.end(), buckets_[g].begin(), buckets_[g].end());
    return rows;
  }

 private:
  std::array<std::vector<ListRow>, kHighestGrade + 1> buckets_;
};

}  // namespace

GradeIndex GradeFromPickPosition(int position) {
  // With 30 grades, position 0 gives 30, position 29 gives 1, and -1 or 30 gives kNoGrade.
  if (position < 0 || position >= kPickListSize) return kNoGrade;
  return kHighestGrade - position;
}

std::vector<ListRow> SearchList(const StudentsTable& table, ListType type, const DatePeriod& period,
                                int gradePickPosition) {
  GradeBuckets buckets;
  const GradeIndex chosen = GradeFromPickPosition(gradePickPosition);
  if (type == ListType::kGradeInPeriod && chosen == kNoGrade) return {};
  for (size_t e = 0; e < table.size(); ++e) {
    const std::span<const TableLine> lines = table[e].lines;
    if (type == ListType::kLatest) {
      // The period plays no part for this type. An empty book has no last line, and back() on it
      // would be undefined.
      if (!lines.empty()) buckets.Add(lines.back().grade, e, lines.size() - 1);
      continue;
    }
    for (size_t l = 0; l < lines.size(); ++l) {
      const TableLine& line = lines[l];
      if (!period.Contains(line.dateKey)) continue;
      if (type == ListType::kGradeInPeriod && line.grade != chosen) continue;
      buckets.Add(line.grade, e, l);
    }
  }
  return buckets.Joined();
}

std::vector<ListRow> SearchBatch(const StudentsTable& table, const BatchSearch& search) {
  const GradeIndex upper = GradeFromPickPosition(search.upperPosition);
  const GradeIndex lower = GradeFromPickPosition(search.lowerPosition);
  GradeBuckets buckets;
  for (size_t e = 0; e < table.size(); ++e) {
    const std::span<const TableLine> lines = table[e].lines;
    for (size_t l = 0; l < lines.size(); ++l) {
      const TableLine& line = lines[l];
      if (!search.period.Contains(line.dateKey)) continue;
      // The default positions 0 and 19 give upper 30 and lower 11. A lower grade above the upper
      // one matches nothing.
      if (line.grade == kNoGrade || line.grade < lower || line.grade > upper) continue;
      if (!line.record.IsPass()) continue;
      if (line.record.IsCertificateIssued() && !search.doubleIssue) continue;
      buckets.Add(line.grade, e, l);
    }
  }
  return buckets.Joined();
}

CalendarDate OneMonthBack(const CalendarDate& today) {
  CalendarDate back = today;
  if (--back.month == 0) {
    back.month = 12;
    --back.year;
  }
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The leap year is judged after the January step, on the year landed in.
  const bool leap = (back.year % 4 == 0 && back.year % 100 != 0) || back.year % 400 == 0;
  const int days = kDays[back.month - 1] + (back.month == 2 && leap ? 1 : 0);
  // 31 March 2024 becomes 31 February, beyond 29 days, so today is returned unchanged instead of
  // being clipped.
  return back.day > days ? today : back;
}

}  // namespace kalvora
