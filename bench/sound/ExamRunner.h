#pragma once
// The real station (its application object, main loop, frame, engine, display
// and sound) on a station folder, with a robot that registers a student of the
// grade and sits one whole exam, letting each answer time run out.
#include <string>

namespace kalvora::probe {

struct ExamRun {
  std::string station;  // the station folder
  std::string grade;    // UTF-8, e.g. "十段"
  int limitSeconds = 600;
};

// Returns the exit status: 0 once the exam has ended and the station closed.
int RunExam(int& argc, char** argv, const ExamRun& run);

}  // namespace kalvora::probe
