/*
 * Drives the folder chooser through a real file dialog, once accepting and once rejecting, and
 * checks that the child view paints blue into opposite corners. Each dialog handler is registered
 * before Choose(), which does not return until the dialog is closed.
 */
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QTest>

#include "support/TempDir.h"
#include "ui/controls/CChildView.h"
#include "ui/controls/CDirSelect.h"
#include "ui/screens/ScreenTestKit.h"

namespace kalvora {
namespace {

TEST(CDirSelect, ChosenFolderOrNothing) {
  test::TempDir dir;
  std::filesystem::create_directories(dir.Path("backup"));
  const QString target = QString::fromStdString(dir.Path("backup"));

  CDirSelect chooser(nullptr, QString::fromStdString(dir.path()));
  test::WhenShown<QFileDialog>([&](QFileDialog* d) {
    EXPECT_EQ(d->windowTitle(), test::Utf8("移動先ﾃﾞｨﾚｸﾄﾘ選択"));
    d->setDirectory(target);
    d->selectFile(target);
    // QFileDialog makes accept() protected, so the call goes through the public QDialog slot.
    static_cast<QDialog*>(d)->accept();
  });
  QString folder;
  EXPECT_EQ(chooser.Choose(folder), CDirSelect::kChosen);
  EXPECT_EQ(folder, target);

  test::WhenShown<QFileDialog>([](QFileDialog* d) { d->reject(); });
  EXPECT_EQ(chooser.Choose(folder), CDirSelect::kCancelled);
  // folder still held the first choice, so this shows that cancelling clears it.
  EXPECT_TRUE(folder.isEmpty());
}

TEST(CChildView, PaintsPureBlue) {
  CChildView view;
  view.resize(50, 40);
  const QImage img = view.grab().toImage();
  EXPECT_EQ(img.pixelColor(0, 0), QColor(0, 0, 255));
  EXPECT_EQ(img.pixelColor(49, 39), QColor(0, 0, 255));
}

}  // namespace
}  // namespace kalvora
