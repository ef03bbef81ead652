#pragma once
// Turns SIGTERM and SIGINT into an orderly end of the station, so that a shut-
// down PC still writes the counters and settings back.
#include <QObject>
#include <functional>

class QSocketNotifier;

namespace kalvora {

class TerminationWatcher : public QObject {
  Q_OBJECT
 public:
  explicit TerminationWatcher(std::function<void()> onTerminate);
  ~TerminationWatcher() override;

 private:
  void Drain();
  std::function<void()> onTerminate_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace kalvora
