#pragma once
// One line of a student's record book: 日時, 段級, 得点, 合否, 証書 (CP932).
#include <string>
#include <string_view>

#include "core/store/FieldList.h"

namespace kalvora {

struct ResultRecord {
  static constexpr size_t kDateTimeMax = 16;  // "%4d.%2d.%2d %2d:%2d"
  static constexpr size_t kGradeMax = 6;
  static constexpr size_t kScoreMax = 3;  // "%d", or "CR0" / "JP0"
  static constexpr size_t kPassMarkMax = 4;
  static constexpr size_t kCertificateMax = 2;

  std::string dateTime;
  std::string grade;
  std::string score;
  std::string passMark;
  std::string certificate;

  // The fields of a record-book line; a missing field reads as its blank.
  static ResultRecord FromLine(std::string_view line);
  // The items labelled 日時 … 証書; a missing item reads as its blank
  // (日時 as a single space, which matches no line).
  static ResultRecord FromFields(const FieldList& fields);

  // Exactly the five labelled items, in order.
  FieldList ToFields() const;
  // "%s\t%s\t%s\t%s\t%s\r\n", each field within its limit and never empty.
  std::string ToLine() const;

  // The 日時 as a written line carries it: the key by which lines are matched.
  std::string StampKey() const;

  bool IsPass() const;
  bool IsCertificateIssued() const;
};

// The column description that the list screens build their result columns from.
struct ResultColumn {
  std::string heading;  // CP932
  int width = 0;        // in characters
  int fullWidth = 0;    // 1 where the column holds full-width text
};

constexpr int kResultColumnCount = 5;

// Columns 0..4; any other number gives an empty heading, width 0 and flag 0.
ResultColumn ResultColumnInfo(int column);

}  // namespace kalvora
