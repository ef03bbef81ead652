#pragma once
// The PNG reader: decodes a file with libpng into a 24-bit DibImage. Palette,
// grey and 16-bit pictures become 8-bit RGB; pictures that would keep an
// alpha channel (a transparency chunk, grey with alpha) are refused.
#include <string>

namespace kalvora {

class DibImage;

class cpng_read {
 public:
  // Pictures larger than this are refused instead of exhausting memory.
  static constexpr unsigned kMaxSide = 8192;

  // Path in UTF-8. False ("no image") on any failure; `image` may then hold a
  // partly decoded picture and the caller releases it.
  bool Read(const std::string& path, DibImage& image);

  // libpng's message or the reason of the last refusal.
  const std::string& error() const { return error_; }

 private:
  std::string error_;
};

}  // namespace kalvora
