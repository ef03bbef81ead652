/*
 * Offers a sorted list of font faces with a live sample and returns the name of the one selected.
 * The constructor builds the widgets, connects them and then selects the initial face, and each
 * change of the current row redraws the sample. The caller runs the dialog and reads FaceName
 * after it was accepted.
 */
#include "ui/print/CFontDialogEx.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/text/Cp932.h"
#include "ui/app/FontSubstitution.h"

namespace kalvora {
namespace {

// Face names are stored in Shift-JIS files: a face that does not survive the
// round trip could never be found again.
bool FitsCp932(const QString& face) {
  // A character that CP932 lacks cannot come back the same, so the comparison refuses the face
  // even if the converted bytes are valid.
  const std::string utf8 = face.toStdString();
  const std::string cp932 = Utf8ToCp932(utf8);
  return IsValidCp932(cp932) && Cp932ToUtf8(cp932) == utf8;
}

}  // namespace

// The station's own faces skip the filters below, so they are offered even when not installed. An
// installed face of the same name is then dropped as a duplicate.
QStringList CFontDialogEx::OfferedFaces() {
  QStringList faces = StationFaces();
  for (const QString& family : QFontDatabase::families(QFontDatabase::Japanese)) {
    if (family.startsWith('@') || QFontDatabase::isPrivateFamily(family) ||
        !QFontDatabase::isSmoothlyScalable(family) || !FitsCp932(family))
      continue;
    faces.push_back(family);
  }
  faces.removeDuplicates();
  faces.sort(Qt::CaseInsensitive);
  return faces;
}

CFontDialogEx::CFontDialogEx(const QFont& initial, QWidget* parent) : QDialog(parent) {
  setObjectName("1543");
  setWindowTitle(QStringLiteral("フォント"));
  setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint);
  setFixedSize(460, 330);

  auto* label = new QLabel(QStringLiteral("フォント名(&F):"), this);
  label->setGeometry(12, 10, 220, 22);
  faces_ = new QListWidget(this);
  faces_->setObjectName(QString::number(kIdFaceList));
  faces_->setGeometry(12, 34, 220, 284);
  faces_->addItems(OfferedFaces());
  label->setBuddy(faces_);

  // The sample box with OK and Cancel under it, at its left edge and width.
  auto* group = new QGroupBox(QStringLiteral("サンプル"), this);
  group->setGeometry(244, 26, 204, 120);
  sample_ = new QLabel(QStringLiteral("Aaあぁアァ亜宇"), group);
  sample_->setObjectName(QString::number(kIdSample));
  sample_->setAlignment(Qt::AlignCenter);
  auto* groupLayout = new QVBoxLayout(group);
  groupLayout->addWidget(sample_);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName("1");
  ok->setGeometry(244, 170, 204, 48);
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
  cancel->setObjectName("2");
  cancel->setGeometry(244, 232, 204, 48);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Connected after sample_ exists, because ShowSample writes to it, and before the initial face
  // is selected below.
  connect(faces_, &QListWidget::currentTextChanged, this, [this] { ShowSample(); });
  connect(faces_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

  // The match needs the whole name; if the initial face is not in the list, none is selected.
  const auto found = faces_->findItems(initial.family(), Qt::MatchExactly);
  if (!found.isEmpty()) faces_->setCurrentItem(found.first());
  if (faces_->currentItem())
    faces_->scrollToItem(faces_->currentItem(), QAbstractItemView::PositionAtCenter);
  faces_->setFocus();
  // Needed when no face matched, as no change of row has drawn the sample then.
  ShowSample();
}

// Qt keeps the current row and the selection apart, so a row that has the cursor but is not
// selected counts as no choice.
QString CFontDialogEx::FaceName() const {
  QListWidgetItem* item = faces_->currentItem();
  return item && item->isSelected() ? item->text() : QString();
}

void CFontDialogEx::ShowSample() {
  // With no face selected the sample uses the dialog's own font.
  QFont face(FaceName().isEmpty() ? font().family() : FaceName());
  face.setPixelSize(26);
  sample_->setFont(face);
}

}  // namespace kalvora
