#pragma once
// A record-book line held as the places of its five fields in the book's
// bytes: 24 bytes a line where a ResultRecord takes five strings. Read exactly
// as ResultRecord::FromLine reads a line; the bytes must outlive the ref.
#include <cstdint>
#include <string_view>

#include "core/store/ResultRecord.h"

namespace kalvora {

class ResultLineRef {
 public:
  ResultLineRef() = default;
  static ResultLineRef Of(std::string_view line);

  std::string_view dateTime() const { return Field(0); }
  std::string_view grade() const { return Field(1); }
  std::string_view score() const { return Field(2); }
  std::string_view passMark() const { return Field(3); }
  std::string_view certificate() const { return Field(4); }
  // Field i in line order (0 = 日時 … 4 = 証書); a missing field reads as its blank.
  std::string_view Field(int i) const;

  bool IsPass() const;
  bool IsCertificateIssued() const;
  ResultRecord ToRecord() const;

 private:
  const char* text_ = nullptr;
  uint8_t start_[kResultColumnCount] = {};
  uint8_t size_[kResultColumnCount] = {};  // 0: the line lacks the field
};

// What a line that lacks field i (0..4) reads as: " " or "　".
std::string_view ResultFieldBlank(int field);

}  // namespace kalvora
