// kalvora-sound-probe: the parts of the cue timing measurement that need the
// station's code or PipeWire (bench/sound/cue-skew.sh runs them):
//   record SINK PREFIX [SECONDS]   the sink's monitor with monotonic time stamps
//   exam STATION-FOLDER GRADE      one whole exam in the real station
//   analyse TRACE PREFIX SOUND-FOLDER [--each]
#include <cstdlib>
#include <iostream>
#include <string>

#include "ExamRunner.h"
#include "MonitorRecorder.h"
#include "SkewAnalysis.h"

int main(int argc, char** argv) {
  using namespace kalvora::probe;
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "record" && (argc == 4 || argc == 5))
    return RecordMonitor(argv[2], argv[3], argc == 5 ? std::atoi(argv[4]) : 600);
  if (command == "exam" && argc == 4) return RunExam(argc, argv, {argv[2], argv[3]});
  if (command == "analyse" && (argc == 5 || (argc == 6 && std::string(argv[5]) == "--each")))
    return AnalyseSkew(argv[2], argv[3], argv[4], argc == 6, std::cout);
  std::cerr << "usage: kalvora-sound-probe record SINK PREFIX [SECONDS]\n"
               "       kalvora-sound-probe exam STATION-FOLDER GRADE\n"
               "       kalvora-sound-probe analyse TRACE PREFIX SOUND-FOLDER [--each]\n";
  return 2;
}
