#pragma once
// SHA-256, HMAC-SHA-256 and PBKDF2 for the one secret the station keeps: the
// teacher access code is stored only as a salted, stretched hash.
#include <array>
#include <cstdint>
#include <string_view>

namespace kalvora {

using Sha256Digest = std::array<uint8_t, 32>;

class Sha256 {
 public:
  Sha256();
  void Update(std::string_view bytes);
  Sha256Digest Finish();

 private:
  void Compress(const uint8_t* block);

  std::array<uint32_t, 8> state_;
  std::array<uint8_t, 64> buffer_{};
  size_t buffered_ = 0;
  uint64_t totalBytes_ = 0;
};

Sha256Digest Sha256Of(std::string_view bytes);
Sha256Digest HmacSha256(std::string_view key, std::string_view message);
// PBKDF2 with HMAC-SHA-256, one 32-byte block.
Sha256Digest Pbkdf2Sha256(std::string_view password, std::string_view salt, uint32_t iterations);

}  // namespace kalvora
