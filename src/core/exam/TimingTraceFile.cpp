#include "core/exam/TimingTraceFile.h"

#include <cstdio>
#include <cstdlib>

namespace kalvora {
namespace {

// Room for the lines of a 30-number flash, so that appending never reallocates.
constexpr size_t kReservedBytes = 16 * 1024;

}  // namespace

TimingTraceFile::TimingTraceFile(std::string path) : path_(std::move(path)) {
  pending_.reserve(kReservedBytes);
}

TimingTraceFile::~TimingTraceFile() {
  Flush();
}

std::unique_ptr<TimingTraceFile> TimingTraceFile::FromEnvironment() {
  const char* path = std::getenv(kTimingTraceVariable);
  if (path == nullptr || *path == '\0') return nullptr;
  return std::make_unique<TimingTraceFile>(path);
}

void TimingTraceFile::Add(const char* line, int length) {
  if (length > 0) pending_.append(line, static_cast<size_t>(length));
}

void TimingTraceFile::OnSlotChange(int question, unsigned slot, uint32_t due, uint32_t actual) {
  char line[128];
  Add(line, std::snprintf(line, sizeof line, "question %d slot %u due %u actual %u\n", question,
                          slot, due, actual));
}

void TimingTraceFile::OnLateSlot(int question, unsigned slot, uint32_t due, uint32_t actual) {
  char line[128];
  Add(line, std::snprintf(line, sizeof line, "question %d slot %u due %u actual %u late\n",
                          question, slot, due, actual));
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

bool TimingTraceFile::Flush() {
  if (pending_.empty()) return true;
  bool written = false;
  if (std::FILE* f = std::fopen(path_.c_str(), "ab")) {
    written = std::fwrite(pending_.data(), 1, pending_.size(), f) == pending_.size();
    written = std::fclose(f) == 0 && written;
  }
  // A trace that cannot be written is dropped rather than piling up in memory.
  pending_.clear();
  return written;
}

}  // namespace kalvora
