// Room decoration: the room drawn from the items in use, the panel's tabs and list, putting an
// item in use, the photo in the frame, and the menu state with the back key.
#include <gtest/gtest.h>

#include "core/GM.h"
#include "daylife/ActionMgr.h"
#include "endings/BgMgr.h"
#include "endings/HouseItemMgr.h"
#include "platform/ui/widgets.h"
#include "support/harness.h"
#include "tables/HouseItemDBMgr.h"

using testing_support::Game;

namespace {

struct Room : ::testing::Test {
  Game g;
  BgMgr* room = nullptr;
  void SetUp() override {
    ASSERT_TRUE(g.boot());
    g.frames(2);
    ASSERT_NE(GM::HouseItemDB, nullptr);
    ASSERT_EQ(GM::HouseItemDB->size(), 24u);
    room = g.find("RoomManager")->getComponent<BgMgr>();
    ASSERT_NE(room, nullptr);
  }
  HouseItemInfo& item(int id) { return GM::HouseItemDB->at(id); }
  std::string layer(int type) { return room->_bg[type - 1]->spriteName(); }
  HouseItemMgr* entry(int id) {
    for (engine::Object* o : room->HouseItemList)
      if (auto* m = o->getComponent<HouseItemMgr>(); m && m->id == id) return m;
    return nullptr;
  }
  void tapObject(engine::Object* o) {
    g.engine().queueTapObject(o);
    g.frames(1);
  }
};

TEST_F(Room, TheRoomShowsTheItemsInUse) {
  for (int type = 1; type <= 6; ++type) {
    EXPECT_EQ(layer(type), item(type - 1).IMG) << type;  // the starting set: items 0 … 5
    EXPECT_FLOAT_EQ(room->_bg[type - 1]->owner()->localScale.x, 2);
  }
  EXPECT_TRUE(engine::SpriteWidget::isNoPicture(layer(7)));
  EXPECT_TRUE(engine::SpriteWidget::isNoPicture(layer(8)));
  // No ending hangs yet: the photo stays empty frame after frame.
  g.frames(3);
  EXPECT_EQ(room->_ending->spriteName(), "");
}

TEST_F(Room, UsingAnItemReplacesOnlyItsTypeAndIsSaved) {
  item(12).AMOUNT = 1;  // a second desk (type 5); item 4 is the desk in use
  ASSERT_TRUE(g.call("BgMgr.HouseBtnPrees"));
  EXPECT_EQ(GM::menuChk, 21);
  EXPECT_TRUE(ActionMgr::actionChk);
  ASSERT_TRUE(g.call("BgMgr.HouseItem_5_Press"));
  ASSERT_EQ(room->HouseItemList.size(), 3u);  // items 4, 12, 20
  HouseItemMgr* e = entry(12);
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->_useBtnObj->activeInHierarchy());
  EXPECT_FALSE(entry(20)->_useBtnObj->activeInHierarchy());  // not owned: no button
  EXPECT_FALSE(entry(20)->_alreadyBtnObj->activeInHierarchy());
  EXPECT_EQ(entry(20)->_noObj->text(), "?");

  tapObject(e->_useBtnObj);
  g.frames(2);
  EXPECT_EQ(item(12).USE, 1);
  EXPECT_EQ(item(4).USE, 0);
  for (int id : {0, 1, 2, 3, 5}) EXPECT_EQ(item(id).USE, 1) << id;
  EXPECT_EQ(layer(5), item(12).IMG);
  EXPECT_TRUE(g.shown("RoomAlertPop"));
  EXPECT_EQ(g.find("RoomAlertText")->get<engine::LabelWidget>()->key(), "room_use_done");
  ASSERT_NE(entry(12), nullptr);
  EXPECT_TRUE(entry(12)->_alreadyBtnObj->activeInHierarchy());
  g.seconds(1.6);
  EXPECT_FALSE(g.shown("RoomAlertPop"));

  // Stored: a restore of the collection brings the choice back.
  item(12).USE = 0;
  HouseItemDBMgr::loadData = true;
  g.frames(2);
  EXPECT_EQ(item(12).USE, 1);
}

TEST_F(Room, TheInUseButtonOnlyTellsSo) {
  ASSERT_TRUE(g.call("BgMgr.HouseBtnPrees"));
  HouseItemMgr* e = entry(0);
  ASSERT_NE(e, nullptr);
  tapObject(e->_alreadyBtnObj);
  g.frames(1);
  EXPECT_EQ(item(0).USE, 1);
  EXPECT_EQ(g.find("RoomAlertText")->get<engine::LabelWidget>()->key(), "room_already");
}

TEST_F(Room, TheLastTabListsPlantsAndToysInIdOrder) {
  ASSERT_TRUE(g.call("BgMgr.HouseBtnPrees"));
  ASSERT_TRUE(g.call("BgMgr.HouseItem_7_Press"));
  std::vector<int> ids;
  for (engine::Object* o : room->HouseItemList) ids.push_back(o->getComponent<HouseItemMgr>()->id);
  EXPECT_EQ(ids, (std::vector<int>{6, 7, 14, 15, 22, 23}));
  EXPECT_TRUE(g.shown("RoomTab7Sel"));
  EXPECT_FALSE(g.shown("RoomTab1Sel"));
  // Using a toy leaves the plants alone.
  item(7).AMOUNT = 1;
  item(6).USE = 1;
  entry(7)->UseBtn();
  EXPECT_EQ(item(7).USE, 1);
  EXPECT_EQ(item(6).USE, 1);
}

TEST_F(Room, ThePhotoHangsInTheWindowOfTheFrameInUse) {
  struct Case { int frame; float x; };
  for (Case c : {Case{2, 0}, Case{10, -23}, Case{18, 24}}) {
    for (int id : {2, 10, 18}) item(id).USE = id == c.frame ? 1 : 0;
    GM::EndDB->at(4).PHOTO = 1;
    BgMgr::photoChange = true;
    g.frames(1);
    EXPECT_EQ(room->_ending->spriteName(), GM::EndDB->at(4).IMG) << c.frame;
    EXPECT_FLOAT_EQ(room->_ending->owner()->localScale.x, 0.3f);
    EXPECT_FLOAT_EQ(room->_ending->owner()->localPosition.x, c.x) << c.frame;
  }
}

TEST_F(Room, BackKeyClosesThePanelAndOtherPopupsKeepItShut) {
  GM::menuChk = 11;
  ASSERT_TRUE(g.call("BgMgr.HouseBtnPrees"));
  EXPECT_EQ(GM::menuChk, 11);
  EXPECT_FALSE(g.shown("RoomPop"));
  GM::menuChk = 0;
  ASSERT_TRUE(g.call("BgMgr.HouseBtnPrees"));
  EXPECT_TRUE(g.shown("RoomPop"));
  g.engine().queueBack();
  g.frames(2);
  EXPECT_EQ(GM::menuChk, 0);
  EXPECT_FALSE(g.shown("RoomPop"));
  EXPECT_FALSE(ActionMgr::actionChk);
}

}  // namespace

namespace {

// The panel ends under the last row of the tab shown (one row for most, two for the last tab),
// with the close button below the list; the title's edge and the tab row stay where they are on
// the canvas on every tab, and the tallest tab is centred.
TEST_F(Room, ThePanelFitsTheRowsOfTheTabShown) {
  auto height = [&] { return g.find("RoomPanelBack")->get<engine::RectWidget>()->height; };
  auto top = [&] {
    engine::Object* back = g.find("RoomPanelBack");
    return back->localPosition.y + height() / 2;
  };
  ASSERT_TRUE(g.call("BgMgr.HouseBtnPrees"));
  ASSERT_TRUE(g.call("BgMgr.HouseItem_1_Press"));
  const float oneRow = height(), titleEdge = top();
  const float centre = g.find("RoomPanel")->localPosition.y + g.find("RoomPanelBack")->localPosition.y;
  const float tabRow = g.find("RoomPanel")->localPosition.y + g.find("RoomTabs")->localPosition.y;
  for (int tab = 1; tab <= 7; ++tab) {
    ASSERT_TRUE(g.call("BgMgr.HouseItem_" + std::to_string(tab) + "_Press"));
    EXPECT_FLOAT_EQ(g.find("RoomPanel")->localPosition.y + g.find("RoomTabs")->localPosition.y, tabRow)
        << "the tab row stays under the finger on tab " << tab;
  }
  EXPECT_FLOAT_EQ(height(), oneRow + 290);  // one more row of cards
  EXPECT_FLOAT_EQ(top(), titleEdge);
  EXPECT_FLOAT_EQ(g.find("RoomPanel")->localPosition.y + g.find("RoomPanelBack")->localPosition.y, 0)
      << "the tallest tab is centred";
  EXPECT_GT(centre, 0) << "a shorter one hangs from the same top";
  // The close button sits inside the panel, below the last card.
  const float closeY = g.find("RoomClose")->localPosition.y, backY = g.find("RoomPanelBack")->localPosition.y;
  EXPECT_GT(closeY - 38, backY - height() / 2);
}

}  // namespace
