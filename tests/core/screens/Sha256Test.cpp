/*
 * Compares SHA-256 digests with known values, once through backup::Sha256Hex on the whole message
 * and once through a Sha256 object fed in parts. Both ways must agree, because the digest may
 * depend on the bytes alone and not on how they were split between Update calls.
 */
#include <gtest/gtest.h>

#include "core/backup/SnapshotManifest.h"
#include "core/screens/Sha256.h"

namespace kalvora {
namespace {

// NIST's longer examples, fed whole and in uneven pieces (whole blocks are
// taken straight from the input, the rest through the buffer).
TEST(Sha256, LongMessagesFedInUnevenPieces) {
  struct Case {
    std::string message;
    const char* digest;
  } cases[] = {
      {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrl"
       "mnopqrsmnopqrstnopqrstu",
       "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(backup::Sha256Hex(c.message), c.digest) << c.message.size() << " bytes";
    Sha256 pieces;
    // Steps run 1, 4, 13, 40, 20, 61 and so on. The + 1 keeps them from 0, which would never end
    // the loop, and at moves on by the old step before the next is worked out. The last piece is
    // shortened by substr.
    for (size_t at = 0, step = 1; at < c.message.size(); at += step, step = step * 3 % 101 + 1)
      pieces.Update(std::string_view(c.message).substr(at, step));
    EXPECT_EQ(backup::HexDigest(pieces.Finish()), c.digest)
        << c.message.size() << " bytes in pieces";
  }
}

// Lengths around the padding boundaries (digests from another implementation),
// fed byte by byte as well.
TEST(Sha256, PaddingBoundaries) {
  // Padding needs one byte and an 8-byte length: 55 + 9 = 64 fills one block, while 56 needs a
  // second. 119 and 120 repeat this one block later.
  struct Case {
    size_t size;
    const char* digest;
  } cases[] = {
      {55, "85528b5baff5639cb8e7daca79d085ac29ac0978e873ed7527158616b2b6c379"},
      {56, "f8ce2f8d6990c639668fe404262f35ed72d8bb145ad6bae786af7284447386df"},
      {63, "9b49777003a4143d8c3f4d3002eb631c6bda8b030a3ccc87f8a21d5f61c89e87"},
      {64, "ee8e658590c9a5e119400a774415a01db104de1ee6e2c29ec69aa73ef46544d2"},
      {65, "2b6c3f7f12b1b12fc5409626dc4e5302d8d37082cbeddea7755eac43aba039c8"},
      {119, "c8bc8a6e9626586bb888ad131d44ed2bd37fc608e902904ade3c566c4208e6ca"},
      {120, "77a2d49d72a11e41678c51f8f0cb67f5cb570f30370c3aeffe266a0d1ee43209"},
      {128, "652713bcb795a6978fa84aa8d071d13e9ee581a8e716e8ab18daa49d1e920360"},
  };
  for (const Case& c : cases) {
    const std::string message(c.size, 'q');
    EXPECT_EQ(backup::Sha256Hex(message), c.digest) << c.size;
    Sha256 bytewise;
    for (char ch : message) bytewise.Update(std::string_view(&ch, 1));
    EXPECT_EQ(backup::HexDigest(bytewise.Finish()), c.digest) << c.size << " byte by byte";
  }
}

}  // namespace
}  // namespace kalvora
