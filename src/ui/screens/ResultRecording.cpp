#include "ui/screens/ResultRecording.h"

#include <QMessageBox>

#include "core/store/RecordStore.h"
#include "ui/app/StoreMessages.h"
#include "ui/controls/StationMessage.h"

namespace kalvora {

namespace msg = store_messages;

ResultRecording::ResultRecording(RecordStore* store, CandidateRecord candidate, FieldList fields)
    : store_(store), candidate_(std::move(candidate)), fields_(std::move(fields)) {}

bool ResultRecording::Write() {
  if (!store_) return false;
  store_->WritePendingResult(candidate_, fields_, path_);
  return !path_.empty();
}

bool ResultRecording::WriteReserve() {
  if (!store_) return false;
  store_->WriteReservedResult(candidate_, fields_, path_);
  return !path_.empty();
}

QString ResultRecording::Details() const {
  return msg::ResultDetails(candidate_, fields_);
}

void ResultRecording::AskUntilKept(QWidget* screen) {
  if (!store_) return;
  while (path_.empty()) {
    const bool retry = AskStationRetry(screen, msg::WriteFailed(), msg::kRecordErrorCaption,
                                       QMessageBox::Warning, msg::kRetryButton,
                                       msg::kReserveButton);
    if (!path_.empty() || !retry) break;  // not empty: kept meanwhile, by the screen's closing
    if (Write()) {
      ShowStationMessage(screen, msg::RecordedAfterRetry(), kNoticeCaption,
                         QMessageBox::Information);
      return;
    }
  }
  if (!path_.empty()) return;
  if (WriteReserve()) {
    ShowStationMessage(screen, msg::SavedInReserve(QString::fromStdString(store_->ReserveFolder())),
                       kNoticeCaption, QMessageBox::Information);
    return;
  }
  ShowStationMessage(screen, msg::NotSavedAnywhere(Details()), msg::kRecordErrorCaption,
                     QMessageBox::Critical);
}

void ResultRecording::Close(QWidget* screen) {
  if (!store_) return;
  if (path_.empty() && !Write() && !WriteReserve()) {
    ShowStationMessage(screen, msg::NotRecordedOnClosing(Details()), msg::kRecordErrorCaption,
                       QMessageBox::Critical);
  }
  // Results kept in the reserve folder go back into DATA as soon as it takes them.
  store_->ImportReservedResults();
  // The result reaches the record book now, and the next identification sees
  // the new challenge grade through the rebuilt index. A store another station
  // keeps leaves both to the next merge.
  switch (store_->MergePending(RecordStore::kMergeLockWait)) {
    case MergeResult::kNothingPending:
    case MergeResult::kMerged:
      store_->RebuildIndex(RecordStore::kMergeLockWait);
      break;
    case MergeResult::kLeftPending:
      break;
    case MergeResult::kNoLock:
      ShowStationMessage(screen, msg::NoLock(QString::fromStdString(store_->TempPath())),
                         msg::kRecordErrorCaption, QMessageBox::Warning);
      break;
  }
}

}  // namespace kalvora
