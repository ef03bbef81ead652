/*
 * Takes the store's lock in two stages: one blocking try of up to kQuietStoreWait, then a modal
 * window whose timer tries again every 200 ms until the lock is taken or the user goes on. The
 * lock object itself is the result, so the store stays held until the caller lets it go.
 */
#include "ui/app/StoreWait.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/store/RecordStore.h"
#include "ui/app/StoreMessages.h"
#include "ui/controls/StationMessage.h"

namespace kalvora {
namespace {

namespace msg = store_messages;
constexpr int kTryEveryMs = 200;

using Lock = std::unique_ptr<fs::ScopedFileLock>;

}  // namespace

Lock WaitForStore(QWidget* parent, const RecordStore& store) {
  const std::string path = store.LockPath();
  auto lock = std::make_unique<fs::ScopedFileLock>(path, kQuietStoreWait);
  if (lock->ok()) return lock;
  // Only a busy lock can come free by waiting; other failures return at once without a window.
  if (lock->result() != fs::FileLock::Result::kBusy) return nullptr;

  QDialog dialog(parent);
  dialog.setObjectName("StoreWait");
  dialog.setWindowTitle(kNoticeCaption);
  auto* text = new QLabel(msg::StoreBusyWait(1), &dialog);
  text->setObjectName("StoreWaitText");
  auto* goOn = new QPushButton(msg::kGoOnWithoutMerge, &dialog);
  goOn->setObjectName("StoreWaitGoOn");
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(text);
  layout->addWidget(goOn, 0, Qt::AlignRight);
  QObject::connect(goOn, &QPushButton::clicked, &dialog, &QDialog::reject);

  QElapsedTimer waited;
  waited.start();
  QTimer retry;
  retry.setInterval(kTryEveryMs);
  QObject::connect(&retry, &QTimer::timeout, &dialog, [&] {
    // A try with no wait, because waiting here would block the window's event loop and its button.
    lock = std::make_unique<fs::ScopedFileLock>(path, std::chrono::milliseconds(0));
    if (lock->ok()) {
      dialog.accept();
      return;
    }
    // The quiet wait counts too: 2400 ms in the window and 1000 before it show 3 秒.
    text->setText(
        msg::StoreBusyWait(static_cast<int>((waited.elapsed() + kQuietStoreWait.count()) / 1000)));
  });
  retry.start();
  const bool held = dialog.exec() == QDialog::Accepted;
  retry.stop();
  if (held && lock && lock->ok()) return lock;
  return nullptr;
}

void RebuildIndexWhenFree(QWidget* parent, RecordStore& store) {
  // held lives until RebuildIndex has returned; nullptr skips the rebuild.
  if (Lock held = WaitForStore(parent, store)) store.RebuildIndex(RecordStore::kMergeLockWait);
}

}  // namespace kalvora
