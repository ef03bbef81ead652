/*
 * Composes pages on a worker thread and hands them over in order through the queue ready_, which
 * mutex_ guards together with composed_ and stop_. The one condition variable serves both
 * directions: the composer waits while eight pages are ready, the printing side while none is.
 */
#include "core/print/PagesAhead.h"

#include <utility>

namespace kalvora {
namespace {
// Enough to keep the printer busy; few enough to hold no more than a few pages.
constexpr size_t kPagesAhead = 8;
}  // namespace

PagesAhead::PagesAhead(ResultListPages& pages, ResultRowSource& rows)
    : thread_([this, &pages, &rows] { Compose(pages, rows); }) {}

PagesAhead::~PagesAhead() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void PagesAhead::Compose(ResultListPages& pages, ResultRowSource& rows) {
  for (;;) {
    Composed next;
    // Composed without the lock, so Next can hand out ready pages meanwhile; a stop takes effect
    // only once this page is done.
    const bool more = pages.Next(rows, next.page);
    next.percent = rows.Percent();
    std::unique_lock<std::mutex> lock(mutex_);
    if (!more) break;
    changed_.wait(lock, [this] { return stop_ || ready_.size() < kPagesAhead; });
    if (stop_) break;
    ready_.push_back(std::move(next));
    lock.unlock();
    changed_.notify_all();
  }
  std::lock_guard<std::mutex> lock(mutex_);
  composed_ = true;
  changed_.notify_all();
}

bool PagesAhead::Next(ResultListPage& page, int& percent) {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return composed_ || !ready_.empty(); });
  if (ready_.empty()) return false;
  page = std::move(ready_.front().page);
  percent = ready_.front().percent;
  ready_.pop_front();
  lock.unlock();
  changed_.notify_all();
  return true;
}

}  // namespace kalvora
