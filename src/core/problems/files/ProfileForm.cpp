/*
 * Keeps one profile in memory (position, pair table and the pair being edited) and syncs it with
 * the form file. Each save reads the whole form, changes the affected records and writes
 * everything back, which preserves records it does not understand. The pair at the current
 * position lives in current_ and reaches table_ only through StoreCurrentPair, so that must run
 * before the table is written or the position changes.
 */
#include "core/problems/files/ProfileForm.h"

#include "core/platform/FileSystem.h"
#include "core/problems/files/FileKey.h"
#include "core/problems/files/RecordFile.h"
#include "core/problems/files/StationFileName.h"
#include "core/text/Cp932.h"

namespace kalvora {

std::string ProfileForm::FormPath() const {
  return FindStationFile(dataRoot_, kProfileFormFile);
}

bool ProfileForm::ReadForm(std::vector<std::string>& records) const {
  // Records 1 to 4 must be there: every rewrite copies them.
  return ReadRecordFile(FormPath(), kFileKey, records) &&
         records.size() >= static_cast<size_t>(kProfileTemplateRecord);
}

bool ProfileForm::WriteForm(const std::vector<std::string>& records) const {
  return WriteRecordFileAtomic(FormPath(), kFileKey, records,
                               fs::Join(dataRoot_, kProfileFormTemp));
}

bool ProfileForm::Load(const std::string& dataRoot) {
  dataRoot_ = dataRoot;
  std::vector<std::string> records;
  if (ReadForm(records)) {
    ProfileState s = ParseProfileState(records[kProfileStateRecord - 1]);
    counter_ = s.counter;
    x_ = s.x;
    y_ = s.y;
    name_ = s.name;
  }
  // With no row, AddProfile appends one and the second FindProfile loads its seeded pairs into
  // memory. With several, the last row read wins, and the Save inside AddProfile writes it over
  // all of them.
  if (FindProfile(name_) == 1) return true;
  return AddProfile(name_) && FindProfile(name_) >= 1;
}

int ProfileForm::FindProfile(const std::string& name) {
  std::vector<std::string> records;
  if (!ReadForm(records)) return 0;
  int found = 0;
  // Record numbers count from 1 and indexes from 0, so index 4 is record 5, the first row after
  // the template.
  for (size_t i = kProfileTemplateRecord; i < records.size(); ++i) {
    ProfileRow row;
    if (!ParseProfileRow(records[i], row) || row.name != name) continue;
    ++found;
    x_ = row.x;
    y_ = row.y;
    table_ = row.pairs;
    current_ = IsProfilePosition(x_, y_) ? table_[x_ - 1][y_ - 1] : LevelPair{};
  }
  return found;
}

void ProfileForm::StoreCurrentPair() {
  // The table is indexed from 0: position (2, 3) is table_[1][2]. Outside 1..3 the pair has no
  // place and is dropped.
  if (IsProfilePosition(x_, y_)) table_[x_ - 1][y_ - 1] = current_;
}

bool ProfileForm::Save() {
  std::vector<std::string> records;
  if (!ReadForm(records)) return false;
  StoreCurrentPair();
  records[kProfileStateRecord - 1] = FormatProfileState({counter_, x_, y_, name_});
  const std::string live = FormatProfileRow({x_, y_, table_, name_});
  for (size_t i = kProfileTemplateRecord; i < records.size(); ++i) {
    ProfileRow row;
    if (ParseProfileRow(records[i], row) && row.name == name_) records[i] = live;
  }
  return WriteForm(records);
}

bool ProfileForm::AddProfile(const std::string& rawName) {
  const std::string name = TruncateCp932(rawName, kProfileNameMaxBytes);
  std::vector<std::string> records;
  // Save must come first, while name_ is still the old profile, or its unsaved pairs would not
  // reach its row. The form is then read again because Save has just rewritten it.
  if (!Save() || !ReadForm(records)) return false;
  for (size_t i = kProfileTemplateRecord; i < records.size(); ++i) {
    ProfileRow row;
    if (ParseProfileRow(records[i], row) && row.name == name) return true;
  }
  ProfileRow templateRow;
  ParseProfileRow(records[kProfileTemplateRecord - 1], templateRow);
  // The raised counter goes to the file first; counter_ and name_ follow only after the write
  // succeeded, so a failed write leaves them unchanged.
  records[kProfileStateRecord - 1] = FormatProfileState({counter_ + 1, x_, y_, name});
  records.push_back(FormatProfileRow({x_, y_, templateRow.pairs, name}));
  if (!WriteForm(records)) return false;
  ++counter_;
  name_ = name;
  return WriteProfileLog(name, templateRow);
}

bool ProfileForm::WriteProfileLog(const std::string& name, const ProfileRow& templateRow) const {
  // The name becomes part of a file name: refuse one that could leave the folder.
  if (!name.empty() && !IsPlainFileName(name)) return false;
  // The log takes its level from the template, as the new row does, and 0 when no valid position
  // is selected.
  int second = IsProfilePosition(x_, y_) ? templateRow.pairs[x_ - 1][y_ - 1].second : 0;
  const std::string path = fs::Join(dataRoot_, ProfileLogFileName(Cp932ToUtf8(name)));
  return WriteRecordFileAtomic(path, kFileKey, {FormatProfileLog(now_(), x_, y_, second)});
}

void ProfileForm::Select(int x, int y) {
  if (x == x_ && y == y_) return;
  StoreCurrentPair();
  x_ = x;
  y_ = y;
  current_ = IsProfilePosition(x, y) ? table_[x - 1][y - 1] : LevelPair{};
}

}  // namespace kalvora
