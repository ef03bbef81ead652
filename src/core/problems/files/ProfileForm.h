#pragma once
// The profile form "QZSPFORM.DAT": the current profile and, per profile, a
// 3 × 3 table of level pairs (body x, variant y) that preset the starting
// grade. Every rewrite goes through "QZSPFORM.TMP" and replaces the form whole.
#include <functional>
#include <string>
#include <vector>

#include "core/problems/files/ProfileRecords.h"
#include "core/text/DateText.h"

namespace kalvora {

class ProfileForm {
 public:
  ProfileForm() = default;

  // Reads the current profile and its row; a profile without exactly one row is added.
  bool Load(const std::string& dataRoot);
  // Takes position and pairs from every row of that name; gives the count of rows.
  int FindProfile(const std::string& name);
  // Saves, then appends a row for a new name seeded from the template row and
  // writes the profile's log file. A name that has a row changes nothing more.
  bool AddProfile(const std::string& name);
  bool Save();

  // Memory only: puts the current pair back into the table and takes the one at (x, y).
  void Select(int x, int y);
  void Position(int& x, int& y) const {
    x = x_;
    y = y_;
  }
  LevelPair Pair() const { return current_; }
  const std::string& CurrentName() const { return name_; }
  int Counter() const { return counter_; }

  // The clock that stamps profile logs; tests set a fixed one.
  void SetClock(std::function<LocalTime()> now) { now_ = std::move(now); }

 private:
  std::string FormPath() const;
  bool ReadForm(std::vector<std::string>& records) const;
  bool WriteForm(const std::vector<std::string>& records) const;
  bool WriteProfileLog(const std::string& name, const ProfileRow& templateRow) const;
  void StoreCurrentPair();

  std::string dataRoot_;
  int counter_ = 0, x_ = 0, y_ = 0;
  std::string name_;
  LevelTable table_{};
  LevelPair current_;
  std::function<LocalTime()> now_ = CurrentLocalTime;
};

}  // namespace kalvora
