// Shared main of the test programs. Qt tests need a QApplication that exists
// before any widget and the offscreen platform, set before Qt reads it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#ifdef KALVORA_WITH_QT
#include <QApplication>
#endif

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string runtime = std::filesystem::temp_directory_path().string() + "/kalvora-test-runtime";
  std::filesystem::create_directories(runtime);
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 0);
  // Results a test could not write go to a reserve folder of the test's own,
  // never into the user's state directory.
  std::string state = std::filesystem::temp_directory_path().string() + "/kalvora-test-state-XXXXXX";
  const bool ownState = mkdtemp(state.data()) != nullptr;
  if (ownState) setenv("XDG_STATE_HOME", state.c_str(), 1);
  // No test prints through the machine's own printer system: a test that wants
  // printers starts a private scheduler, every other one sees no printer at all.
  setenv("CUPS_SERVER", (runtime + "/no-printer-system").c_str(), 1);
  testing::InitGoogleTest(&argc, argv);
  int result = 0;
  {
#ifdef KALVORA_WITH_QT
    QApplication app(argc, argv);
#endif
    result = RUN_ALL_TESTS();
  }
  std::error_code ec;
  if (ownState) std::filesystem::remove_all(state, ec);
  return result;
}
