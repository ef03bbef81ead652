#pragma once
// Starts the station program as a child process in a station folder, offscreen,
// and watches what it writes to standard error.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace kalvora::test {

class ProgramRunner {
 public:
  // Standard error goes to a file of this name in the station folder.
  static constexpr const char* kStderrPrefix = ".stderr-";

  // runtimeDir: the user's runtime folder, where the single-instance lock lives.
  // args: the command line after the program's name.
  ProgramRunner(const std::string& program, const std::string& stationDir,
                const std::string& runtimeDir, const std::vector<std::string>& args = {})
      : stderrPath_(stationDir + "/" + kStderrPrefix + std::to_string(++counter_)) {
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      if (chdir(stationDir.c_str()) != 0) _exit(120);
      if (!freopen(stderrPath_.c_str(), "w", stderr)) _exit(121);
      setenv("QT_QPA_PLATFORM", "offscreen", 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      setenv("XDG_RUNTIME_DIR", runtimeDir.c_str(), 1);
      execv(program.c_str(), argv.data());
      _exit(122);
    }
  }
  ~ProgramRunner() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  std::string Stderr() const {
    std::ifstream in(stderrPath_);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Polls until the condition holds or the time is up.
  static bool WaitFor(const std::function<bool()>& condition, int timeoutMs) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return condition();
  }

  bool WaitForStderr(const std::string& text, int timeoutMs) const {
    return WaitFor([&] { return Stderr().find(text) != std::string::npos; }, timeoutMs);
  }

  // The exit status, or -1 when the program is still running after timeoutMs.
  int WaitForExit(int timeoutMs) {
    int status = 0;
    bool done = WaitFor([&] { return waitpid(pid_, &status, WNOHANG) == pid_; }, timeoutMs);
    if (!done) return -1;
    exited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  void Terminate() { kill(pid_, SIGTERM); }

 private:
  static inline int counter_ = 0;
  std::string stderrPath_;
  pid_t pid_ = -1;
  bool exited_ = false;
};

}  // namespace kalvora::test
