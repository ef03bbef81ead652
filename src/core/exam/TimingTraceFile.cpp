/*
 * Formats observer calls into text lines in stack buffers and gathers them through Add in
 * pending_, in the order the calls come. Flush is the one place that touches the file: it appends
 * what has gathered and empties pending_ whether or not the write worked. It runs at OnQuestionEnd
 * and again on destruction, so one object can serve question after question.
 */
#include "core/exam/TimingTraceFile.h"

#include <cstdio>
#include <cstdlib>

namespace kalvora {
namespace {

// Room for the lines of a 30-number flash, so that appending never reallocates.
constexpr size_t kReservedBytes = 16 * 1024;

// Microseconds of the clock as its wrapping milliseconds with three decimals,
// comparable with the due and actual times.
struct FlipText {
  // 1234567 gives "1234.567", and %03u keeps leading zeros, so 5007 gives "5.007" and not "5.7".
  // The longest text, ten digits, a point and three decimals, fits into the 24 bytes with its
  // terminator.
  explicit FlipText(uint64_t us) {
    std::snprintf(text, sizeof text, "%u.%03u", static_cast<uint32_t>(us / 1000),
                  static_cast<unsigned>(us % 1000));
  }
  char text[24];
};

}  // namespace

TimingTraceFile::TimingTraceFile(std::string path) : path_(std::move(path)) {
  pending_.reserve(kReservedBytes);
}

TimingTraceFile::~TimingTraceFile() {
  // Writes lines noted after the last OnQuestionEnd; the result is dropped, as a destructor has no
  // one to tell.
  Flush();
}

std::unique_ptr<TimingTraceFile> TimingTraceFile::FromEnvironment() {
  const char* path = std::getenv(kTimingTraceVariable);
  if (path == nullptr || *path == '\0') return nullptr;
  return std::make_unique<TimingTraceFile>(path);
}

void TimingTraceFile::Add(const char* line, int length) {
  // snprintf returns a negative length when formatting fails; the cast would turn that into a huge
  // size, so such a line is left out.
  if (length > 0) pending_.append(line, static_cast<size_t>(length));
}

void TimingTraceFile::OnSlotChange(int question, unsigned slot, uint32_t due, uint32_t actual,
                                   uint64_t flipUs) {
  char line[160];
  // The FlipText temporary lives until the end of this full expression, so snprintf can still read
  // its text; a pointer kept beyond the statement would dangle.
  Add(line, std::snprintf(line, sizeof line, "question %d slot %u due %u actual %u flip %s\n",
                          question, slot, due, actual, FlipText(flipUs).text));
}

void TimingTraceFile::OnLateSlot(int question, unsigned slot, uint32_t due, uint32_t actual) {
  char line[128];
  Add(line, std::snprintf(line, sizeof line, "question %d slot %u due %u actual %u late\n",
                          question, slot, due, actual));
}

void TimingTraceFile::OnSlotPresented(int question, unsigned slot, uint64_t dueRefreshUs,
                                      const PresentedFrame& frame) {
  char line[224];
  // A discarded picture has no time of its own, so its line ends after the planned refresh. A plan
  // of 0 prints as 0.000.
  if (!frame.shown) {
    Add(line, std::snprintf(line, sizeof line, "question %d slot %u refresh %s discarded\n",
                            question, slot, FlipText(dueRefreshUs).text));
    return;
  }
  Add(line,
      std::snprintf(line, sizeof line,
                    "question %d slot %u refresh %s presented %s period %u msc %llu "
                    "flags %#x\n",
                    question, slot, FlipText(dueRefreshUs).text, FlipText(frame.presentedUs).text,
                    frame.refreshNs, static_cast<unsigned long long>(frame.msc), frame.flags));
}

void TimingTraceFile::OnFlashMeasured(int question, uint32_t measured, uint32_t total) {
  char line[128];
  Add(line,
      std::snprintf(line, sizeof line, "question %d flash %u T %u\n", question, measured, total));
}

void TimingTraceFile::OnFlashScheduling(int question, const std::string& scheduling) {
  char line[160];
  Add(line, std::snprintf(line, sizeof line, "question %d scheduling %s\n", question,
                          scheduling.c_str()));
}

void TimingTraceFile::OnStartCue(int question, uint32_t at, uint32_t firstNumber) {
  char line[128];
  Add(line, std::snprintf(line, sizeof line, "question %d start cue %u first number %u\n", question,
                          at, firstNumber));
}

void TimingTraceFile::OnAbacusPicture(int picture, uint32_t at, uint64_t flipUs,
                                      const std::string& cue) {
  char line[160];
  // The dash keeps the last field from being blank when the picture has no voices.
  Add(line, std::snprintf(line, sizeof line, "abacus picture %d due %u flip %s cue %s\n", picture,
                          at, FlipText(flipUs).text, cue.empty() ? "-" : cue.c_str()));
}

void TimingTraceFile::OnAbacusPresented(uint32_t at, const PresentedFrame& frame) {
  char line[160];
  if (!frame.shown) {
    Add(line, std::snprintf(line, sizeof line, "abacus shown due %u discarded\n", at));
    return;
  }
  Add(line,
      std::snprintf(line, sizeof line, "abacus shown due %u presented %s period %u flags %#x\n", at,
                    FlipText(frame.presentedUs).text, frame.refreshNs, frame.flags));
}

void TimingTraceFile::OnSoundReport(int question, const SoundReport& report) {
  if (report.output.empty()) return;
  char line[192];
  Add(line, std::snprintf(line, sizeof line, "question %d sound %s, dropouts %u\n", question,
                          report.output.c_str(), report.dropouts));
}

bool TimingTraceFile::Flush() {
  // With nothing gathered the file is not even opened, so an empty trace creates none.
  if (pending_.empty()) return true;
  bool written = false;
  if (std::FILE* f = std::fopen(path_.c_str(), "ab")) {
    written = std::fwrite(pending_.data(), 1, pending_.size(), f) == pending_.size();
    // fclose stands before && so that the file is closed even after a short write. It can also
    // fail itself, when buffered bytes do not reach the file until now.
    written = std::fclose(f) == 0 && written;
  }
  // A trace that cannot be written is dropped rather than piling up in memory.
  pending_.clear();
  return written;
}

}  // namespace kalvora
