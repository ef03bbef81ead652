#pragma once
// Composes and numbers certificate pages for one print action: the layout of
// the body, its fonts' metrics and the serial counters of the application.
#include <optional>
#include <string>
#include <vector>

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
  // five items from the first six fields of the record. The number is only
  // lent until KeepNumbers or ReturnNumbers says what became of the page.
  CertificatePage ComposePage(const CandidateRecord& data, const PageMetrics& page,
                              FaceMetricsSource& faces);

  // The pages composed so far reached the printer (or their file): their numbers are spent.
  void KeepNumbers() { loans_.clear(); }
  // The pages composed so far never reached the printer: their numbers go back
  // where no one has counted further. False when INIT.DAT could not be written.
  bool ReturnNumbers();
  bool HasLentNumbers() const { return !loans_.empty(); }

  const CertificateLayout& Layout() const { return layout_; }
  CertificateLayout& Layout() { return layout_; }
  int BodyNumber() const { return bodyNumber_; }
  // False when the counters could not be saved after the last page.
  bool CountersSaved() const { return countersSaved_; }

 private:
  int AdvanceCounter(int slot);
  void Lend(int slot, int number);

  CertificateCounters& counters_;
  std::string initDatPath_;
  CertificateLayout layout_ = CertificateLayout::Default();
  int bodyNumber_ = 0;
  std::optional<FaceMetrics> lastMetrics_;  // kept for faces that report none
  bool countersSaved_ = true;
  std::vector<CounterLoan> loans_;  // one per slot: the last run of numbers lent
};

}  // namespace kalvora
