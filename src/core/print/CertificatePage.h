#pragma once
// A composed certificate page: text items with fonts and rectangles in the
// device units of the printable page, ready to be drawn.
#include <optional>
#include <string>
#include <vector>

#include "core/print/CertificateLayout.h"

namespace kalvora {

// The printable area of the page as the printer reports it.
struct PageMetrics {
  int width = 0;   // pixels
  int height = 0;  // pixels
  int widthMm = 0;
  int heightMm = 0;
  bool Landscape() const { return widthMm >= heightMm; }
};

// A face's metrics in its design units.
struct FaceMetrics {
  int emSize = 0;
  int cellHeight = 0;
  int averageWidth = 0;
};

// Looks up the metrics of a face installed on the station; nothing when it is unknown.
class FaceMetricsSource {
 public:
  virtual ~FaceMetricsSource() = default;
  virtual std::optional<FaceMetrics> Metrics(const std::string& face) = 0;
};

struct PageTextItem {
  CertificateItem item = CertificateItem::kNumber;
  std::string text;     // CP932, one line, left-aligned, not clipped
  std::string face;     // CP932
  int emPixels = 0;     // character height (em) in device pixels
  int widthPixels = 0;  // average character width; 0: the face's own
  int left = 0, top = 0, right = 0, bottom = 0;
};

using CertificatePage = std::vector<PageTextItem>;

}  // namespace kalvora
