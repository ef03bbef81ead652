#pragma once
// The title shown before each question: number and pace on black, the
// question's voice half a second in, closed after the title display time or
// at once by Enter or Esc.
#include <QTimer>
#include <memory>

#include "core/platform/Clock.h"
#include "core/screens/TitleSequence.h"
#include "ui/screens/StationScreen.h"

namespace kalvora {

class CDialogMenuTtl : public StationScreen {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 1557;
  static constexpr int kIdNumber = 1009;
  static constexpr int kIdPace = 1011;
  static constexpr int kTimerMs = 10;

  // The clock defaults to the monotonic one.
  explicit CDialogMenuTtl(StationContext& context, QWidget* parent = nullptr,
                          Clock* clock = nullptr);

  // Set by the exam engine before opening.
  void SetQuestion(int number, int digits, int numberCount, int totalMs, uint32_t displayMs);

  // 1 when closed by OK (the normal way), 0 when cancelled.
  int resultFlag() const { return resultFlag_; }

 protected:
  void OnCommand(int id) override;
  void showEvent(QShowEvent* event) override;

 private:
  void OnTick();
  void Finish(int flag);

  MonotonicClock ownClock_;
  Clock& clock_;
  QTimer timer_;
  std::unique_ptr<TitleSequence> sequence_;
  int question_ = 1;
  uint32_t displayMs_ = 0;
  int resultFlag_ = 0;
};

}  // namespace kalvora
