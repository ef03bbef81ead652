#pragma once
// Output that the list screens share: where their files go, and printing a
// result list followed by its CSV file, with the same messages on every screen.
#include <functional>
#include <string>

#include "core/print/ResultListComposer.h"

class QWidget;

namespace kalvora {

struct StationContext;

// Where the list screens write their files: the station folder, else the
// current folder.
std::string ListOutputPath(const StationContext& context, const std::string& fileName);

// Prints the list (print dialog, or a PDF file), then writes the screen's CSV
// file at csvPath with writeCsv, also when the printer did not take the list.
// A cancelled dialog ends it with nothing written; every failure is told in a
// box captioned "印刷". Needs the context's configuration; without one nothing
// happens.
void PrintListThenCsv(QWidget* parent, const StationContext& context,
                      const ResultListDocument& list, const ResultListOptions& options,
                      const std::function<bool()>& writeCsv, const std::string& csvPath);

}  // namespace kalvora
