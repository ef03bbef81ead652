#pragma once
// Rewrites of a record book's content, each one pass over the old lines. Lines
// are copied unchanged (a last line without CR LF gets one); lines are matched
// by their first 16 bytes, the 日時.
#include <string>
#include <string_view>

#include "core/store/ResultRecord.h"

namespace kalvora::store {

// Inserts the result before the first line with a later 日時, or appends it.
// A line with the same 日時 keeps its place and the result is dropped.
std::string InsertResult(std::string_view content, const ResultRecord& result);

// Replaces every line with the result's 日時 by the result; appends it when none has it.
std::string ReplaceResult(std::string_view content, const ResultRecord& result);

// Leaves out every line with this 日時.
std::string RemoveResult(std::string_view content, std::string_view dateTime);

bool HasResult(std::string_view content, std::string_view dateTime);

}  // namespace kalvora::store
