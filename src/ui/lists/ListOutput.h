#pragma once
// Output that the list screens share: where their files go, printing a result
// list together with its CSV file, and the CSV file alone. Long lists stream:
// pages are composed and printed one at a time and CSV lines written as the
// rows come, under the screen's progress bar with its cancel button. A
// cancelled output leaves no PDF and no CSV file (an older CSV stays as it was).
#include <optional>
#include <string>

#include "core/lists/ResultList.h"
#include "core/print/ResultListComposer.h"

class QWidget;

namespace kalvora {

struct StationContext;
class OutputProgress;

// Where the list screens write their files: the station folder, else the
// current folder.
std::string ListOutputPath(const StationContext& context, const std::string& fileName);

// School name and the titles of a list as printed and as written in its CSV file.
struct ListHeadings {
  std::string schoolName;
  std::string printTitle;
  std::string csvTitle;
};

// Prints the list (print dialog or the list PDF folder) and writes the CSV
// file at csvPath in the same pass over the rows. A cancelled dialog ends it
// with nothing written; every failure is told in a box captioned "印刷".
// Needs the context's configuration; without one nothing happens.
void PrintListThenCsv(QWidget* parent, const StationContext& context, const ListHeadings& headings,
                      ResultRowSource& rows, const ResultListOptions& options,
                      const std::string& csvPath, OutputProgress& progress);

// Writes the CSV file as its rows come. The path once written, an empty path
// when it could not be written, nullopt when the teacher cancelled.
std::optional<std::string> WriteCsvShowing(const std::string& path, const std::string& schoolName,
                                           const std::string& title, ResultRowSource& rows,
                                           OutputProgress& progress);

}  // namespace kalvora
