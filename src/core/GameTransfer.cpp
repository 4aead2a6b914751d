/*
 * Converts between the running game and a TransferGame. Current gathers the game record, the time
 * record, the text size and the table marks; Summarize reduces such a value to a few numbers;
 * Replace goes the other way. Replace works on shared state, GM's static fields and the two live
 * tables, in a fixed order: the stored game is copied aside, the running game is overwritten, and
 * the records are then encoded from it and written.
 */
#include "core/GameTransfer.h"

#include <algorithm>

#include "core/DataManager.h"
#include "core/GM.h"
#include "core/GameSettings.h"
#include "endings/EndMgr.h"
#include "platform/prefs/pref_store.h"
#include "platform/serialization/nrbf.h"
#include "platform/services/devlog.h"
#include "platform/services/settings.h"
#include "tables/EndDBMgr.h"
#include "tables/HouseItemDBMgr.h"

using engine::TransferGame;
using engine::TransferLimits;

// A code is refused where a restored save would be held: the two ranges are one.
static_assert(TransferLimits::kMaxDay == EndMgr::kGenerationDays);
static_assert(TransferLimits::kMaxLife == DataManager::kMaxLife);
static_assert(TransferLimits::kMaxGeneration == DataManager::kMaxGeneration);
static_assert(TransferLimits::kMaxNeed == DataManager::kMaxNeed);
static_assert(TransferLimits::kMaxGrowth == DataManager::kMaxGrowth);
// Both are in seconds. A countdown at this limit becomes 180000 ms in Replace, which SetCountdown
// accepts without cutting it.
static_assert(TransferLimits::kMaxCountdown == GM::kRechargeSeconds);

TransferGame GameTransfer::Current(engine::DateTime now) {
  TransferGame t;
  t.game = DataManager::RecordNow();
  const engine::SaveInfo time = DataManager::TimeRecordAt(now);
  const int64_t ticks = engine::nrbf::dateTimeFromRaw(time.save_lastPlayTime).ticks;
  // A moment at or before the Unix epoch becomes 0, which Replace turns back into minValue. Later
  // ones lose their fraction: 2.5 seconds past the epoch gives 2.
  t.lastPlayedUnix = ticks <= engine::DateTime::kUnixEpochTicks ? 0 : std::clamp<int64_t>((ticks - engine::DateTime::kUnixEpochTicks) / engine::DateTime::kTicksPerSecond, 0,
                                         TransferLimits::kMaxUnixSeconds);
  t.freeLifeTimer = time.save_freeLifeTimer;
  t.textSize = static_cast<int>(GameSettings::textSize());
  for (const auto& [key, e] : EndDBMgr::LiveTable()) {
    const TransferGame::Ending marks{e.AMOUNT > 0, e.EVT > 0, e.PHOTO > 0};
    // Counts shrink to yes or no, so an AMOUNT of 3 travels as seen. An entry with no mark is left
    // out, and Replace takes a missing key to mean the same.
    if (key >= 0 && marks != TransferGame::Ending{}) t.endings[key] = marks;
  }
  for (const auto& [key, item] : HouseItemDBMgr::LiveTable()) {
    const TransferGame::Item marks{item.AMOUNT > 0, item.USE > 0};
    if (key >= 0 && marks != TransferGame::Item{}) t.items[key] = marks;
  }
  return t;
}

GameTransfer::Summary GameTransfer::Summarize(const TransferGame& game) {
  Summary s;
  s.generation = game.game.save_Gen;
  s.day = game.game.save_Day;
  for (const auto& [_, e] : game.endings) s.endingsSeen += e.seen;
  for (const auto& [_, i] : game.items) s.itemsOwned += i.owned;
  return s;
}

bool GameTransfer::Replace(engine::PreferenceStore* prefs, const TransferGame& t, std::string* keptAt) {
  using engine::devLog;
  if (!prefs) {
    devLog("transfer: no preference store, nothing replaced");
    return false;
  }
  // The game replaced stays readable beside the store, whatever the player meant.
  const std::string where = prefs->keepAside(kKeptTag, prefs->getString(DataManager::kGameKey).value_or(""));
  if (keptAt) *keptAt = where;
  devLog("transfer: the game replaced is kept in " + (where.empty() ? std::string("no copy (this store keeps none)") : where));

  // The running game first, then the store from it, so the two are the same.
  DataManager::WeekEnds();
  DataManager::RestoreGameRecord(t.game);
  GM::lastPlayTime = t.lastPlayedUnix > 0 ? engine::DateTime::fromUnixSeconds(static_cast<double>(t.lastPlayedUnix))
                                           : engine::DateTime::minValue();
  // The catch-up works from this value: with 100 seconds left, 400 seconds away and a life of 10,
  // two points are paid for 360 seconds and the remaining 40 bring the countdown to 60.
  GM::SetCountdown(static_cast<int64_t>(t.freeLifeTimer) * 1000);
  // The time between the code's moment and now is paid at once, as a start pays the time the
  // game was closed; the time record below keeps the code's moment until it is.
  if (GM* gm = GM::instance()) gm->CatchUpTimeAway();
  // Walks the live table rather than the code's, so an ending the code does not mention loses the
  // old game's marks instead of keeping them.
  for (auto& [key, e] : EndDBMgr::LiveTable()) {
    auto m = t.endings.find(key);
    const TransferGame::Ending marks = m == t.endings.end() ? TransferGame::Ending{} : m->second;
    e.AMOUNT = marks.seen, e.EVT = marks.rewardTaken, e.PHOTO = marks.photo;
  }
  for (auto& [key, item] : HouseItemDBMgr::LiveTable()) {
    auto m = t.items.find(key);
    const TransferGame::Item marks = m == t.items.end() ? TransferGame::Item{} : m->second;
    item.AMOUNT = marks.owned, item.USE = marks.inUse;
  }
  for (const auto& [key, _] : t.endings)
    if (!EndDBMgr::LiveTable().count(key)) devLog("transfer: ending " + std::to_string(key) + " is not in this game's table");
  for (const auto& [key, _] : t.items)
    if (!HouseItemDBMgr::LiveTable().count(key)) devLog("transfer: house item " + std::to_string(key) + " is not in this game's table");

  const std::string library = engine::Settings::get("serializerLibrary", DataManager::kDefaultLibrary);
  const engine::SaveInfo time = DataManager::TimeRecord(GM::lastPlayTime, t.freeLifeTimer * 1000);
  // The game record is encoded from the running state, not from t.game, so the store gets what
  // RestoreGameRecord left there.
  const bool written = DataManager::Write(
      prefs, {{DataManager::kGameKey, engine::encodeSaveInfo(DataManager::GameRecordFromState(), library)},
              {DataManager::kTimeKey, engine::encodeSaveInfo(time, library)},
              {EndDBMgr::kKey, EndDBMgr::Encode(EndDBMgr::LiveTable(), library)},
              {HouseItemDBMgr::kKey, HouseItemDBMgr::Encode(HouseItemDBMgr::LiveTable(), library)}});
  // Stored under its own key by a separate write, so `written` speaks only for the four records
  // above. The motion choice is not part of a transfer and stays as it is.
  GameSettings::SetTextSize(prefs, static_cast<GameSettings::TextSize>(t.textSize));
  devLog(std::string("transfer: the game was replaced") + (written ? "" : ", but it did not reach storage"));
  return written;
}
