#pragma once
// The exam engine's modal screens: the start screen CDialogGo and the question
// title CDialogMenuTtl, each opened for one modal run.
#include "core/exam/ExamScreens.h"

class QWidget;

namespace kalvora {

class Clock;
struct StationContext;

class ExamDialogs : public ExamScreens {
 public:
  // The title screen times itself with `clock` (the monotonic clock when null).
  ExamDialogs(StationContext& context, QWidget* parent = nullptr, Clock* clock = nullptr)
      : context_(context), parent_(parent), clock_(clock) {}

  bool ShowStartScreen() override;
  void ShowTitleScreen(const TitleInfo& title) override;

 private:
  StationContext& context_;
  QWidget* parent_;
  Clock* clock_;
};

}  // namespace kalvora
