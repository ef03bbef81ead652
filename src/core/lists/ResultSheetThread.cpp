/*
 * Writes a result list's workbook on a worker thread while the caller decides its fate. The thread
 * starts in the constructor and adds rows until they run out, one fails or a drop is seen; a
 * complete sheet then blocks until it is decided. Wait decides nothing itself, so Keep or Drop
 * must come before it.
 */
#include "core/lists/ResultSheetThread.h"

#include "core/lists/ResultSheet.h"

namespace kalvora {

ResultSheetThread::ResultSheetThread(std::unique_ptr<ResultRowSource> rows,
                                     const std::string& csvPath, const std::string& schoolName,
                                     const std::string& title)
    : rows_(std::move(rows)), sheet_(MakeXlsxListSheet()) {
  // The strings are captured by value, as the caller's may be gone before the thread reads them.
  thread_ = std::thread([this, csvPath, schoolName, title] { Write(csvPath, schoolName, title); });
}

ResultSheetThread::~ResultSheetThread() {
  Drop();
}

void ResultSheetThread::Keep() {
  Decide(Decision::kKeep);
}

void ResultSheetThread::Drop() {
  Decide(Decision::kDrop);
  Wait();
}

bool ResultSheetThread::Wait() {
  if (thread_.joinable()) thread_.join();
  return written_;
}

void ResultSheetThread::Decide(Decision decision) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The first decision stands: after Keep, the destructor's Drop only waits for the thread to
  // finish.
  if (decision_ == Decision::kNone) decision_ = decision;
  decided_.notify_all();
}

ResultSheetThread::Decision ResultSheetThread::Awaited() {
  std::unique_lock<std::mutex> lock(mutex_);
  decided_.wait(lock, [this] { return decision_ != Decision::kNone; });
  return decision_;
}

void ResultSheetThread::Write(const std::string& csvPath, const std::string& schoolName,
                              const std::string& title) {
  bool ok = sheet_->Open(WorkbookPathOf(csvPath), ResultSheetHeadings(csvPath, schoolName, title));
  ResultListRow row;
  while (ok && rows_->Next(row)) {
    ok = sheet_->Add(ResultSheetRow(row));
    std::lock_guard<std::mutex> lock(mutex_);
    if (decision_ == Decision::kDrop) break;
  }
  if (ok && Awaited() == Decision::kKeep) {
    written_ = sheet_->Commit();
  } else {
    sheet_->Discard();
  }
}

}  // namespace kalvora
