#pragma once
// The text form of a record file, for people who author problem sets: one
// record per line. A line that ends in CR LF is a record that ends in CR LF
// (as the station writes text lines); a bare LF only separates records (as the
// profile rows, which carry no line end). The conversion is byte for byte.
#include <string>
#include <string_view>
#include <vector>

namespace kalvora {

std::vector<std::string> RecordsFromText(std::string_view text);

// False when a record cannot be written as one line of text (it holds a LF
// other than a final CR LF, or ends in a bare CR); `text` is then incomplete.
bool TextFromRecords(const std::vector<std::string>& records, std::string& text,
                     size_t* badRecord = nullptr);

}  // namespace kalvora
