/*
 * Builds the set-up form and keeps it open until its entries are stored or the user cancels. The
 * OK button leads to TryAccept, which reads the fields through Entered, checks them and hands them
 * to apply_, the callback that does the storing. A fault from either step appears in message_, and
 * the user can correct the entry and try again.
 */
#include "ui/app/SchoolSetupDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/store/BodyCodes.h"
#include "core/text/Cp932.h"

namespace kalvora {

SchoolSetupDialog::SchoolSetupDialog(const std::string& stationFolder, Apply apply,
                                     QWidget* parent)
    : QDialog(parent), apply_(std::move(apply)) {
  setWindowTitle(QStringLiteral("Kalvora 初期設定"));
  setObjectName("SchoolSetupDialog");

  auto* intro = new QLabel(QStringLiteral(
      "このパソコンで検定を行う塾の情報を入力して下さい。\n"
      "入力した内容は、賞状や成績の一覧に使われます。"));

  name_ = new QLineEdit;
  name_->setObjectName("schoolName");
  name_->setPlaceholderText(QStringLiteral("例: かるぼら珠算教室"));
  number_ = new QLineEdit;
  number_->setObjectName("schoolNumber");
  number_->setPlaceholderText(QStringLiteral("半角数字"));
  body_ = new QComboBox;
  body_->setObjectName("body");
  // The prompt carries empty data, so Entered gives an empty body until one is picked; the other
  // entries carry their id, such as "302".
  body_->addItem(QStringLiteral("選んで下さい"), QString());
  for (const char* id : {"101", "302", "504"}) {
    QString label = QString::fromUtf8(Cp932ToUtf8(BodyFromSystemId(id)->name));
    body_->addItem(label + QStringLiteral("(") + id + QStringLiteral(")"), QString(id));
  }
  kiosk_ = new QCheckBox(QStringLiteral("ログインしたらすぐに全画面で起動する(検定日用)"));
  kiosk_->setObjectName("kiosk");

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("塾名"), name_);
  form->addRow(QStringLiteral("塾番号"), number_);
  form->addRow(QStringLiteral("検定団体"), body_);

  message_ = new QLabel;
  message_->setObjectName("message");
  message_->setStyleSheet("color: #c00000;");
  message_->setWordWrap(true);

  auto* where = new QLabel(QStringLiteral("データの保存先: ") + QString::fromStdString(stationFolder));
  where->setObjectName("stationFolder");
  where->setWordWrap(true);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("設定して起動"));
  buttons->button(QDialogButtonBox::Ok)->setObjectName("ok");
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
  // Not wired to accept() directly: that would close the dialog before the entries are checked and
  // stored.
  connect(buttons, &QDialogButtonBox::accepted, this, &SchoolSetupDialog::TryAccept);
  // An error is about what was entered: it goes as soon as the entry changes.
  for (QLineEdit* field : {name_, number_})
    connect(field, &QLineEdit::textChanged, message_, &QLabel::clear);
  connect(body_, &QComboBox::currentIndexChanged, message_, &QLabel::clear);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(intro);
  layout->addLayout(form);
  layout->addWidget(kiosk_);
  layout->addWidget(where);
  layout->addWidget(message_);
  layout->addWidget(buttons);
  setMinimumWidth(460);
}

// The number loses blanks at both ends (" 123 " gives "123"); the name is passed on as typed.
SchoolSetup SchoolSetupDialog::Entered() const {
  return {name_->text().toStdString(), number_->text().trimmed().toStdString(),
          body_->currentData().toString().toStdString()};
}

QString SchoolSetupDialog::Message() const { return message_->text(); }

void SchoolSetupDialog::TryAccept() {
  const SchoolSetup setup = Entered();
  std::string fault = SchoolSetupFault(setup);
  // Runs only for entries that passed the check, since it stores them. After a fault it may run
  // again on the next try.
  if (fault.empty()) fault = apply_(setup, kiosk_->isChecked());
  if (!fault.empty()) {
    message_->setText(QString::fromStdString(fault));
    return;
  }
  // Reached only with no fault left, so an Accepted result from exec() means that apply_ has
  // succeeded.
  accept();
}

}  // namespace kalvora
