#pragma once
// The result screen's hold on the result it records. It is written as a
// pending result at once; where that fails, the student and the teacher are
// told, the result is kept here, written again as often as the teacher asks,
// and as the last resort into the reserve folder (outside the station's data
// folders, merged by the next start). A result is never lost without a word.
#include <string>

#include "core/app/CandidateRecord.h"
#include "core/store/FieldList.h"

#include <QString>

class QWidget;

namespace kalvora {

class RecordStore;

class ResultRecording {
 public:
  ResultRecording(RecordStore* store, CandidateRecord candidate, FieldList fields);

  // One silent attempt at the pending result file; true when it is written.
  bool Write();
  // After a failed Write, with the screen shown: tells, offers to try again,
  // then the reserve folder.
  void AskUntilKept(QWidget* screen);
  // On closing: a last attempt for a result still held only here, a result of
  // the reserve folder moved into DATA if it now can be, then the merge and
  // the index rebuild (neither waits on another station).
  void Close(QWidget* screen);

  // The file the result is in (pending or reserve); empty while held only here.
  const std::string& path() const { return path_; }

 private:
  bool WriteReserve();
  QString Details() const;

  RecordStore* store_;
  CandidateRecord candidate_;
  FieldList fields_;
  std::string path_;
};

}  // namespace kalvora
