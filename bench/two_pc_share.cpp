// Two PCs on one station folder of a file server, the long run: a private
// sshd on 127.0.0.1:20341, the share mounted twice with sshfs, and two
// stations starting at the same moment with results in their reserve folders,
// ROUNDS times (200 unless given). Prints the counts; exit status 1 when a
// result was lost or doubled or a book damaged. Needs root and /dev/fuse.
//
//   bench_two_pc_share [ROUNDS]
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "../tests/support/PrivateSshfs.h"
#include "../tests/support/TwoPcRounds.h"

int main(int argc, char** argv) {
  using namespace kalvora;
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 200;
  test::PrivateSshfs server(20341);
  if (!server.Started()) {
    std::fprintf(stderr, "no private sshd: %s\n", server.Error().c_str());
    return 2;
  }
  const std::string pc1 = server.Mount(), pc2 = server.Mount();
  if (pc1.empty() || pc2.empty()) {
    std::fprintf(stderr, "sshfs did not mount\n");
    return 2;
  }
  test::TempDir state;
  test::TwoPcRounds run({pc1, pc2}, server.Share(), state.path());
  if (!run.Prepare()) return 2;
  for (int r = 0; r < rounds; ++r) run.Round();
  const test::TwoPcCounts started = run.Count(false);
  started.Print("two PCs on sshfs, after the starts");
  const test::TwoPcCounts c = run.Count(true);
  c.Print("two PCs on sshfs, after a last merge");
  const bool fault = started.lost || started.duplicated || started.damagedBooks || c.lost ||
                     c.duplicated || c.damagedBooks;
  return fault ? 1 : 0;
}
