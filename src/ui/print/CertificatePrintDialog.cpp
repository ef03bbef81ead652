/*
 * Lets the user choose a printer while seeing its paper and present state. The constructor fills
 * the combo box from its own copy of the printer list, and a change of choice runs
 * ShowChosenPrinter, which asks CupsClient for the paper and then runs RefreshState. A timer
 * repeats only the state part, so the paper text stays as it was read when the printer was chosen.
 * The dialog itself prints nothing: accepting closes it, and the choice is read through
 * ChosenPrinter.
 */
#include "ui/print/CertificatePrintDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

#include "ui/print/CupsClient.h"

namespace kalvora {
namespace {

constexpr int kRefreshMs = 2000;
// One millimetre either way. A4 in whole points is 595 × 842, which is about 20990 × 29704 here,
// so it differs from the table by 10 and 4 and is still named A4.
constexpr int kSizeToleranceHmm = 100;  // PPD sizes are rounded to points

struct NamedPaper {
  const char* name;
  int width, length;  // 1/100 mm, portrait
};
constexpr NamedPaper kPapers[] = {
    {"A3", 29700, 42000}, {"A4", 21000, 29700},     {"A5", 14800, 21000},
    {"B4", 25700, 36400}, {"B5", 18200, 25700},     {"はがき", 10000, 14800},
    {"レター", 21590, 27940}, {"リーガル", 21590, 35560},
};

QString Millimetres(int hmm) {
  return QString::number(hmm / 100.0, 'f', 1);
}

// Compares width with width and length with length, so a landscape size such as 29700 × 21000 gets
// no name. The trailing space lets the result stand directly before the millimetres; an unknown
// size gives an empty string and shows only its numbers.
QString PaperName(const PrinterMedia& m) {
  for (const NamedPaper& p : kPapers) {
    if (std::abs(m.width - p.width) <= kSizeToleranceHmm &&
        std::abs(m.length - p.length) <= kSizeToleranceHmm)
      return QString::fromUtf8(p.name) + " ";
  }
  return QString();
}

QString Describe(const PrinterStatus& p) {
  QString text = QString::fromStdString(p.name);
  if (!p.info.empty() && p.info != p.name) text += QStringLiteral("（%1）").arg(QString::fromStdString(p.info));
  if (p.isDefault) text += QStringLiteral(" ［通常使うプリンター］");
  return text;
}

}  // namespace

// The dialog keeps a reference to cups and the timer goes on using it, so the client must outlive
// the dialog.
CertificatePrintDialog::CertificatePrintDialog(CupsClient& cups,
                                               const std::vector<PrinterStatus>& printers,
                                               const std::string& preferred, QWidget* parent)
    : QDialog(parent), cups_(cups), printers_(printers) {
  setWindowTitle(QStringLiteral("印刷"));
  setObjectName("CertificatePrintDialog");

  printer_ = new QComboBox;
  printer_->setObjectName("printer");
  // The queue name travels as item data, so the label can be worded freely. Items are added in the
  // order of printers_, which is why a position in the vector serves as the combo box index below.
  for (const PrinterStatus& p : printers_)
    printer_->addItem(Describe(p), QString::fromStdString(p.name));
  auto first = std::find_if(printers_.begin(), printers_.end(),
                            [&](const PrinterStatus& p) { return p.name == preferred; });
  if (first == printers_.end())
    first = std::find_if(printers_.begin(), printers_.end(),
                         [](const PrinterStatus& p) { return p.isDefault; });
  printer_->setCurrentIndex(first == printers_.end() ? 0
                                                     : static_cast<int>(first - printers_.begin()));

  state_ = new QLabel;
  state_->setObjectName("state");
  paper_ = new QLabel;
  paper_->setObjectName("paper");
  auto* pages = new QLabel(
      QStringLiteral("すべてのページを印刷します（部数はプリンターの設定のとおり）。"));
  pages->setObjectName("pages");

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("プリンター"), printer_);
  form->addRow(QStringLiteral("状態"), state_);
  form->addRow(QStringLiteral("用紙"), paper_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("印刷(Enter)"));
  buttons->button(QDialogButtonBox::Ok)->setObjectName("print");
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル(Esc)"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName("cancel");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(pages);
  layout->addWidget(buttons);
  // A state or paper of two lines makes the dialog grow, never overlap.
  layout->setSizeConstraint(QLayout::SetMinimumSize);
  setMinimumWidth(520);

  // Connected only now, after the first choice is set and both labels exist, because the handler
  // writes to them. The first display is therefore the explicit call at the end of the
  // constructor.
  connect(printer_, &QComboBox::currentIndexChanged, this, [this] { ShowChosenPrinter(); });
  // A printer that stops or goes on while the dialog is open shows it.
  refresh_ = new QTimer(this);
  refresh_->setInterval(kRefreshMs);
  connect(refresh_, &QTimer::timeout, this, [this] { RefreshState(); });
  refresh_->start();
  ShowChosenPrinter();
}

std::string CertificatePrintDialog::ChosenPrinter() const {
  return printer_->currentData().toString().toStdString();
}

QString CertificatePrintDialog::StateText() const {
  return state_->text();
}

QString CertificatePrintDialog::PaperText() const {
  return paper_->text();
}

void CertificatePrintDialog::ShowChosenPrinter() {
  // When the printer cannot be asked, Media still returns a size with reported unset, so there are
  // always dimensions to show.
  const PrinterMedia m = cups_.Media(ChosenPrinter());
  QString text = PaperName(m) + QStringLiteral("%1 × %2 mm").arg(Millimetres(m.width), Millimetres(m.length));
  if (!m.reported) {
    text += QStringLiteral("（プリンターからの報告がないため A4 とします）");
  } else if (m.left == 0 && m.right == 0 && m.top == 0 && m.bottom == 0) {
    text += QStringLiteral("、余白なし");
  } else {
    // The printable area is the paper less the margins on both sides: a width of 21000 with 423
    // left and right leaves 20154, shown as 201.5 mm.
    text += QStringLiteral("\n印刷できる範囲 %1 × %2 mm（余白 左 %3・上 %4・右 %5・下 %6 mm）")
                .arg(Millimetres(m.width - m.left - m.right), Millimetres(m.length - m.top - m.bottom),
                     Millimetres(m.left), Millimetres(m.top), Millimetres(m.right),
                     Millimetres(m.bottom));
  }
  paper_->setText(text);
  // Shows the new printer's state at once, not only at the next timer tick.
  RefreshState();
}

// Runs on every tick and after each change of printer. It changes only the text and colour of the
// label; the print button stays enabled, and CupsClient::Submit makes the same CanTakeJobs check
// itself.
void CertificatePrintDialog::RefreshState() {
  std::string error;
  const std::optional<PrinterStatus> now = cups_.Printer(ChosenPrinter(), error);
  QString text;
  bool usable = false;
  if (!now) {
    text = QString::fromStdString(error);
  } else {
    usable = CanTakeJobs(*now);
    text = QString::fromStdString(PrinterStateText(*now));
    if (!usable) text += QStringLiteral("\nこのプリンターでは今は印刷できません。");
  }
  state_->setText(text);
  state_->setStyleSheet(usable ? QString() : QStringLiteral("color: #c00000;"));
}

}  // namespace kalvora
