/*
 * Builds the new text of a record book from the old text in memory; RecordBooks does the reading
 * and writing around it. Lines are matched through CompareStamp alone, whatever their other fields
 * say. ResultRecord::ToLine brings its own line end, so a new line is added as it is, while an old
 * one goes through CopyLine.
 */
#include "core/store/RecordBookText.h"

#include "core/store/StoreLines.h"

namespace kalvora::store {
namespace {

void CopyLine(std::string& out, std::string_view line) {
  out.append(line);
  out += kLineEnd;
}

}  // namespace

std::string InsertResult(std::string_view content, const ResultRecord& result) {
  std::string newLine = result.ToLine();
  std::string stamp = result.StampKey();
  std::string out;
  out.reserve(content.size() + newLine.size() + 2);
  bool written = false;
  for (std::string_view line : SplitFileLines(content)) {
    int order = CompareStamp(line, stamp);
    if (!written && order > 0) {
      // With lines at 10:00 and 12:00 and a result at 11:00, the 12:00 line is the first with
      // order > 0 and the result goes in ahead of it. This relies on the book ascending by stamp.
      out += newLine;
      written = true;
    } else if (order == 0) {
      // Counts the result as present, so that no later line and not the end of the loop adds it.
      written = true;
    }
    CopyLine(out, line);
  }
  if (!written) out += newLine;
  return out;
}

std::string ReplaceResult(std::string_view content, const ResultRecord& result) {
  std::string newLine = result.ToLine();
  std::string stamp = result.StampKey();
  std::string out;
  bool replaced = false;
  for (std::string_view line : SplitFileLines(content)) {
    if (CompareStamp(line, stamp) == 0) {
      out += newLine;
      replaced = true;
    } else {
      CopyLine(out, line);
    }
  }
  if (!replaced) out += newLine;
  return out;
}

std::string RemoveResult(std::string_view content, std::string_view dateTime) {
  std::string out;
  for (std::string_view line : SplitFileLines(content)) {
    if (CompareStamp(line, dateTime) != 0) CopyLine(out, line);
  }
  return out;
}

bool HasResult(std::string_view content, std::string_view dateTime) {
  for (std::string_view line : SplitFileLines(content)) {
    if (CompareStamp(line, dateTime) == 0) return true;
  }
  return false;
}

}  // namespace kalvora::store
