#pragma once
// The result-data maintenance of the teacher side: the list of every record
// book, and deleting or moving the books of chosen students, who then also
// leave the exam entry list.
#include <string>
#include <vector>

namespace kalvora {

class RecordStore;

// One row of the result-data list and the key kept beside it.
struct RecordBookRow {
  std::string row;  // NameListItem: padded name and birth date (CP932)
  std::string key;  // NameListKey: name, five blanks, birth date
};

// A row per record book of any body, in byte order of the rows, so that a row
// and its key always share a position.
std::vector<RecordBookRow> RecordBookRows(const RecordStore& store);

// Deletes the body's book of the student named by the key and removes the
// student's entry-list lines, also when the book could not be deleted.
// Result 1 when the book is gone, 0 otherwise (or for a key that names nobody).
int DeleteStudentData(RecordStore& store, const std::string& key);

// Moves the body's book of the student into the folder; only once the copy is
// there are the student's entry-list lines removed. Result 1 when moved.
int MoveStudentData(RecordStore& store, const std::string& key, const std::string& toFolder);

}  // namespace kalvora
