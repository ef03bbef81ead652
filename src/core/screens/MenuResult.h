#pragma once
// What the main menu leaves behind for the screen flow when it closes.
namespace kalvora {

enum MenuResult : int {
  kMenuQuit = 0,        // end the program
  kMenuStartExam = 3,   // a candidate was identified
  kMenuRedisplay = 55,  // show the main menu again
};

}  // namespace kalvora
