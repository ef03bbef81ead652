/*
 * Turns a plain description of a picture into a PNG file through libpng. Png fills in the common
 * fields, the caller may add a palette or transparency, and WritePng sends header, optional chunks
 * and rows to disk in that order. It returns false when the file cannot be opened or libpng
 * reports an error.
 */
#pragma once
// Writes small PNG files of every colour type for the reader's tests.
#include <png.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace kalvora::test {

// The caller keeps the fields consistent, because WritePng indexes the samples by size and colour
// type without checking how many there are. Below 8 bits, samples holds packed bytes and not
// pixels.
struct PngSpec {
  int width = 2;
  int height = 2;
  int colorType = PNG_COLOR_TYPE_RGB;
  int bitDepth = 8;
  // Row-major samples, as many per pixel as the colour type has channels;
  // 16-bit samples are written big-endian by libpng from these values.
  std::vector<unsigned> samples;
  std::vector<png_color> palette;
  std::vector<png_byte> transparency;  // tRNS chunk for palette images
  bool greyTransparency = false;       // tRNS chunk naming grey value 0
};

inline PngSpec Png(int width, int height, int colorType, int bitDepth,
                   std::vector<unsigned> samples) {
  PngSpec s;
  s.width = width;
  s.height = height;
  s.colorType = colorType;
  s.bitDepth = bitDepth;
  s.samples = std::move(samples);
  return s;
}

// Grey and palette pictures both fall to the default: one sample per pixel, a grey value or a
// palette index.
inline int Channels(int colorType) {
  switch (colorType) {
    case PNG_COLOR_TYPE_RGB:
      return 3;
    case PNG_COLOR_TYPE_RGBA:
      return 4;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      return 2;
    default:
      return 1;
  }
}

inline bool WritePng(const std::string& path, const PngSpec& spec) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back here, so this has to come before the calls that write.
  // The partly written file stays on disk.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, spec.width, spec.height, spec.bitDepth, spec.colorType,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Palette and transparency are set before png_write_info, which writes them out ahead of the
  // image data.
  if (!spec.palette.empty()) {
    png_set_PLTE(png, info, spec.palette.data(), static_cast<int>(spec.palette.size()));
  }
  if (!spec.transparency.empty()) {
    png_set_tRNS(png, info, spec.transparency.data(), static_cast<int>(spec.transparency.size()),
                 nullptr);
  }
  png_color_16 grey{};
  if (spec.greyTransparency) png_set_tRNS(png, info, nullptr, 0, &grey);
  png_write_info(png, info);
  const int perRow = spec.width * Channels(spec.colorType);
  const int bytesPerSample = spec.bitDepth == 16 ? 2 : 1;
  // Packed rows fit as well: two 1-bit pixels get 2 bytes here and use (2 * 1 + 7) / 8 = 1.
  std::vector<png_byte> row(static_cast<size_t>(perRow) * bytesPerSample);
  for (int y = 0; y < spec.height; ++y) {
    if (spec.bitDepth < 8) {
      // Packed rows: the samples are whole bytes, (width * depth + 7) / 8 per row.
      const size_t packed = (static_cast<size_t>(spec.width) * spec.bitDepth + 7) / 8;
      for (size_t i = 0; i < packed; ++i)
        row[i] = static_cast<png_byte>(spec.samples[y * packed + i]);
    } else {
      for (int i = 0; i < perRow; ++i) {
        unsigned v = spec.samples[static_cast<size_t>(y) * perRow + i];
        if (bytesPerSample == 2) {
          // High byte first, as PNG stores it: 25700 is 0x6464 and becomes 0x64, 0x64.
          row[2 * i] = static_cast<png_byte>(v >> 8);
          row[2 * i + 1] = static_cast<png_byte>(v & 0xFF);
        } else {
          row[i] = static_cast<png_byte>(v);
        }
      }
    }
    png_write_row(png, row.data());
  }
  // Writes the closing IEND chunk.
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
  return true;
}

}  // namespace kalvora::test
