#pragma once
// What the modal screens read and change of the station: the frame's data,
// handed to each screen instead of the frame itself so that screens can be
// driven in tests with a context of their own.
#include <QPoint>
#include <QString>

#include "core/app/CandidateRecord.h"
#include "core/app/FrameSettings.h"
#include "core/app/StationConfig.h"

namespace kalvora {

class SettingsStore;
class RecordStore;
class ProblemBank;
class SoundFilePlayer;

struct StationContext {
  QPoint dialogOrigin;            // every 800 × 600 screen places itself here
  QString pictureFolder = "PNG";  // backgrounds; the frame gives the station folder's
  QString soundFolder = "SOUND";

  StationConfig* config = nullptr;         // configuration files, counters, grade mode
  FrameSettings* settings = nullptr;       // the frame's copies of the settings store
  SettingsStore* settingsStore = nullptr;  // for the one setting a screen stores at once
  RecordStore* store = nullptr;
  ProblemBank* bank = nullptr;
  SoundFilePlayer* sound = nullptr;  // the screens' file sounds; none: silent

  CandidateRecord candidate;
  int candidateFlag = -1;  // 1 once identification has put a candidate in

  int correctCount = 0;  // of the test just sat, for the result screen

  // Roster editing's sort direction alternates for as long as the station runs.
  int rosterSortClicks = 0;
};

}  // namespace kalvora
