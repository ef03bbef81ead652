#include "media/cpng_read.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/platform/FileSystem.h"
#include "media/DibImage.h"

namespace kalvora {
namespace {

constexpr size_t kSignatureBytes = 8;
// Deflate never expands data by more than this factor (258-byte matches of
// one bit each), so a picture whose rows need more is claiming bytes that
// the file cannot hold.
constexpr uint64_t kDeflateMaxRatio = 1032;
constexpr uint64_t kHeaderAllowance = 4096;

// Whether the file can hold the picture its header declares.
bool CanHold(png_structp png, png_infop info, uint64_t fileBytes) {
  const uint64_t rows = png_get_image_height(png, info);
  const uint64_t rowBytes = png_get_rowbytes(png, info) + 1;  // a filter byte per row
  return rows * rowBytes <= fileBytes * kDeflateMaxRatio + kHeaderAllowance;
}

// libpng's errors end the decoding through this exception; Debian's libpng is
// built with unwind tables, so it passes through the library safely.
struct PngError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void OnError(png_structp, png_const_charp message) {
  throw PngError(message);
}
void OnWarning(png_structp, png_const_charp) {}

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};

// Frees the read and info structures however the decoding ends.
class ReadStructs {
 public:
  ReadStructs() {
    png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    if (png_) info_ = png_create_info_struct(png_);
    if (!png_ || !info_) throw PngError("not enough memory");
  }
  ~ReadStructs() { png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr); }
  ReadStructs(const ReadStructs&) = delete;
  ReadStructs& operator=(const ReadStructs&) = delete;

  png_structp png() const { return png_; }
  png_infop info() const { return info_; }

 private:
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

// Transformations that turn every accepted kind of PNG into 8-bit RGB.
void SetTransformations(png_structp png, png_infop info) {
  const int colorType = png_get_color_type(png, info);
  const int bitDepth = png_get_bit_depth(png, info);
  if (colorType & PNG_COLOR_MASK_ALPHA) png_set_strip_alpha(png);
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
  // A transparency chunk becomes an alpha channel, which the check below refuses.
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (bitDepth == 16) png_set_strip_16(png);
  if (colorType == PNG_COLOR_TYPE_GRAY) png_set_gray_to_rgb(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
}

}  // namespace

bool cpng_read::Read(const std::string& path, DibImage& image) {
  error_.clear();
  std::unique_ptr<FILE, FileCloser> file(fs::OpenRegularStream(path));
  if (!file) {
    error_ = "cannot open the file";
    return false;
  }
  png_byte signature[kSignatureBytes];
  if (std::fread(signature, 1, kSignatureBytes, file.get()) != kSignatureBytes ||
      png_sig_cmp(signature, 0, kSignatureBytes) != 0) {
    error_ = "not a PNG file";
    return false;
  }
  try {
    ReadStructs s;
    png_structp png = s.png();
    png_infop info = s.info();
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_init_io(png, file.get());
    png_set_sig_bytes(png, kSignatureBytes);
    png_read_info(png, info);
    const long at = std::ftell(file.get());
    long fileBytes = -1;
    if (at >= 0 && std::fseek(file.get(), 0, SEEK_END) == 0) fileBytes = std::ftell(file.get());
    if (fileBytes < 0 || std::fseek(file.get(), at, SEEK_SET) != 0 ||
        !CanHold(png, info, static_cast<uint64_t>(fileBytes))) {
      error_ = "the picture is larger than its file can hold";
      return false;
    }
    SetTransformations(png, info);
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_RGB || png_get_bit_depth(png, info) != 8) {
      error_ = "unsupported colour type";
      return false;
    }
    const int width = static_cast<int>(png_get_image_width(png, info));
    const int height = static_cast<int>(png_get_image_height(png, info));
    if (!image.Create(width, height, 24)) {
      error_ = "cannot create the image";
      return false;
    }
    std::vector<png_bytep> rows(height);
    for (int i = 0; i < height; ++i) rows[i] = image.Row(i);
    png_set_bgr(png);
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    return true;
  } catch (const PngError& e) {
    error_ = e.what();
  } catch (const std::bad_alloc&) {
    error_ = "not enough memory";
  }
  return false;
}

}  // namespace kalvora
