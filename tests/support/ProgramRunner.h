#pragma once
// Starts one of the station's programs as a child process, offscreen, and
// watches what it writes to standard error and standard output.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace kalvora::test {

struct ProgramOptions {
  std::string currentDir;  // where the program starts
  std::string runtimeDir;  // the user's runtime folder, where the single-instance lock lives
  std::string home;        // HOME; empty: runtimeDir, so that no test reaches the real home
  std::string recordDir;   // where standard error and output are kept; empty: currentDir
  std::string input;       // standard input
};

class ProgramRunner {
 public:
  // Standard error goes to a file of this name (standard output to the same
  // name with ".stdout" added) in the record folder.
  static constexpr const char* kStderrPrefix = ".stderr-";

  // args: the command line after the program's name.
  ProgramRunner(const std::string& program, const ProgramOptions& options,
                const std::vector<std::string>& args = {})
      : stderrPath_((options.recordDir.empty() ? options.currentDir : options.recordDir) + "/" +
                    kStderrPrefix + std::to_string(++counter_)),
        stdoutPath_(stderrPath_ + ".stdout") {
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int input[2];
    if (pipe(input) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(input[1]);
      dup2(input[0], STDIN_FILENO);
      if (chdir(options.currentDir.c_str()) != 0) _exit(120);
      if (!freopen(stderrPath_.c_str(), "w", stderr)) _exit(121);
      if (!freopen(stdoutPath_.c_str(), "w", stdout)) _exit(121);
      setenv("QT_QPA_PLATFORM", "offscreen", 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      setenv("XDG_RUNTIME_DIR", options.runtimeDir.c_str(), 1);
      setenv("HOME", (options.home.empty() ? options.runtimeDir : options.home).c_str(), 1);
      unsetenv("XDG_CONFIG_HOME");
      execv(program.c_str(), argv.data());
      _exit(122);
    }
    close(input[0]);
    // Small enough for the pipe's buffer: written at once, then closed.
    if (!options.input.empty()) {
      [[maybe_unused]] ssize_t n = write(input[1], options.input.data(), options.input.size());
    }
    close(input[1]);
  }

  // The station started in its folder.
  ProgramRunner(const std::string& program, const std::string& stationDir,
                const std::string& runtimeDir, const std::vector<std::string>& args = {})
      : ProgramRunner(program, ProgramOptions{stationDir, runtimeDir, {}, {}, {}}, args) {}

  ~ProgramRunner() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  std::string Stderr() const { return ReadAll(stderrPath_); }
  std::string Stdout() const { return ReadAll(stdoutPath_); }

  // The folder the running program works in now; empty once it has ended.
  std::string CurrentDir() const {
    std::error_code ec;
    auto cwd = std::filesystem::read_symlink("/proc/" + std::to_string(pid_) + "/cwd", ec);
    return ec ? std::string() : cwd.string();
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
  static std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  static inline int counter_ = 0;
  std::string stderrPath_;
  std::string stdoutPath_;
  pid_t pid_ = -1;
  bool exited_ = false;
};

}  // namespace kalvora::test
