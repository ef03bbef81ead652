#pragma once
// Metrics of the station's installed faces, in each face's design units.
#include <QString>

#include "core/print/CertificatePage.h"

namespace kalvora {

class QtFaceMetrics : public FaceMetricsSource {
 public:
  // Nothing for a face that is neither installed nor substituted by an installed one.
  std::optional<FaceMetrics> Metrics(const std::string& face) override;

  // The installed family that draws the face (CP932 name); empty when there is none.
  static QString InstalledFamily(const std::string& face);
};

}  // namespace kalvora
