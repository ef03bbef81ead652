// The list workbook through libxlsxwriter. In its constant-memory mode each
// row goes to a temporary file as soon as the next one starts, so a full dump
// of a large school needs no more memory than a short list. Strings are
// written as inline text: a name like "=1+1" or "007" stays exactly that text.
#include <xlsxwriter.h>

#include <cstdio>

#include "core/lists/ListSheet.h"
#include "core/platform/FileSystem.h"
#include "core/text/Cp932.h"

namespace kalvora {
namespace {

// Excel limits a sheet name to 31 characters and refuses []:*?/\ in it.
std::string SheetNameOf(const std::string& utf8) {
  std::string name;
  int characters = 0;
  for (size_t i = 0; i < utf8.size() && characters < 31; ++characters) {
    size_t length = 1;
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead >= 0xF0)
      length = 4;
    else if (lead >= 0xE0)
      length = 3;
    else if (lead >= 0xC0)
      length = 2;
    std::string c = utf8.substr(i, length);
    if (c.size() == 1 && std::string("[]:*?/\\").find(c[0]) != std::string::npos) c = "_";
    name += c;
    i += length;
  }
  return name.empty() ? "Sheet1" : name;
}

// In a page header '&' starts a code; Excel takes at most 255 characters.
std::string HeaderText(const std::string& utf8) {
  std::string out;
  for (char c : utf8) {
    out += c;
    if (c == '&') out += '&';
  }
  return out;
}

class XlsxListSheet : public ListSheetSink {
 public:
  ~XlsxListSheet() override { Discard(); }

  bool Open(const std::string& path, const SheetHeadings& headings) override {
    Discard();
    path_ = path;
    temp_ = path + ".tmp";
    // The rows wait in a temporary file until the workbook is zipped: beside
    // the workbook, where there is room for it, rather than in a small /tmp.
    const size_t slash = path.find_last_of('/');
    folder_ = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = folder_.data();
    book_ = workbook_new_opt(temp_.c_str(), &options);
    if (!book_) return false;
    failed_ = false;
    sheet_ = workbook_add_worksheet(book_, SheetNameOf(headings.sheetName).c_str());
    if (!sheet_) {
      Discard();
      return false;
    }
    bold_ = workbook_add_format(book_);
    format_set_bold(bold_);
    date_ = workbook_add_format(book_);
    format_set_num_format(date_, "yyyy/mm/dd");
    dateTime_ = workbook_add_format(book_);
    format_set_num_format(dateTime_, "yyyy/mm/dd hh:mm");
    SetUpPage(headings, headings.titleRows ? 2 : 0);
    row_ = 0;
    if (headings.titleRows) {
      Text(0, Cp932ToUtf8(headings.schoolName), nullptr);
      ++row_;
      Text(0, Cp932ToUtf8(headings.title), nullptr);
      ++row_;
    }
    for (size_t c = 0; c < headings.columns.size(); ++c)
      Text(static_cast<lxw_col_t>(c), Cp932ToUtf8(headings.columns[c].heading), bold_);
    ++row_;
    return !failed_;
  }

  bool Add(const SheetRow& row) override {
    if (!book_) return false;
    for (size_t c = 0; c < row.size(); ++c) Cell(static_cast<lxw_col_t>(c), row[c]);
    ++row_;
    return !failed_;
  }

  bool Commit() override {
    if (!book_) return false;
    const bool written = !failed_ && workbook_close(book_) == LXW_NO_ERROR;
    book_ = nullptr;
    if (written && fs::ReplaceFile(temp_, path_)) return true;
    fs::RemoveFile(temp_);
    return false;
  }

  void Discard() override {
    if (!book_) return;
    // The library has no abort: it writes the file on closing, which then goes.
    workbook_close(book_);
    book_ = nullptr;
    fs::RemoveFile(temp_);
  }

 private:
  void SetUpPage(const SheetHeadings& headings, lxw_row_t headingRow) {
    for (size_t c = 0; c < headings.columns.size(); ++c) {
      const auto col = static_cast<lxw_col_t>(c);
      worksheet_set_column(sheet_, col, col, headings.columns[c].width, nullptr);
    }
    worksheet_freeze_panes(sheet_, headingRow + 1, 0);  // the heading row stays in view
    worksheet_set_paper(sheet_, 9);                     // A4
    worksheet_set_portrait(sheet_);
    worksheet_fit_to_pages(sheet_, 1, 0);  // one page wide, as long as it takes
    worksheet_repeat_rows(sheet_, headingRow, headingRow);
    const std::string header = "&L" + HeaderText(Cp932ToUtf8(headings.schoolName)) + "&R" +
                               HeaderText(Cp932ToUtf8(headings.title));
    if (worksheet_set_header(sheet_, header.c_str()) != LXW_NO_ERROR)
      worksheet_set_header(sheet_, ("&L" + HeaderText(Cp932ToUtf8(headings.schoolName))).c_str());
  }

  void Check(lxw_error error) {
    if (error != LXW_NO_ERROR) failed_ = true;
  }

  void Text(lxw_col_t col, const std::string& utf8, lxw_format* format) {
    if (utf8.empty()) return;
    Check(worksheet_write_string(sheet_, row_, col, utf8.c_str(), format));
  }

  void Cell(lxw_col_t col, const SheetCell& cell) {
    switch (cell.type) {
      case SheetCell::Type::kEmpty:
        break;
      case SheetCell::Type::kText:
        Text(col, Cp932ToUtf8(cell.text), nullptr);
        break;
      case SheetCell::Type::kNumber:
        Check(worksheet_write_number(sheet_, row_, col, cell.number, nullptr));
        break;
      case SheetCell::Type::kDate:
      case SheetCell::Type::kDateTime: {
        lxw_datetime when = {cell.year, cell.month, cell.day, cell.hour, cell.minute, 0};
        const bool withTime = cell.type == SheetCell::Type::kDateTime;
        Check(worksheet_write_datetime(sheet_, row_, col, &when, withTime ? dateTime_ : date_));
        break;
      }
    }
  }

  lxw_workbook* book_ = nullptr;
  lxw_worksheet* sheet_ = nullptr;
  lxw_format* bold_ = nullptr;
  lxw_format* date_ = nullptr;
  lxw_format* dateTime_ = nullptr;
  lxw_row_t row_ = 0;
  bool failed_ = false;
  std::string path_;
  std::string temp_;
  std::string folder_;
};

}  // namespace

std::unique_ptr<ListSheetSink> MakeXlsxListSheet() {
  return std::make_unique<XlsxListSheet>();
}

}  // namespace kalvora
