#pragma once
// The rows of the results browser's printed list and CSV file: the students'
// books read one at a time, as their turn comes, each line numbered within its
// book. A student whose book has no lines gives no row.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/lists/ResultList.h"

namespace kalvora {

class RecordStore;

struct BookStudent {
  std::string name;       // CP932
  std::string birthDate;  // CP932
  int position = 0;       // in the names list: rows of one student share it
};

class BookRows : public ResultRowSource {
 public:
  // Without a store there are no rows.
  BookRows(const RecordStore* store, std::vector<BookStudent> students)
      : store_(store), students_(store ? std::move(students) : std::vector<BookStudent>()) {}
  bool Next(ResultListRow& row) override;
  int Percent() const override;

 private:
  const RecordStore* store_;
  std::vector<BookStudent> students_;
  size_t student_ = 0;  // the next student whose book is read
  std::string bytes_;  // the book being handed out
  std::vector<std::string_view> lines_;
  size_t line_ = 0;
};

}  // namespace kalvora
