/*
 * Carries SIGTERM and SIGINT from the signal handler into the Qt event loop: the handler writes a
 * byte to a socket pair, the notifier wakes on it, and Drain runs the callback as ordinary code.
 */
#include "ui/app/TerminationWatcher.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <csignal>

namespace kalvora {
namespace {

// Global because a signal handler gets no object to work on.
int gSignalFds[2] = {-1, -1};

void OnSignal(int) {
  char c = 1;
  // write may be called inside a signal handler; most Qt calls may not.
  [[maybe_unused]] ssize_t n = ::write(gSignalFds[0], &c, 1);
}

}  // namespace

TerminationWatcher::TerminationWatcher(std::function<void()> onTerminate)
    : onTerminate_(std::move(onTerminate)) {
  // Without the pair no handler is installed, so the signals keep the action they had.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gSignalFds) != 0) return;
  notifier_ = new QSocketNotifier(gSignalFds[1], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &TerminationWatcher::Drain);
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
}

TerminationWatcher::~TerminationWatcher() {
  signal(SIGTERM, SIG_DFL);
  signal(SIGINT, SIG_DFL);
}

void TerminationWatcher::Drain() {
  char buf[16];
  // Takes up to 16 waiting bytes at once, so signals in quick succession can share one callback.
  [[maybe_unused]] ssize_t n = ::read(gSignalFds[1], buf, sizeof buf);
  if (onTerminate_) onTerminate_();
}

}  // namespace kalvora
