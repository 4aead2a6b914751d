// The album on the play screen: the list of endings, the one-time reward, the detail popup, the
// room photo and the menu states with the back key.
#include <gtest/gtest.h>

#include "core/GM.h"
#include "endings/AlbumMgr.h"
#include "endings/EndObjMgr.h"
#include "platform/ui/widgets.h"
#include "support/harness.h"
#include "tables/EndDBMgr.h"

using testing_support::Game;

namespace {

struct Album : ::testing::Test {
  Game g;
  AlbumMgr* album = nullptr;
  void SetUp() override {
    ASSERT_TRUE(g.boot());
    g.frames(2);
    ASSERT_NE(GM::EndDB, nullptr);
    ASSERT_GE(GM::EndDB->size(), 4u);
    album = g.find("AlbumManager")->getComponent<AlbumMgr>();
    ASSERT_NE(album, nullptr);
  }
  EndingInfo& ending(int id) { return GM::EndDB->at(id); }
  void open() {
    ASSERT_TRUE(g.tap("AlbumBtn"));
    g.frames(3);  // the album button, the collection restore, the list
  }
  EndObjMgr* entry(int id) {
    for (engine::Object* o : album->AlbumList)
      if (auto* m = o->getComponent<EndObjMgr>(); m && m->id == id) return m;
    return nullptr;
  }
  void tapObject(engine::Object* o) {
    g.engine().queueTapObject(o);
    g.frames(1);
  }
  void hangFrames(int use) {
    for (auto& [id, item] : *GM::HouseItemDB)
      if (item.TYPE == 3) item.USE = 0;
    if (use >= 0) GM::HouseItemDB->at(use).USE = 1;
  }
};

TEST_F(Album, ListsEveryEndingSeenWithPictureUnseenAsQuestionMark) {
  ending(0).AMOUNT = 1;
  ending(0).EVT = 0;
  ending(1).AMOUNT = 0;
  EndDBMgr::saveData = true;  // the album restores the collection when it opens
  g.frames(1);
  open();
  EXPECT_EQ(GM::menuChk, 11);
  EXPECT_TRUE(g.shown("AlbumPop"));
  ASSERT_EQ(album->AlbumList.size(), GM::EndDB->size());

  EndObjMgr* seen = entry(0);
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(seen->_QusObj->text(), "");
  EXPECT_EQ(seen->_sprImg->spriteName(), ending(0).IMG);
  EXPECT_EQ(seen->_nameObj->key(), ending(0).NAME);
  EXPECT_TRUE(seen->_rewardBtn->activeInHierarchy());

  EndObjMgr* unseen = entry(1);
  ASSERT_NE(unseen, nullptr);
  EXPECT_EQ(unseen->_QusObj->text(), "?");
  EXPECT_TRUE(engine::SpriteWidget::isNoPicture(unseen->_sprImg->spriteName()));
  EXPECT_EQ(unseen->_nameObj->text(), "");
  EXPECT_FALSE(unseen->_rewardBtn->activeInHierarchy());

  // Opening again rebuilds the list instead of adding to it.
  ASSERT_TRUE(g.tap("AlbumClose"));
  g.frames(1);
  EXPECT_EQ(GM::menuChk, 0);
  open();
  EXPECT_EQ(album->AlbumList.size(), GM::EndDB->size());
}

TEST_F(Album, RewardIsGivenOnceAndSurvivesReopening) {
  ending(2).AMOUNT = 1;
  ending(2).EVT = 0;
  EndDBMgr::saveData = true;
  g.frames(1);
  open();
  const int life = GM::data_Life;
  EndObjMgr* e = entry(2);
  ASSERT_NE(e, nullptr);
  tapObject(e->_rewardBtn);
  EXPECT_EQ(GM::data_Life, life + 20);
  EXPECT_EQ(ending(2).EVT, 1);
  EXPECT_FALSE(e->_rewardBtn->activeInHierarchy());
  // A second press (a stale button, a double tap) pays nothing.
  e->BtnPress();
  EXPECT_EQ(GM::data_Life, life + 20);

  // The taken reward is in the stored collection: reopening shows no button.
  g.frames(2);
  ending(2).EVT = 0;  // the restore must bring back what was saved
  ASSERT_TRUE(g.tap("AlbumClose"));
  g.frames(1);
  open();
  EXPECT_EQ(ending(2).EVT, 1);
  ASSERT_NE(entry(2), nullptr);
  EXPECT_FALSE(entry(2)->_rewardBtn->activeInHierarchy());
}

TEST_F(Album, BackKeyClosesTheDetailThenTheAlbum) {
  open();
  EndObjMgr* e = entry(1);
  ASSERT_NE(e, nullptr);
  tapObject(e->object());  // any card opens its detail, seen or not
  g.frames(1);
  EXPECT_EQ(AlbumMgr::selectedId, 1);
  EXPECT_EQ(GM::menuChk, 17);
  EXPECT_TRUE(g.shown("AlbumDetailPop"));

  g.engine().queueBack();
  g.frames(2);
  EXPECT_EQ(GM::menuChk, 11);
  EXPECT_FALSE(g.shown("AlbumDetailPop"));
  EXPECT_TRUE(g.shown("AlbumPop"));

  g.engine().queueBack();
  g.frames(2);
  EXPECT_EQ(GM::menuChk, 0);
  EXPECT_FALSE(g.shown("AlbumPop"));
}

TEST_F(Album, DetailOfASeenEndingShowsItsPictureAndText) {
  ending(3).AMOUNT = 1;
  EndDBMgr::saveData = true;
  g.frames(1);
  open();
  tapObject(entry(3)->object());
  g.frames(1);
  auto* spr = g.find("AlbumDetailSpr");
  EXPECT_EQ(spr->get<engine::SpriteWidget>()->spriteName(), ending(3).IMG);
  EXPECT_FLOAT_EQ(spr->localScale.x, 2);
  EXPECT_EQ(g.find("AlbumDetailText")->get<engine::LabelWidget>()->key(), ending(3).ENDTEXT);
  EXPECT_TRUE(g.shown("AlbumPhotoBtn"));
}

TEST_F(Album, PhotoWithAFrameInUseMovesToTheChosenEndingAndIsStored) {
  hangFrames(2);
  ending(3).AMOUNT = 1;
  ending(5).AMOUNT = 1;
  ending(5).PHOTO = 1;
  EndDBMgr::saveData = true;
  g.frames(1);
  open();
  tapObject(entry(3)->object());
  g.frames(1);
  ASSERT_TRUE(g.tap("AlbumPhotoBtn"));
  g.seconds(0.4);
  for (auto& [id, e] : *GM::EndDB) EXPECT_EQ(e.PHOTO, id == 3 ? 1 : 0) << id;
  EXPECT_TRUE(g.shown("AlbumAlertPop"));
  EXPECT_EQ(g.find("AlbumAlertText")->get<engine::LabelWidget>()->key(), "album_photo_set");
  g.seconds(2.1);
  EXPECT_FALSE(g.shown("AlbumAlertPop"));

  // The choice was written to the collection: a restore brings it back.
  g.frames(1);
  ending(3).PHOTO = 0;
  ending(5).PHOTO = 1;
  EndDBMgr::loadData = true;
  g.frames(2);
  EXPECT_EQ(ending(3).PHOTO, 1);
  EXPECT_EQ(ending(5).PHOTO, 0);
}

TEST_F(Album, PhotoWithoutAFrameChangesNothing) {
  hangFrames(-1);
  ending(3).AMOUNT = 1;
  ending(5).PHOTO = 1;
  EndDBMgr::saveData = true;
  g.frames(1);
  open();
  tapObject(entry(3)->object());
  g.frames(1);
  ASSERT_TRUE(g.tap("AlbumPhotoBtn"));
  g.seconds(0.4);
  EXPECT_EQ(ending(5).PHOTO, 1);
  EXPECT_EQ(ending(3).PHOTO, 0);
  EXPECT_EQ(g.find("AlbumAlertText")->get<engine::LabelWidget>()->key(), "album_no_frame");
  g.seconds(2.1);
  EXPECT_FALSE(g.shown("AlbumAlertPop"));
}

TEST_F(Album, AlbumButtonOnlyOpensFromTheHomeState) {
  GM::menuChk = 15;
  ASSERT_TRUE(g.tap("AlbumBtn"));
  g.frames(2);
  EXPECT_EQ(GM::menuChk, 15);
  EXPECT_FALSE(g.shown("AlbumPop"));
}

}  // namespace
