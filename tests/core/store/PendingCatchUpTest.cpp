// Results waiting in DATA reach their books when the station starts and when
// the teacher menu opens, if the store is free within a moment; the start
// tells apart what reached its book and what still waits in DATA.
#include <gtest/gtest.h>

#include "core/store/PendingCatchUp.h"
#include "core/store/StoreTestSupport.h"
#include "support/LockHolder.h"

namespace kalvora {
namespace {

using test::Sj;
using test::StoreStation;

const CandidateRecord kStudent = test::Student("青木さくら", "2006. 4. 1");
const ResultRecord kRegistration{"2000. 1. 1  0:00", Sj("２０級"), "CR0", Sj("　"), Sj("　")};

ResultRecord ResultAt(const char* stamp) {
  return {stamp, Sj("２０級"), "90", Sj("合"), Sj("　")};
}

class PendingCatchUp : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(s.store.AddResultLine(AddMode::kNew, kStudent, kRegistration), 1);
    std::string path;
    s.store.WritePendingResult(kStudent, ResultAt("2024. 9. 1 11:00").ToFields(), path);
    ASSERT_FALSE(path.empty());
    s.store.WriteReservedResult(kStudent, ResultAt("2024. 9. 1 11:05").ToFields(), path);
    ASSERT_FALSE(path.empty());
    StoreStation::Put(fs::Join(s.store.ReserveFolder(), "S20240901110600-damaged.dat"), "x\r\n");
  }
  size_t IndexLines() const {
    return s.store.FindAllIndexEntries(kStudent, LookupMode::kBoth).size();
  }
  size_t InData() const { return fs::FindFiles(s.store.DataPath(), "S*.dat").size(); }

  StoreStation s;
};

TEST_F(PendingCatchUp, AtStartDataAndTheReserveFolderReachTheBooksAndTheIndex) {
  const store::ReserveImport imported = store::CatchUpAtStart(s.store);
  EXPECT_EQ(imported.recorded, 1);
  EXPECT_EQ(imported.waiting, 0);
  EXPECT_EQ(imported.setAside, 1);
  EXPECT_EQ(s.store.CountResultLines(kStudent), 3) << "the one in DATA and the reserved one";
  EXPECT_EQ(InData(), 0u);
  EXPECT_EQ(IndexLines(), 1u);
}

TEST_F(PendingCatchUp, AStoreAnotherPcKeepsLeavesEverythingWaitingInDataForTheNextMerge) {
  {
    test::LockHolder otherPc(s.store.LockPath());
    ASSERT_TRUE(otherPc.held());
    const store::ReserveImport imported = store::CatchUpAtStart(s.store);
    EXPECT_EQ(imported.recorded, 0);
    EXPECT_EQ(imported.waiting, 2);
    EXPECT_EQ(s.store.CountResultLines(kStudent), 1);
    EXPECT_EQ(InData(), 3u) << "moved out of the reserve folder, nothing lost";
    EXPECT_EQ(store::CatchUp(s.store), MergeResult::kLeftPending) << "the teacher menu opens";
  }
  // The teacher menu opens once the other PC is done.
  EXPECT_EQ(store::CatchUp(s.store), MergeResult::kMerged);
  EXPECT_EQ(s.store.CountResultLines(kStudent), 3);
  EXPECT_EQ(InData(), 0u);
  EXPECT_EQ(IndexLines(), 1u);
  EXPECT_EQ(fs::FindFiles(s.store.BackPath(), "S*.dat*").size(), 1u) << "the unreadable one";
}

}  // namespace
}  // namespace kalvora
