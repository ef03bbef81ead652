#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

#include "core/backup/BackupTestKit.h"
#include "core/backup/DailyBackup.h"
#include "core/backup/SnapshotFolders.h"
#include "core/backup/SnapshotRetention.h"
#include "core/backup/SnapshotVerifier.h"
#include "core/platform/FileSystem.h"
#include "support/CalendarDay.h"

namespace kalvora::backup {
namespace {

using test::At;
using test::FixtureSchool;

LocalTime Day(int n, int hour = 17) { return test::CalendarDay(n, hour); }

std::vector<std::string> Names(std::initializer_list<const char*> names) {
  return {names.begin(), names.end()};
}

TEST(Retention, IsoWeeks) {
  struct Case {
    CalendarDate date;
    IsoWeek week;
  } cases[] = {
      {{2027, 1, 1}, {2026, 53}},   // a Friday: the last week of 2026
      {{2027, 1, 3}, {2026, 53}},   // Sunday
      {{2027, 1, 4}, {2027, 1}},    // Monday
      {{2024, 12, 30}, {2025, 1}},  // a Monday in the next year's first week
      {{2024, 2, 29}, {2024, 9}},  {{2020, 12, 31}, {2020, 53}}, {{2021, 1, 10}, {2021, 1}},
  };
  for (const Case& c : cases) {
    const IsoWeek week = IsoWeekOf(c.date);
    EXPECT_EQ(week.year, c.week.year) << c.date.year << "-" << c.date.month << "-" << c.date.day;
    EXPECT_EQ(week.week, c.week.week) << c.date.year << "-" << c.date.month << "-" << c.date.day;
  }
}

// Exactly which snapshots stay, for histories given as dates.
TEST(Retention, KeepsTheNewestOfSevenDaysAndOfEightWeeksBeforeThem) {
  std::vector<std::string> sixtyDays;
  for (int n = 0; n < 60; ++n) sixtyDays.push_back(SnapshotName(Day(n), false));
  struct Case {
    const char* what;
    std::vector<std::string> names;
    std::vector<std::string> kept;
  } cases[] = {
      {"fewer than seven days: all", Names({"20270101", "20270104", "20270105"}),
       Names({"20270101", "20270104", "20270105"})},
      {"the later copy of a day only",
       Names({"20270104", "20270104-101500", "20270104-183000", "20270105"}),
       Names({"20270104-183000", "20270105"})},
      // 2027-01-01 to 2027-03-01 (a Monday): the seven days 02-23..03-01; then
      // 02-22, the newest older day of its week, and the Sundays of the seven
      // weeks before.
      {"sixty days in a row", sixtyDays,
       Names({"20270110", "20270117", "20270124", "20270131", "20270207", "20270214", "20270221",
              "20270222", "20270223", "20270224", "20270225", "20270226", "20270227", "20270228",
              "20270301"})},
      // School days only, with holidays: the weekly ones are the last school
      // day of each week; weeks without any copy count for nothing.
      {"gaps",
       Names({"20261201", "20261208", "20261209", "20261215", "20261222", "20270105", "20270106",
              "20270108", "20270111", "20270112", "20270113", "20270115", "20270118", "20270119"}),
       Names({"20261201", "20261209", "20261215", "20261222", "20270106", "20270108", "20270111",
              "20270112", "20270113", "20270115", "20270118", "20270119"})},
      {"names that are not snapshots are never kept nor counted",
       Names({"20270104", "before-restore-20270104-101500", "2027010", "20271399"}),
       Names({"20270104"})},
  };
  for (const Case& c : cases) EXPECT_EQ(SnapshotsToKeep(c.names), c.kept) << c.what;
  EXPECT_EQ(SnapshotsToKeep(sixtyDays).size(), static_cast<size_t>(kDailyKept + kWeeklyKept));
}

// A copy a day for a season: the folder holds exactly the kept ones, each
// still whole though it may share files with snapshots deleted since.
TEST(Retention, DailyCopiesOverASeasonKeepFifteenWholeSnapshots) {
  FixtureSchool school;
  std::vector<std::string> written;
  for (int n = 0; n < 60; ++n) {
    if (n % 5 == 0) school.Put("Registration.dat", "settings of day " + std::to_string(n));
    const DailyBackupResult result = RunDailyBackup(school.station(), Day(n));
    ASSERT_TRUE(result.written) << n << " " << result.snapshot.detail;
    written.push_back(SnapshotName(Day(n), false));
  }
  std::vector<std::string> present;
  for (const SnapshotInfo& s : ListSnapshots(school.BackupFolder())) {
    present.push_back(s.name);
    EXPECT_TRUE(VerifySnapshot(s.path).ok()) << s.name;
  }
  EXPECT_EQ(present, SnapshotsToKeep(written));
  EXPECT_EQ(present.size(), 15u);
}

TEST(DailyBackup, OnceADayAtExitAndAtStartOnlyAfterADay) {
  FixtureSchool school;
  EXPECT_TRUE(StartBackupDue(school.station(), At(2027, 1, 4, 8, 0))) << "none yet";
  EXPECT_FALSE(DailyBackupDone(school.station(), At(2027, 1, 4)));
  ASSERT_TRUE(RunDailyBackup(school.station(), At(2027, 1, 4, 17, 0)).written);
  EXPECT_TRUE(DailyBackupDone(school.station(), At(2027, 1, 4, 18, 0)));
  const DailyBackupResult again = RunDailyBackup(school.station(), At(2027, 1, 4, 18, 0));
  EXPECT_FALSE(again.written);
  EXPECT_TRUE(again.snapshot.ok()) << "not a failure: the day has its copy";
  EXPECT_EQ(ListSnapshots(school.BackupFolder()).size(), 1u);
  struct Case {
    LocalTime start;
    bool due;
  } starts[] = {
      {At(2027, 1, 4, 20, 0), false},  // the same day
      {At(2027, 1, 5, 8, 0), false},   // the next morning: the copy of last evening is fresh
      {At(2027, 1, 5, 17, 0), false},  // exactly a day
      {At(2027, 1, 5, 17, 1), true},   // switched off yesterday evening instead of closed
      {At(2027, 1, 9, 8, 0), true},   {At(2027, 1, 3, 8, 0), false},  // the clock set back
  };
  for (const Case& c : starts)
    EXPECT_EQ(StartBackupDue(school.station(), c.start), c.due)
        << c.start.day << " " << c.start.hour;
}

}  // namespace
}  // namespace kalvora::backup
