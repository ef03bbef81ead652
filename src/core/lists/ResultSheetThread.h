#pragma once
// The workbook of a result list, written on a thread of its own from rows of
// its own: the workbook takes longer than the CSV file, and neither the CSV
// file nor the printed pages need wait for it. Nothing is renamed into place
// until Keep is said; Drop (or destroying it undecided) leaves an older
// workbook as it was.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "core/lists/ListSheet.h"
#include "core/lists/ResultList.h"

namespace kalvora {

class ResultSheetThread {
 public:
  ResultSheetThread(std::unique_ptr<ResultRowSource> rows, const std::string& csvPath,
                    const std::string& schoolName, const std::string& title);
  ~ResultSheetThread();
  ResultSheetThread(const ResultSheetThread&) = delete;
  ResultSheetThread& operator=(const ResultSheetThread&) = delete;

  // The workbook goes into place once its last row is written.
  void Keep();
  // Stops and drops the workbook.
  void Drop();
  // Waits for the thread; true when the workbook was written and put in place.
  bool Wait();

 private:
  enum class Decision { kNone, kKeep, kDrop };
  void Write(const std::string& csvPath, const std::string& schoolName, const std::string& title);
  void Decide(Decision decision);
  Decision Awaited();

  std::unique_ptr<ResultRowSource> rows_;
  std::unique_ptr<ListSheetSink> sheet_;
  std::mutex mutex_;
  std::condition_variable decided_;
  Decision decision_ = Decision::kNone;
  bool written_ = false;  // by the thread, read after joining it
  std::thread thread_;
};

}  // namespace kalvora
