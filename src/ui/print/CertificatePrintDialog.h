#pragma once
// The print dialog of certificate printing: no page ranges, no selection, no
// print to file; copies come from the printer settings.
class QPrintDialog;

namespace kalvora {

void ConfigureCertificatePrintDialog(QPrintDialog& dialog);

}  // namespace kalvora
