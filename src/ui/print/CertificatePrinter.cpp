#include "ui/print/CertificatePrinter.h"

#include "core/app/StationPaths.h"
#include "ui/app/FontSubstitution.h"
#include "ui/print/CertificatePagePainter.h"

namespace kalvora {

CertificatePrinter::CertificatePrinter(StationConfig& config, QWidget* dialogParent)
    : config_(config),
      composer_(config.counters, config.ConfigFile(paths::kInitDat)),
      job_(config,
           {config.certificatePdfFolder, QStringLiteral("賞状_"),
            QStringLiteral("賞状のPDFフォルダを作成できません。"),
            QStringLiteral("賞状のPDFファイルを作成できません。")},
           dialogParent) {
  InstallFontSubstitutions();  // the faces of the layout files are Windows faces
}

CertificatePrinter::~CertificatePrinter() = default;

void CertificatePrinter::Prepare() {
  composer_.Prepare();
}

void CertificatePrinter::LoadLayout() {
  composer_.LoadLayout(config_.ConfigFolder(), config_.body.number, config_.body.letter);
}

bool CertificatePrinter::BeginDocument() {
  return job_.Begin();
}

bool CertificatePrinter::PrintCertificate(const CandidateRecord& data) {
  if (!job_.StartPage()) return false;
  CertificatePage page = composer_.ComposePage(data, job_.Page(), faces_);
  PaintCertificatePage(job_.Painter(), page);
  return true;
}

bool CertificatePrinter::EndDocument() {
  return job_.End();
}

void CertificatePrinter::AbortDocument() {
  job_.Abort();
}

}  // namespace kalvora
