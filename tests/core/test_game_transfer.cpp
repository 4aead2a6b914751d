// Moving a game by its transfer code: the game as it stands, made into a code in one run and
// taken in by another, is the same game there and after a restart; the replaced game is kept;
// a code that is refused changes nothing.
#include <gtest/gtest.h>

#include <string>

#include "core/DataManager.h"
#include "core/GM.h"
#include "core/GameSettings.h"
#include "core/GameTransfer.h"
#include "daylife/GamePlayMgr.h"
#include "platform/prefs/pref_store.h"
#include "platform/serialization/transfer_code.h"
#include "support/harness.h"
#include "tables/EndDBMgr.h"
#include "tables/HouseItemDBMgr.h"

using engine::DateTime;
using engine::TransferGame;

namespace {

const DateTime kNow = DateTime::fromUnixSeconds(1'800'000'000);

// A game some weeks into its third generation, set on the running game.
void playSomeWeeks() {
  GM::generation = 3;
  GM::data_Day = 28;
  GM::data_Life = 17;
  GM::data_Power = 310;
  GM::data_Charm = 95;
  GM::data_Int = 1000;
  GM::languageNum = 4;
  GM::minigameChk = true;
  GamePlayMgr::day_Hungry = 120;
  GamePlayMgr::day_Stress = 45;
  GM::SetCountdown(-37'400);
  EndDBMgr::LiveTable().at(4).AMOUNT = 1;
  EndDBMgr::LiveTable().at(4).EVT = 1;
  EndDBMgr::LiveTable().at(17).AMOUNT = 1;
  EndDBMgr::LiveTable().at(17).PHOTO = 1;
  HouseItemDBMgr::LiveTable().at(10).AMOUNT = 1;
  HouseItemDBMgr::LiveTable().at(10).USE = 1;
  HouseItemDBMgr::LiveTable().at(2).USE = 0;
}

TEST(GameTransfer, AGameMovedByItsCodeIsTheSameGameThereAndAfterARestart) {
  std::string code;
  TransferGame exported;
  {
    testing_support::Game a;
    ASSERT_TRUE(a.boot());
    a.frames(3);
    playSomeWeeks();
    exported = GameTransfer::Current(kNow);
    code = engine::encodeTransferCode(exported);
  }
  EXPECT_LT(code.size(), 64u) << code;
  EXPECT_EQ(exported.lastPlayedUnix, 1'800'000'000);
  EXPECT_EQ(exported.freeLifeTimer, -37);
  const GameTransfer::Summary summary{3, 28, 2, 7};  // the six starting items and one bought
  EXPECT_EQ(GameTransfer::Summarize(exported), summary);

  std::map<std::string, std::string> stored;
  {
    testing_support::Game b;
    ASSERT_TRUE(b.boot());
    b.frames(3);
    const std::map<std::string, std::string> before = b.prefs->values();
    auto r = engine::decodeTransferCode(code);
    ASSERT_TRUE(r.ok()) << r.detail;
    std::string kept;
    ASSERT_TRUE(GameTransfer::Replace(b.prefs, *r.game, &kept));
    ASSERT_EQ(b.prefs->asides().size(), 1u);
    EXPECT_EQ(b.prefs->asides()[0].first, GameTransfer::kKeptTag);
    EXPECT_EQ(b.prefs->asides()[0].second, before);
    EXPECT_EQ(GM::generation, 3);
    EXPECT_EQ(GM::data_Day, 28);
    EXPECT_EQ(GamePlayMgr::day_Stress, 45);
    EXPECT_EQ(HouseItemDBMgr::LiveTable().at(10).USE, 1);
    EXPECT_EQ(GameSettings::textSize(), GameSettings::TextSize::Normal);
    EXPECT_EQ(GameTransfer::Current(kNow), exported);
    stored = b.prefs->values();
  }
  // The next start of that device reads it all back from its store.
  testing_support::Game c;
  for (const auto& [key, value] : stored) c.prefs->setString(key, value);
  ASSERT_TRUE(c.boot());
  c.frames(3);
  EndDBMgr::loadData = HouseItemDBMgr::loadData = true;
  c.frames(2);
  TransferGame again = GameTransfer::Current(kNow);
  again.freeLifeTimer = exported.freeLifeTimer;  // the countdown has run on
  again.game.save_Life = exported.game.save_Life;  // and the catch-up paid the time away
  EXPECT_EQ(again, exported);
}

TEST(GameTransfer, ARefusedCodeChangesNothing) {
  testing_support::Game b;
  ASSERT_TRUE(b.boot());
  b.frames(3);
  playSomeWeeks();
  DataManager::saveData = true;
  b.frames(2);
  const TransferGame game = GameTransfer::Current(kNow);
  const std::string good = engine::encodeTransferCode(game);
  const std::map<std::string, std::string> before = b.prefs->values();
  std::string changed = good;
  changed[2] = changed[2] == '7' ? '8' : '7';
  TransferGame far = game;
  far.game.save_Day = 63;
  for (const std::string& text : {changed, good.substr(0, 20), engine::encodeTransferCode(far), std::string(1 << 20, '7'),
                                  std::string()}) {
    auto r = engine::decodeTransferCode(text);
    EXPECT_FALSE(r.ok());
    b.frames(1);
    EXPECT_EQ(b.prefs->values(), before);
    EXPECT_TRUE(b.prefs->asides().empty());
    EXPECT_EQ(GameTransfer::Current(kNow), game);
  }
}

}  // namespace
