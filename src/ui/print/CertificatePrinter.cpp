/*
 * Produces one document of certificates by joining the composer, the page painter and the print
 * job. BeginDocument comes first, then PrintCertificate for each certificate, then EndDocument or
 * AbortDocument. The composer's lent numbers become final only when the job ends successfully; on
 * failure or abort they are returned. Each painted page also adds a line to certificates_, which
 * FollowUp hands to the job.
 */
#include "ui/print/CertificatePrinter.h"

#include "core/app/StationPaths.h"
#include "core/text/Cp932.h"
#include "ui/app/FontSubstitution.h"
#include "ui/print/CertificatePagePainter.h"

namespace kalvora {
namespace {

constexpr int kBodyPrintingSchoolName = 1;  // its number item shows the school name

QString Text(const std::string& cp932) {
  return QString::fromStdString(Cp932ToUtf8(cp932));
}

QString Describe(const CertificatePage& page, int body) {
  auto item = [&](CertificateItem i) { return Text(page[static_cast<int>(i)].text); };
  QString line = item(CertificateItem::kName) + QStringLiteral("　") + item(CertificateItem::kGrade);
  if (body != kBodyPrintingSchoolName) line += QStringLiteral("　") + item(CertificateItem::kNumber);
  return line;
}

}  // namespace

CertificatePrinter::CertificatePrinter(StationConfig& config, QWidget* dialogParent)
    : config_(config),
      composer_(config.counters, config.ConfigFile(paths::kInitDat)),
      job_(config, CertificateJobKind(config), dialogParent) {
  InstallFontSubstitutions();  // the faces of the layout files are Windows faces
}

CertificatePrinter::~CertificatePrinter() {
  // A document that was never ended takes no number with it.
  if (composer_.HasLentNumbers()) AbortDocument();
}

void CertificatePrinter::Prepare() {
  composer_.Prepare();
}

void CertificatePrinter::LoadLayout() {
  composer_.LoadLayout(config_.ConfigFolder(), config_.body.number, config_.body.letter);
}

// The list is emptied first so that FollowUp names only the certificates of this document.
bool CertificatePrinter::BeginDocument() {
  certificates_.clear();
  const bool begun = job_.Begin();
  errorText_ = job_.ErrorText();
  return begun;
}

bool CertificatePrinter::PrintCertificate(const CandidateRecord& data) {
  // The page is started before composing because the composer needs the job's page metrics; if
  // that fails, nothing is composed or listed.
  if (!job_.StartPage()) return false;
  CertificatePage page = composer_.ComposePage(data, job_.Page(), faces_);
  PaintCertificatePage(job_.Painter(), page);
  certificates_ << Describe(page, composer_.BodyNumber());
  return true;
}

bool CertificatePrinter::EndDocument() {
  // The numbers are settled only after the job's result is known. An empty error text, as after a
  // cancelled dialog, stays empty and gets no added sentence.
  if (!job_.End()) {
    composer_.ReturnNumbers();
    errorText_ = job_.ErrorText();
    if (!errorText_.isEmpty()) errorText_ += QStringLiteral("\n賞状は発行済みにしていません。");
    return false;
  }
  composer_.KeepNumbers();
  errorText_.clear();
  return true;
}

void CertificatePrinter::AbortDocument() {
  job_.Abort();
  composer_.ReturnNumbers();
}

void CertificatePrinter::FollowUp() {
  job_.FollowUp(certificates_,
                QStringLiteral("次の賞状は発行済み（済）として記録してあります。"
                               "出てこなかった賞状は「二重発行許可」で印刷し直して下さい。"));
}

}  // namespace kalvora
