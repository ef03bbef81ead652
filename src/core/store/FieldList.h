#pragma once
// Labelled text fields in which result lines pass between the store and the
// screens. The store finds items by label ("日時", "段級", "得点", "合否", "証書")
// and carries items with other labels unread.
#include <string>
#include <string_view>
#include <vector>

namespace kalvora {

struct Field {
  std::string label;  // CP932, at most FieldList::kLabelMax bytes
  std::string value;  // CP932
};

class FieldList {
 public:
  static constexpr size_t kLabelMax = 35;

  std::vector<Field> items;
  // The record-book lines the list was read from (both the same for one line); 0 = none.
  int firstLine = 0;
  int lastLine = 0;

  size_t Count() const { return items.size(); }

  // Value of the first item with this label; nullptr when there is none.
  const std::string* Find(std::string_view label) const;

  // Sets the first item with this label, or adds one at the end.
  void Set(std::string_view label, std::string value);
};

}  // namespace kalvora
