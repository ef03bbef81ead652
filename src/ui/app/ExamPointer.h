#pragma once
// The exam-day session is worked by keyboard alone: no mouse pointer over the
// student's screens. The teacher's windows opened from them (the teacher menu
// and its tools, the skip-grade choice) show it while they are open. Outside
// that session the pointer is left as it is.

namespace kalvora {

// Set by the exam-day session's start script.
inline constexpr const char* kExamSessionVariable = "KALVORA_EXAM_SESSION";

class ExamPointer {
 public:
  // While one lives, the pointer is hidden for the whole station when it runs
  // in the exam session (the main frame holds one).
  class Hidden {
   public:
    Hidden();
    ~Hidden();
    Hidden(const Hidden&) = delete;
    Hidden& operator=(const Hidden&) = delete;

   private:
    bool hid_;
  };

  // While one lives, the pointer is shown (a teacher's window is open).
  class Shown {
   public:
    Shown();
    ~Shown();
    Shown(const Shown&) = delete;
    Shown& operator=(const Shown&) = delete;

   private:
    bool hid_;
  };
};

}  // namespace kalvora
