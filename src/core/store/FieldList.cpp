/*
 * Finds and sets fields by a scan from the front, so with repeated labels the first one counts.
 */
#include "core/store/FieldList.h"

#include "core/text/Cp932.h"

namespace kalvora {

// The pointer leads into items, so it must not be used after an item is added or removed.
const std::string* FieldList::Find(std::string_view label) const {
  for (const Field& item : items) {
    if (item.label == label) return &item.value;
  }
  return nullptr;
}

void FieldList::Set(std::string_view label, std::string value) {
  for (Field& item : items) {
    if (item.label == label) {
      item.value = std::move(value);
      return;
    }
  }
  items.push_back({TruncateCp932(label, kLabelMax), std::move(value)});
}

}  // namespace kalvora
