#pragma once
// Sound as the exam engine uses it. Whether the three flash cues come from
// preloaded buffers or from their files is the sound side's business.
namespace kalvora {

class ExamSound {
 public:
  virtual ~ExamSound() = default;
  virtual void NumberCue() = 0;    // a number is shown; never waits, the flash must not slip
  virtual void StartCue() = 0;     // returns when the flash may begin
  virtual void AnswerCue() = 0;    // answer entry begins; never waits
  virtual void ExamOpening() = 0;  // before the first title, played to its end
  virtual void Stop() = 0;         // silences a file sound still playing
};

}  // namespace kalvora
