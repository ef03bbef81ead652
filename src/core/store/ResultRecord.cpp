/*
 * Converts a result between a book line, a labelled field list and the five strings of a
 * ResultRecord. The table kColumns describes the fields and Slots lists the members in the same
 * order, so each conversion is a loop pairing the two by index. The table's limits are applied
 * when a line or its key is written, not when one is read.
 */
#include "core/store/ResultRecord.h"

#include "core/store/ResultLineRef.h"

#include <array>
#include <vector>

#include "core/store/StoreLines.h"
#include "core/store/StoreTexts.h"

namespace kalvora {
namespace {

namespace text = store_text;

// Label, limit, blank, list width and full-width flag of each field, in line order.
struct ColumnFormat {
  const char* label;
  size_t limit;
  const char* blank;
  int width;
  int fullWidth;
};

// Row order must agree with Slots and with the field numbers of ResultLineRef; moving a row in one
// place alone would put values under the wrong label.
constexpr std::array<ColumnFormat, kResultColumnCount> kColumns = {{
    {text::kDateTime, ResultRecord::kDateTimeMax, text::kBlank, 16, 0},
    {text::kGrade, ResultRecord::kGradeMax, text::kBlank, 6, 1},
    {text::kScore, ResultRecord::kScoreMax, text::kBlank, 4, 0},
    {text::kPassMark, ResultRecord::kPassMarkMax, text::kFullWidthBlank, 4, 1},
    {text::kCertificate, ResultRecord::kCertificateMax, text::kFullWidthBlank, 4, 1},
}};

// The fields in line order (const or not, as the record).
template <class Record>
auto Slots(Record& r) {
  return std::array{&r.dateTime, &r.grade, &r.score, &r.passMark, &r.certificate};
}

}  // namespace

ResultRecord ResultRecord::FromLine(std::string_view line) {
  std::vector<std::string> fields = store::LineFields(line);
  ResultRecord record;
  auto slots = Slots(record);
  for (size_t i = 0; i < slots.size(); ++i) {
    *slots[i] = i < fields.size() ? std::move(fields[i]) : std::string(kColumns[i].blank);
  }
  return record;
}

ResultRecord ResultRecord::FromFields(const FieldList& fields) {
  ResultRecord record;
  auto slots = Slots(record);
  for (size_t i = 0; i < slots.size(); ++i) {
    // Items are found by label, so their order is free and other labels are ignored. An item that
    // is present but empty stays empty here.
    const std::string* value = fields.Find(kColumns[i].label);
    *slots[i] = value ? *value : std::string(kColumns[i].blank);
  }
  return record;
}

FieldList ResultRecord::ToFields() const {
  FieldList list;
  auto slots = Slots(*this);
  for (size_t i = 0; i < slots.size(); ++i) list.items.push_back({kColumns[i].label, *slots[i]});
  return list;
}

std::string ResultRecord::ToLine() const {
  auto slots = Slots(*this);
  std::array<std::string, kResultColumnCount> values;
  for (size_t i = 0; i < slots.size(); ++i) {
    // No empty value may reach the line: a reader skips runs of separators, so an empty 得点 would
    // make the 合否 after it read as the score.
    values[i] = store::FieldValue(*slots[i], kColumns[i].limit, kColumns[i].blank);
  }
  return store::JoinLine({values[0], values[1], values[2], values[3], values[4]});
}

// Uses the same limit and blank as column 0 in ToLine, so a stamp that writing alters still
// matches its own line. Change the two together.
std::string ResultRecord::StampKey() const {
  return store::FieldValue(dateTime, kDateTimeMax, kColumns[0].blank);
}

bool ResultRecord::IsPass() const {
  return passMark == text::kPass;
}

bool ResultRecord::IsCertificateIssued() const {
  return certificate == text::kIssued;
}

// The caller must pass 0 to 4, as the index is not checked. The view refers to constant text and
// so outlives any line.
std::string_view ResultFieldBlank(int field) {
  return kColumns[field].blank;
}

ResultColumn ResultColumnInfo(int column) {
  if (column < 0 || column >= kResultColumnCount) return {};
  const ColumnFormat& format = kColumns[column];
  return {format.label, format.width, format.fullWidth};
}

}  // namespace kalvora
