/*
 * Turns a candidate record into placed text items and takes a serial number for the page. A print
 * action runs Prepare, LoadLayout and then ComposePage per certificate, which advances the grade's
 * counter, builds the texts with the new number and converts layout units to pixels. Numbers taken
 * are noted as loans per counter slot, so that ReturnNumbers can undo a run whose pages were not
 * printed. The counters belong to the caller and must outlive the composer.
 */
#include "core/print/CertificateComposer.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

#include "core/print/CertificateTexts.h"
#include "core/print/LayoutFiles.h"
#include "core/problems/grades/GradeCatalogue.h"

namespace kalvora {
namespace {

constexpr int64_t kWidthUnits = 2000;
constexpr int64_t kHeightUnits = 2900;
constexpr int64_t kCellShiftDivisor = 20;
// Absurd layout values must not overflow the device coordinates.
constexpr int64_t kCoordinateLimit = 1'000'000'000;

int Device(int64_t v) {
  return static_cast<int>(std::clamp(v, -kCoordinateLimit, kCoordinateLimit));
}

PageTextItem Place(CertificateItem item, const ItemText& text, const ItemPlacement& p,
                   const std::optional<FaceMetrics>& metrics, const PageMetrics& page) {
  // The page size is widened to 64 bits so that the products below do not overflow before Device
  // clamps them.
  const int64_t w = page.width, h = page.height;
  // Size 100 on a page 4000 pixels wide gives 100 * 4000 / 2000 = 200 pixels.
  const int64_t em = p.size * w / kWidthUnits;
  FaceMetrics m = metrics.value_or(FaceMetrics{});
  // Stays 0 without metrics or with an em size of 0, which would otherwise divide by zero.
  int64_t width = metrics && m.emSize != 0 ? em * m.averageWidth / m.emSize : 0;
  int64_t left = text.x * w / kWidthUnits;
  int64_t top = (static_cast<int64_t>(p.y) - p.dy) * h / kHeightUnits -
                (static_cast<int64_t>(m.cellHeight) - m.emSize) / kCellShiftDivisor;
  PageTextItem out;
  out.item = item;
  out.text = text.text;
  out.face = p.face;
  out.emPixels = Device(em);
  out.widthPixels = Device(width);
  out.left = Device(left);
  out.right = Device(left + w / 2);
  out.top = Device(top);
  out.bottom = Device(top + h / 5);
  return out;
}

}  // namespace

CertificateComposer::CertificateComposer(CertificateCounters& counters, std::string initDatPath)
    : counters_(counters), initDatPath_(std::move(initDatPath)) {}

void CertificateComposer::Prepare() {
  // Resets the layout alone; the body number, open loans and last metrics stay.
  layout_ = CertificateLayout::Default();
}

void CertificateComposer::LoadLayout(const std::string& configFolder, int bodyNumber,
                                     const std::string& letter) {
  bodyNumber_ = bodyNumber;
  LoadLayoutFiles(configFolder, letter, layout_);
}

int CertificateComposer::AdvanceCounter(int slot) {
  // Saved at once: a crash after printing must not hand out the number again.
  int number = 0;
  if (!initDatPath_.empty()) {
    number = AdvanceCertificateCounter(initDatPath_, counters_, slot, countersSaved_);
  } else {
    // A reference, so the shared counter itself moves on.
    int& counter = counters_[slot];
    if (counter < INT_MAX) ++counter;
    number = counter;
  }
  Lend(slot, number);
  return number;
}

void CertificateComposer::Lend(int slot, int number) {
  if (number == INT_MAX) return;  // the counter is stuck: nothing was taken
  auto loan = std::find_if(loans_.begin(), loans_.end(),
                           [slot](const CounterLoan& l) { return l.slot == slot; });
  if (loan == loans_.end()) {
    loans_.push_back({slot, number - 1, number});
  } else {
    // Another station took the numbers in between: only our last run can go back.
    if (number != loan->last + 1) loan->before = number - 1;
    loan->last = number;
  }
}

bool CertificateComposer::ReturnNumbers() {
  bool saved = true;
  if (!initDatPath_.empty()) {
    saved = ReturnCertificateNumbers(initDatPath_, counters_, loans_);
  } else {
    for (const CounterLoan& loan : loans_) {
      // A counter that has moved past our last number is left alone, or numbers used elsewhere
      // would be issued twice.
      if (counters_[loan.slot] == loan.last) counters_[loan.slot] = loan.before;
    }
  }
  // Cleared even when saving failed, so a second call does not try again.
  loans_.clear();
  return saved;
}

CertificatePage CertificateComposer::ComposePage(const CandidateRecord& record,
                                                 const PageMetrics& page,
                                                 FaceMetricsSource& faces) {
  std::array<std::optional<FaceMetrics>, kCertificateItemCount> metrics;
  for (int i = 0; i < kCertificateItemCount; ++i) {
    // A face without metrics takes those of the item before it, or of an earlier page.
    if (auto m = faces.Metrics(layout_.items[i].face)) lastMetrics_ = m;
    metrics[i] = lastMetrics_;
  }
  CandidateRecord data = record;
  data.EnforceLimits();
  GradeIndex grade = GradeIndexFromName(data.grade);
  // Every call takes a new number, even for the same record.
  int serial = AdvanceCounter(grade);
  CertificateTexts texts = ComposeCertificateTexts(layout_, bodyNumber_, data, grade, serial);

  CertificatePage out;
  for (int i = 0; i < kCertificateItemCount; ++i) {
    out.push_back(
        Place(static_cast<CertificateItem>(i), texts[i], layout_.items[i], metrics[i], page));
  }
  return out;
}

}  // namespace kalvora
