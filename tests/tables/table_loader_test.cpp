// The table loaders on a running engine: they read their files when their screen starts, the
// rows are in place before the next screen, and the table objects survive screen loads.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/assets/asset_reader.h"
#include "platform/engine/engine.h"
#include "platform/services/devlog.h"
#include "tables/TableLoaders.h"
#include "tables/TableObjects.h"

namespace {

class LoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::DevLog::instance().setSink(nullptr);
    engine::DevLog::instance().clear();
    // Forget instances other tests made without an engine, so this engine makes its own.
    EventDataManager::m_pInstance = nullptr;
    EndingDataManager::m_pInstance = nullptr;
    HouseItemDataManager::m_pInstance = nullptr;
    reader = std::make_unique<engine::AssetReader>(std::string(TEST_FIXTURES_DIR) +
                                                   "/tables/loader_assets");
    engine::Services services;
    services.assets = reader.get();
    eng = std::make_unique<engine::Engine>(services);
  }
  void TearDown() override {
    eng.reset();
    EventDataManager::m_pInstance = nullptr;
    EndingDataManager::m_pInstance = nullptr;
    HouseItemDataManager::m_pInstance = nullptr;
  }
  void Frame() { eng->frame(1.0f / 60); }

  std::unique_ptr<engine::AssetReader> reader;
  std::unique_ptr<engine::Engine> eng;
};

}  // namespace

TEST_F(LoaderTest, TablesAreCompleteBeforeTheNextScreenStarts) {
  ASSERT_TRUE(eng->loadScreenNow(0)) << eng->lastLoadError();
  Frame();  // the loaders start and begin their reads
  eng->LoadScreen(1);
  Frame();  // the load waits for the reads still running
  ASSERT_EQ(eng->currentScreen(), 1);
  EXPECT_EQ(EventDataManager::INSTANCE()->GetItemsCount(), 3);
  EXPECT_EQ(EndingDataManager::INSTANCE()->GetItemsCount(), 2);
  EXPECT_EQ(EventDataManager::INSTANCE()->GetItem(2)->TYPE, 3);
  // The house item file is missing from this package: an empty table and one clear line.
  EXPECT_EQ(HouseItemDataManager::INSTANCE()->GetItemsCount(), 0);
  EXPECT_EQ(engine::DevLog::instance().count(
                "HouseItemData.xml: not loaded (cannot read tables/HouseItemData.xml)"),
            1u);
  EXPECT_EQ(engine::DevLog::instance().lines().size(), 1u);
}

TEST_F(LoaderTest, InstanceIsOneObjectThatSurvivesScreenLoads) {
  ASSERT_TRUE(eng->loadScreenNow(0));
  EventDataManager* first = EventDataManager::INSTANCE();
  EXPECT_EQ(EventDataManager::INSTANCE(), first);
  // Its holder is named after the class and lives among the persistent objects.
  ASSERT_NE(first->object(), nullptr);
  EXPECT_EQ(first->object()->name(), "EventDataManager");
  EXPECT_EQ(first->object()->parent(), eng->persistentRoot());
  const std::map<int, EventInfo>* dictionary = &first->m_dicData;

  Frame();
  eng->LoadScreen(1);
  Frame();
  eng->LoadScreen(0);
  Frame();
  EXPECT_EQ(EventDataManager::INSTANCE(), first);
  EXPECT_FALSE(first->object()->destroyed());
  EXPECT_EQ(&EventDataManager::INSTANCE()->m_dicData, dictionary);
  EXPECT_EQ(eng->find<EventDataManager>(), first);
}

TEST_F(LoaderTest, SecondRunOfTheLoadersKeepsValuesChangedInPlay) {
  ASSERT_TRUE(eng->loadScreenNow(0));
  Frame();
  eng->LoadScreen(1);
  Frame();
  EndingDataManager::INSTANCE()->GetItem(0)->AMOUNT = 1;  // the player saw ending 0
  eng->LoadScreen(0);  // the loaders run again
  Frame();
  eng->LoadScreen(1);
  Frame();
  EXPECT_EQ(EndingDataManager::INSTANCE()->GetItemsCount(), 2);
  EXPECT_EQ(EndingDataManager::INSTANCE()->GetItem(0)->AMOUNT, 1);
}

TEST_F(LoaderTest, TableObjectPlacedByALayoutIsTheInstanceAndPersists) {
  ASSERT_TRUE(eng->loadScreenNow(2)) << eng->lastLoadError();
  EndingDataManager* placed = eng->find<EndingDataManager>();
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(EndingDataManager::INSTANCE(), placed);
  EXPECT_EQ(placed->object()->parent(), eng->persistentRoot());
  Frame();
  eng->LoadScreen(1);
  Frame();
  EXPECT_EQ(EndingDataManager::INSTANCE(), placed);
  EXPECT_FALSE(placed->object()->destroyed());
  EXPECT_EQ(placed->GetItemsCount(), 2);
}

TEST_F(LoaderTest, LoaderWithoutAnAppPackageLeavesTheTableEmpty) {
  eng.reset();
  engine::Services none;
  eng = std::make_unique<engine::Engine>(none);
  EventDataParse loader;
  loader.Process();
  EXPECT_EQ(EventDataManager::INSTANCE()->GetItemsCount(), 0);
  EXPECT_TRUE(engine::DevLog::instance().contains("EventData.xml: not loaded (no app package"));
}

TEST(LoaderNames, FileNamesAreTheTablesOwn) {
  EXPECT_EQ(EventDataParse().m_strName, "EventData.xml");
  EXPECT_EQ(EndingDataParse().m_strName, "EndData.xml");
  EXPECT_EQ(HouseItemDataParse().m_strName, "HouseItemData.xml");
}

// The shipped tables through the loaders: every row loads, nothing is logged.
TEST(ShippedTables, LoadWholeWithoutALogLine) {
  engine::DevLog::instance().setSink(nullptr);
  engine::DevLog::instance().clear();
  EventDataManager::m_pInstance = nullptr;
  EndingDataManager::m_pInstance = nullptr;
  HouseItemDataManager::m_pInstance = nullptr;
  engine::AssetReader reader(GAME_ASSETS_DIR);
  engine::Services services;
  services.assets = &reader;
  engine::Engine eng(services);
  engine::Object* loaders = eng.persistentRoot()->addChild("TableLoaders");
  ASSERT_NE(eng.attach(loaders, std::make_unique<EventDataParse>(), {}), nullptr);
  ASSERT_NE(eng.attach(loaders, std::make_unique<EndingDataParse>(), {}), nullptr);
  ASSERT_NE(eng.attach(loaders, std::make_unique<HouseItemDataParse>(), {}), nullptr);
  eng.frame(1.0f / 60);
  reader.deliver(/*wait=*/true);
  // As many records as the files have rows.
  auto rows = [&](auto record, const char* file) {
    std::string text;
    reader.readText(std::string("tables/") + file, text);
    return static_cast<int>(tables::ReadTableText<decltype(record)>(text).rows.size());
  };
  EXPECT_EQ(EventDataManager::INSTANCE()->GetItemsCount(), rows(EventInfo{}, "EventData.xml"));
  EXPECT_EQ(EndingDataManager::INSTANCE()->GetItemsCount(), rows(EndingInfo{}, "EndData.xml"));
  EXPECT_EQ(HouseItemDataManager::INSTANCE()->GetItemsCount(),
            rows(HouseItemInfo{}, "HouseItemData.xml"));
  EXPECT_GE(EventDataManager::INSTANCE()->GetItemsCount(), 32);
  EXPECT_TRUE(engine::DevLog::instance().lines().empty())
      << engine::DevLog::instance().lines().front();
}
