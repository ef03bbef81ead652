#pragma once
// The print dialog of certificates and lists: the printers of the printer
// system with the chosen one's state and paper. Every page of the document is
// printed, as many copies as the printer is set to: there are no page ranges,
// page sets, selection or print to file to choose.
#include <QDialog>
#include <string>
#include <vector>

#include "core/print/PrinterStatus.h"

class QComboBox;
class QLabel;
class QTimer;

namespace kalvora {

class CupsClient;

class CertificatePrintDialog : public QDialog {
  Q_OBJECT

 public:
  // printers: at least one; preferred: the printer to offer first (the one
  // used last), else the system's default.
  CertificatePrintDialog(CupsClient& cups, const std::vector<PrinterStatus>& printers,
                         const std::string& preferred, QWidget* parent = nullptr);

  std::string ChosenPrinter() const;
  // What the dialog shows about the chosen printer.
  QString StateText() const;
  QString PaperText() const;

 private:
  void ShowChosenPrinter();
  void RefreshState();

  CupsClient& cups_;
  std::vector<PrinterStatus> printers_;
  QComboBox* printer_ = nullptr;
  QLabel* state_ = nullptr;
  QLabel* paper_ = nullptr;
  QTimer* refresh_ = nullptr;
};

}  // namespace kalvora
