#pragma once
// The result: pass or fail with picture, voice and score. The result goes to
// a pending result file at once and into the record book when the screen
// closes (ResultRecording: a result that cannot be written is told, kept and
// offered again); on a pass with print timing "NOW" the certificate can be
// printed here.
#include <optional>
#include <string>

#include "core/app/CandidateRecord.h"
#include "ui/screens/ResultRecording.h"
#include "ui/screens/StationScreen.h"

namespace kalvora {

class CDialogEnd : public StationScreen {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 136;
  static constexpr int kIdPrint = 1005;
  static constexpr int kIdOutcome = 1006;

  explicit CDialogEnd(StationContext& context, QWidget* parent = nullptr);

  bool passed() const { return passed_; }
  // Print attempts from this screen; the screen flow reads it after closing.
  int printCount() const { return printCount_; }
  // The result's file (pending, or in the reserve folder); empty while the
  // result is held only by the screen.
  const std::string& pendingPath() const;

 protected:
  bool OnKey(QKeyEvent* event) override;
  void OnCommand(int id) override;

 private:
  bool PrintOffered() const;
  void RecordPendingResult(int score);
  void PrintNow();
  void Close();

  CandidateRecord candidate_;  // as at the start: its grade is the grade sat
  bool passed_ = false;
  int printCount_ = 0;
  int setNumber_ = 0;
  std::optional<ResultRecording> recording_;
};

}  // namespace kalvora
