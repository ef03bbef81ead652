#pragma once
// Output that the list screens share: where their files go, printing a result
// list together with its CSV file, and the CSV file alone. Long lists stream:
// CSV lines are written as the rows come, then pages composed and printed one
// at a time, off the screen's thread under its progress bar with the cancel
// button. The CSV file is finished before the first page; a cancelled output
// leaves no PDF and no temporary file (a CSV cancelled before it was finished
// leaves an older one as it was).
#include <QString>
#include <functional>
#include <memory>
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

// A fresh pass over a list's rows: the CSV file and the pages each take one.
using RowSourceMaker = std::function<std::unique_ptr<ResultRowSource>()>;

// A list longer than this asks before it goes to a printer.
inline constexpr int kPagesAskedBeforePrinting = 100;
// 「成績リストは 12,236 ページあります。印刷しますか？」
QString PrintLongListQuestion(int pages);

// Writes the CSV file at csvPath, then prints the list (print dialog or the
// list PDF folder) into a PDF named after the CSV file. A cancelled dialog ends
// it with nothing written; every failure is told in a box captioned "印刷".
// Needs the context's configuration; without one nothing happens.
void PrintListThenCsv(QWidget* parent, const StationContext& context, const ListHeadings& headings,
                      const RowSourceMaker& rows, const ResultListOptions& options,
                      const std::string& csvPath, OutputProgress& progress);

// Writes the CSV file as its rows come. The path once written, an empty path
// when it could not be written, nullopt when the teacher cancelled.
std::optional<std::string> WriteCsvShowing(const std::string& path, const std::string& schoolName,
                                           const std::string& title, ResultRowSource& rows,
                                           OutputProgress& progress);

}  // namespace kalvora
