#pragma once
// The exam engine's modal screens: the start screen CDialogGo and the question
// title CDialogMenuTtl, each opened for one modal run.
#include <QString>

#include "core/exam/ExamScreens.h"

class QWidget;

namespace kalvora {

class Clock;
struct StationContext;

// The teacher's message for a grade line that cannot be built.
QString GenerationFailureText(const GenerationFailure& failure);

class ExamDialogs : public ExamScreens {
 public:
  // The title screen times itself with `clock` (the monotonic clock when null).
  ExamDialogs(StationContext& context, QWidget* parent = nullptr, Clock* clock = nullptr)
      : context_(context), parent_(parent), clock_(clock) {}

  bool ShowStartScreen() override;
  void ShowTitleScreen(const TitleInfo& title) override;
  void ShowGenerationFailure(const GenerationFailure& failure) override;

 private:
  StationContext& context_;
  QWidget* parent_;
  Clock* clock_;
};

}  // namespace kalvora
