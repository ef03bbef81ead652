#pragma once
// Composes and numbers certificate pages for one print action: the layout of
// the body, its fonts' metrics and the serial counters of the application.
#include <optional>
#include <string>

#include "core/app/CandidateRecord.h"
#include "core/app/ConfigFiles.h"
#include "core/print/CertificateLayout.h"
#include "core/print/CertificatePage.h"

namespace kalvora {

class CertificateComposer {
 public:
  // initDatPath: where the counters are saved after every page (empty: not saved).
  CertificateComposer(CertificateCounters& counters, std::string initDatPath);

  // The default layout, Western years.
  void Prepare();
  // Reads the layout files of the body from the configuration folder.
  void LoadLayout(const std::string& configFolder, int bodyNumber, const std::string& letter);

  // Advances the grade's serial counter, saves the counters and lays out the
  // five items from the first six fields of the record.
  CertificatePage ComposePage(const CandidateRecord& data, const PageMetrics& page,
                              FaceMetricsSource& faces);

  const CertificateLayout& Layout() const { return layout_; }
  CertificateLayout& Layout() { return layout_; }
  int BodyNumber() const { return bodyNumber_; }
  // False when the counters could not be saved after the last page.
  bool CountersSaved() const { return countersSaved_; }

 private:
  int AdvanceCounter(int slot);

  CertificateCounters& counters_;
  std::string initDatPath_;
  CertificateLayout layout_ = CertificateLayout::Default();
  int bodyNumber_ = 0;
  std::optional<FaceMetrics> lastMetrics_;  // kept for faces that report none
  bool countersSaved_ = true;
};

}  // namespace kalvora
