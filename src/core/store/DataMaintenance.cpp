/*
 * Lists the record books and deletes or moves the book of one student, who is then taken off the
 * entry list. The key of a list row is what the other two functions parse back into name and birth
 * date.
 */
#include "core/store/DataMaintenance.h"

#include <algorithm>

#include "core/lists/NameListItem.h"
#include "core/store/RecordStore.h"

namespace kalvora {
namespace {

void RemoveFromEntryList(RecordStore& store, const std::string& name,
                         const std::string& birthDate) {
  RosterEntry entry;
  entry.birthDate = birthDate;
  entry.name = name;
  store.RemoveEntry(entry);
}

}  // namespace

std::vector<RecordBookRow> RecordBookRows(const RecordStore& store) {
  std::vector<RecordBookRow> rows;
  for (const RecordBookFile& book : store.ListRecordBooks()) {
    rows.push_back({NameListItem(book.name, book.birthDate),
                    NameListKey(book.name, book.birthDate)});
  }
  // Row and key are sorted as one pair; equal rows are ordered by key.
  std::stable_sort(rows.begin(), rows.end(), [](const RecordBookRow& a, const RecordBookRow& b) {
    return a.row != b.row ? a.row < b.row : a.key < b.key;
  });
  return rows;
}

int DeleteStudentData(RecordStore& store, const std::string& key) {
  std::string name, birthDate;
  if (!ParseNameListKey(key, name, birthDate)) return 0;
  const int deleted = store.DeleteRecordBook(name, birthDate);
  // This runs even when deleted is 0, so a student without a book still leaves the list.
  RemoveFromEntryList(store, name, birthDate);
  return deleted;
}

int MoveStudentData(RecordStore& store, const std::string& key, const std::string& toFolder) {
  std::string name, birthDate;
  if (!ParseNameListKey(key, name, birthDate)) return 0;
  // A failed move returns here, before the entry list is touched.
  if (!store.MoveRecordBook(name, birthDate, toFolder)) return 0;
  RemoveFromEntryList(store, name, birthDate);
  return 1;
}

}  // namespace kalvora
