#pragma once
// A private SSH server on 127.0.0.1 for one test (its own host key, client
// key, configuration and port, all in a temporary folder; never the
// system's sshd), with the same shared folder mounted through sshfs as many
// times as the test wants: each mount stands for one classroom PC of a
// school sharing a station folder on a file server. Mounts are unmounted
// and the server stopped when the object ends, also after a failed check.
// Needs root (sshd's privilege separation, FUSE mounts), as CI runs.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "TempDir.h"

namespace kalvora::test {

class PrivateSshfs {
 public:
  // What a station's mount needs: no client cache of attributes or contents,
  // so that a book another PC has just rewritten is read whole.
  static constexpr const char* kStationOptions = "cache=no,attr_timeout=0,entry_timeout=0";

  explicit PrivateSshfs(int port) : port_(port) {
    if (::geteuid() != 0) {
      Fail("not root");
      return;
    }
    for (const char* tool : {"/usr/sbin/sshd", "/usr/bin/sshfs", "/usr/bin/ssh-keygen"}) {
      if (::access(tool, X_OK) != 0) {
        Fail(std::string(tool) + " missing");
        return;
      }
    }
    if (::access("/dev/fuse", R_OK | W_OK) != 0) {
      Fail("/dev/fuse missing");
      return;
    }
    usable_ = true;
    std::filesystem::create_directories(dir_.Path("share"));
    ::mkdir("/run/sshd", 0755);  // sshd's privilege separation folder, as its package makes it
    if (!Run("ssh-keygen -q -t ed25519 -N '' -f " + dir_.Path("host_key")) ||
        !Run("ssh-keygen -q -t ed25519 -N '' -f " + dir_.Path("client_key")) ||
        !Run("cp " + dir_.Path("client_key.pub") + " " + dir_.Path("authorized_keys"))) {
      Fail("ssh-keygen failed");
      return;
    }
    std::ofstream(dir_.Path("sshd_config"))
        << "Port " << port_ << "\nListenAddress 127.0.0.1\n"
        << "HostKey " << dir_.Path("host_key") << "\n"
        << "AuthorizedKeysFile " << dir_.Path("authorized_keys") << "\n"
        << "PidFile " << dir_.Path("sshd.pid") << "\n"
        << "StrictModes no\nUsePAM no\nPasswordAuthentication no\n"
        << "KbdInteractiveAuthentication no\nPermitRootLogin prohibit-password\n"
        << "Subsystem sftp internal-sftp\nLogLevel ERROR\n";
    server_ = ::fork();
    if (server_ == 0) {
      const std::string config = dir_.Path("sshd_config"), log = dir_.Path("sshd.log");
      ::execl("/usr/sbin/sshd", "/usr/sbin/sshd", "-D", "-e", "-f", config.c_str(), "-E",
              log.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // Ready once a client gets in.
    for (int i = 0; i < 100 && !started_; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      started_ = Run(SshCommand() + " root@127.0.0.1 true");
    }
    if (!started_) Fail("sshd did not answer on port " + std::to_string(port_));
  }

  ~PrivateSshfs() {
    for (auto it = mounts_.rbegin(); it != mounts_.rend(); ++it) {
      if (!Run("fusermount3 -u " + *it)) Run("fusermount3 -u -z " + *it);
    }
    if (server_ > 0) {
      ::kill(server_, SIGTERM);
      ::waitpid(server_, nullptr, 0);
    }
  }
  PrivateSshfs(const PrivateSshfs&) = delete;
  PrivateSshfs& operator=(const PrivateSshfs&) = delete;

  // Whether this machine can run it at all (root, the tools, FUSE).
  bool Usable() const { return usable_; }
  bool Started() const { return started_; }
  const std::string& Error() const { return error_; }
  // The shared folder on the server's side.
  std::string Share() const { return dir_.Path("share"); }

  // Mounts the share once more; the mount point, or empty on failure.
  std::string Mount() {
    const std::string point = dir_.Path("pc" + std::to_string(mounts_.size() + 1));
    std::filesystem::create_directories(point);
    const std::string options = "-o port=" + std::to_string(port_) +
                                ",IdentityFile=" + dir_.Path("client_key") +
                                ",StrictHostKeyChecking=no,UserKnownHostsFile=/dev/null,"
                                "BatchMode=yes,LogLevel=ERROR" +
                                (std::getenv("KALVORA_SSHFS_OPTIONS")
                                     ? std::string(",") + std::getenv("KALVORA_SSHFS_OPTIONS")
                                     : std::string(",") + kStationOptions);
    if (!Run("sshfs " + options + " root@127.0.0.1:" + Share() + " " + point)) return {};
    mounts_.push_back(point);
    return point;
  }

 private:
  static bool Run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1 </dev/null").c_str()) == 0;
  }
  std::string SshCommand() const {
    return "ssh -p " + std::to_string(port_) + " -i " + dir_.Path("client_key") +
           " -o StrictHostKeyChecking=no -o UserKnownHostsFile=/dev/null -o BatchMode=yes";
  }
  void Fail(const std::string& why) { error_ = why; }

  int port_;
  TempDir dir_;
  pid_t server_ = -1;
  bool usable_ = false;
  bool started_ = false;
  std::string error_;
  std::vector<std::string> mounts_;
};

}  // namespace kalvora::test
