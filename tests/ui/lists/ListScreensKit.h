#pragma once
// A station with a few record books for the list screens and the PDF files it prints.
#include <QDir>
#include <QFile>
#include <QStringList>

#include "core/lists/StudentsTable.h"
#include "core/platform/FileSystem.h"
#include "ui/print/PdfProbe.h"
#include "ui/screens/ScreenTestKit.h"

namespace kalvora::test {

inline std::string SjLines(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return Utf8ToCp932(text);
}

inline void PutBook(RecordStore& store, const char* nameUtf8, const std::string& birthDate,
                    const std::string& bytes) {
  ASSERT_TRUE(fs::WriteFileAtomic(store.RecordBookPath(Utf8ToCp932(nameUtf8), birthDate), bytes));
}

// Table order (by file name): 佐藤陽菜 (empty book), 加藤大輝, 田中一郎, 青木さくら.
inline void PutListBooks(RecordStore& store) {
  PutBook(store, "佐藤陽菜", "2007. 1. 9", "");
  PutBook(store, "加藤大輝", "2005.11.23",
          SjLines({"2024. 5.10 11:00\t初段\t100\t合格\t　", "2024. 5.31 11:00\t二段\t20\t　\t　"}));
  PutBook(store, "田中一郎", "2008. 2. 2",
          SjLines({"2024. 5.12  9:00\t１５級\t70\t合格\t　", "2024. 5.15 10:00\t１２級\tJP0\t　\t　"}));
  PutBook(store, "青木さくら", "2006. 4. 1",
          SjLines({"2024. 4. 1  9:00\t１５級\tCR0\t　\t　", "2024. 5.10 10:00\t１５級\t80\t合格\t　",
                   "2024. 5.20 10:00\t１５級\t90\t合格\t　", "2024. 6. 1 10:00\t１３級\t50\t　\t　"}));
}

struct ListsStation : StationFixture {
  ListsStation() {
    config.certificatePdfFolder = "pdf";
    PutListBooks(store);
  }

  void Put(const char* nameUtf8, const std::string& birthDate, const std::string& bytes) {
    PutBook(store, nameUtf8, birthDate, bytes);
  }

  // "X" for every line marked 済, "." for the others, in table and book order.
  std::string IssuedMarks() const {
    std::string marks;
    for (const StudentEntry& e : LoadStudentsTable(store))
      for (const TableLine& l : e.lines) marks += l.record.IsCertificateIssued() ? "X" : ".";
    return marks;
  }

  QStringList Pdfs(const char* folder = "pdf") const {
    QDir d(QString::fromStdString(dir.Path(folder)));
    QStringList files;
    for (const QString& f : d.entryList({"*.pdf"}, QDir::Files, QDir::Name)) files << d.filePath(f);
    return files;
  }
};

// With KALVORA_SCREEN_SHOTS set to a folder, a printed PDF is kept there to be looked at.
inline void KeepPrint(const QString& pdf, const char* name) {
  const QByteArray folder = qgetenv("KALVORA_SCREEN_SHOTS");
  if (folder.isEmpty()) return;
  const QString target = QString(folder) + "/" + name + ".pdf";
  QFile::remove(target);
  QFile::copy(pdf, target);
}

// Waits (without a bare sleep) until the condition holds; false after 20 s.
template <class F>
bool WaitFor(F condition) {
  return QTest::qWaitFor(condition, 20000);
}

}  // namespace kalvora::test
