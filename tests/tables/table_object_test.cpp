// The table objects: one instance per table, first record of an ID wins, and a load into them
// that never overwrites what the game has changed.
#include <gtest/gtest.h>

#include "platform/services/devlog.h"
#include "tables/TableInterpret.h"
#include "tables/TableObjects.h"
#include "table_test_util.h"

using tables_test::Fixture;

// The table objects and the log are shared by the whole test program, so rows left by one test
// would make the first-record rule refuse rows in the next. Clearing on both sides also shields
// tests outside this class. The objects themselves stay; their maps are emptied.
class TableObjectTest : public ::testing::Test {
 protected:
  void SetUp() override { tables_test::ClearTables(); }
  void TearDown() override { tables_test::ClearTables(); }
};

TEST_F(TableObjectTest, InstanceIsOneObjectPerTable) {
  EXPECT_EQ(EventDataManager::INSTANCE(), EventDataManager::INSTANCE());
  EXPECT_EQ(EndingDataManager::INSTANCE(), EndingDataManager::INSTANCE());
  EXPECT_EQ(HouseItemDataManager::INSTANCE(), HouseItemDataManager::INSTANCE());
  EXPECT_EQ(EventDataManager::INSTANCE(), EventDataManager::m_pInstance);
}

TEST_F(TableObjectTest, AddItemKeepsTheFirstRecordOfAnId) {
  auto* table = HouseItemDataManager::INSTANCE();
  HouseItemInfo first;
  first.ID = 4;
  first.TYPE = 2;
  first.NAME = "first";
  // The copy keeps ID 4, so the two records differ in their other fields alone and clash on the
  // ID.
  HouseItemInfo second = first;
  second.TYPE = 5;
  second.NAME = "second";
  EXPECT_TRUE(table->AddItem(first));
  EXPECT_FALSE(table->AddItem(second));
  ASSERT_NE(table->GetItem(4), nullptr);
  EXPECT_EQ(table->GetItem(4)->NAME, "first");
  EXPECT_EQ(table->GetItemsCount(), 1);
  EXPECT_EQ(table->GetItem(5), nullptr);
  // The same map, not a copy: a change through one is seen through the other.
  EXPECT_EQ(&table->GetAllItems(), &table->m_dicData);
}

TEST_F(TableObjectTest, InterpretAddsRowsInPlaceOfNothing) {
  EXPECT_EQ(tables::InterpretInto<EventDataManager>(Fixture("events_bom.xml")), 3);
  auto* table = EventDataManager::INSTANCE();
  EXPECT_EQ(table->GetItemsCount(), 3);
  EXPECT_EQ(table->GetItem(2)->TYPE, 3);
  EXPECT_TRUE(engine::DevLog::instance().lines().empty());
}

TEST_F(TableObjectTest, SecondLoadKeepsValuesChangedInPlay) {
  auto* table = EndingDataManager::INSTANCE();
  const std::map<int, EndingInfo>* seen = &table->m_dicData;  // what the global state holds
  tables::InterpretInto<EndingDataManager>(Fixture("endings_basic.xml"));
  table->GetItem(0)->AMOUNT = 1;  // the player saw ending 0
  // Both IDs are already there, so the second load adds 0 rows, and the changed AMOUNT survives
  // because a refused row writes nothing.
  EXPECT_EQ(tables::InterpretInto<EndingDataManager>(Fixture("endings_basic.xml")), 0);
  EXPECT_EQ(table->GetItem(0)->AMOUNT, 1);
  EXPECT_EQ(seen->size(), 2u);
  EXPECT_EQ(&table->m_dicData, seen);
}

TEST_F(TableObjectTest, RepeatedRowLeavesTheFirstValues) {
  tables::InterpretInto<EventDataManager>(Fixture("events_duplicate_id.xml"));
  auto* table = EventDataManager::INSTANCE();
  // The file has four rows with IDs 0, 1, 1, 2; the second 1 is refused and logged, which leaves
  // three.
  EXPECT_EQ(table->GetItemsCount(), 3);
  EXPECT_EQ(table->GetItem(1)->TYPE, 2);
  EXPECT_EQ(table->GetItem(1)->EVT1_TEXT, "e1_evt1_text");
  EXPECT_EQ(engine::DevLog::instance().lines().size(), 1u);
}

TEST_F(TableObjectTest, StoppedLoadKeepsEarlierRowsAndLogsOnce) {
  tables::InterpretInto<EventDataManager>(Fixture("events_missing_attribute.xml"));
  auto* table = EventDataManager::INSTANCE();
  EXPECT_EQ(table->GetItemsCount(), 1);
  EXPECT_NE(table->GetItem(0), nullptr);
  // Event 1 is the row that stops the load; event 2 is absent because nothing after that row is
  // read.
  EXPECT_EQ(table->GetItem(1), nullptr);
  EXPECT_EQ(table->GetItem(2), nullptr);
  ASSERT_EQ(engine::DevLog::instance().lines().size(), 1u);
  EXPECT_TRUE(engine::DevLog::instance().contains("has no \"b_type\""));
}

TEST_F(TableObjectTest, MissingOrEmptyFileLeavesTableEmptyAndLogs) {
  for (const char* name : {"no_such_file.xml", "empty.xml"}) {
    // Emptied on each pass, or the line from the first name would be counted with the second.
    engine::DevLog::instance().clear();
    EXPECT_EQ(tables::InterpretInto<HouseItemDataManager>(Fixture(name)), 0);
    EXPECT_EQ(HouseItemDataManager::INSTANCE()->GetItemsCount(), 0);
    ASSERT_EQ(engine::DevLog::instance().lines().size(), 1u) << name;
    EXPECT_TRUE(engine::DevLog::instance().contains("HouseItemData.xml: not loaded")) << name;
  }
}
