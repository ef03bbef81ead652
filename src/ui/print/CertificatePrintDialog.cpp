#include "ui/print/CertificatePrintDialog.h"

#include <QPrintDialog>

namespace kalvora {

void ConfigureCertificatePrintDialog(QPrintDialog& dialog) {
  dialog.setOptions(QAbstractPrintDialog::PrintCollateCopies |
                    QAbstractPrintDialog::PrintShowPageSize);
  dialog.setPrintRange(QAbstractPrintDialog::AllPages);
}

}  // namespace kalvora
