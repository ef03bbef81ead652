/*
 * Sets up a record store in the fixture's own folder and reads its files back as raw bytes.
 * PutStudent writes through the store's own calls, so a test starts from files in the store's
 * format. Control finds a widget by its object name, which is the control id in decimal.
 */
#pragma once
// A station whose store clock stands still, for the registration and
// roster-editing screens, with the helpers their tests share.
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>

#include "core/platform/FileSystem.h"
#include "ui/screens/ScreenTestKit.h"

namespace kalvora::test {

struct RosterStation : StationFixture {
  RosterStation() {
    // The lambda reads now whenever it is called, so a test can move the clock by assigning to
    // now. It captures this, so the fixture must stay where it was built.
    store = RecordStore([this] { return now; });
    store.Setup(dir.path(), "A:", *BodyFromSystemId("504"));
    store.BuildFolders();
    context.store = &store;
  }

  std::string EntryListPath() const { return fs::Join(store.NamePath(), "NMDCLicenseEntryK.dat"); }
  // A missing file gives "(none)", which keeps it apart from an empty one.
  std::string EntryListBytes() const { return fs::ReadFile(EntryListPath()).value_or("(none)"); }
  std::string BookBytes(const std::string& name, const std::string& birthDate) const {
    return fs::ReadFile(store.RecordBookPath(name, birthDate)).value_or("(none)");
  }
  size_t FileCount(const std::string& folder) const { return fs::FindFiles(folder, "*").size(); }

  // An entry-list line with the name's bytes as given, and optionally its book.
  void PutStudent(const std::string& name, const std::string& birthDate, const char* gradeUtf8,
                  bool withBook = true) {
    RosterEntry e;
    e.birthDate = birthDate;
    e.name = name;
    e.grade = Utf8ToCp932(gradeUtf8);
    ASSERT_EQ(store.AppendEntry(e), 1);
    if (!withBook) return;
    CandidateRecord c;
    c.name = name;
    c.birthDate = birthDate;
    ResultRecord line{"2024. 4. 1  9:00", e.grade, store_text::kRegistrationScore,
                      store_text::kFullWidthBlank, store_text::kFullWidthBlank};
    ASSERT_EQ(store.AddResultLine(AddMode::kNew, c, line), 1);
  }

  LocalTime now{2024, 9, 1, 11, 20, 5};
};

template <class T>
T* Control(QWidget* screen, int id) {
  return screen->findChild<T*>(QString::number(id));
}

inline QString LabelText(QWidget* screen, int id) {
  return Control<QLabel>(screen, id)->text();
}

}  // namespace kalvora::test
