#pragma once
// A result list's pages composed on a thread of their own, a few pages ahead
// of the printer: reading the students' books and laying out their rows take
// about as long as painting the pages, and so happen at the same time.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "core/print/ResultListComposer.h"

namespace kalvora {

class PagesAhead {
 public:
  // pages and rows are used by the composing thread until this ends.
  PagesAhead(ResultListPages& pages, ResultRowSource& rows);
  // Stops composing (a cancelled print) and waits for the thread.
  ~PagesAhead();
  PagesAhead(const PagesAhead&) = delete;
  PagesAhead& operator=(const PagesAhead&) = delete;

  // The next page and how far the rows had come with it (0..100); false after the last.
  bool Next(ResultListPage& page, int& percent);

 private:
  struct Composed {
    ResultListPage page;
    int percent = 0;
  };
  void Compose(ResultListPages& pages, ResultRowSource& rows);

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Composed> ready_;
  bool composed_ = false;  // every page is in ready_ or was handed out
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace kalvora
