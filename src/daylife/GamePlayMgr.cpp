/*
 * Runs the play screen's simulation. Static request flags are taken in update() once a frame, so
 * code elsewhere steers this component by setting a flag instead of calling it. BeginAction turns
 * a started action into a running tick timer, AdvanceTick fires the ticks, and ActionTick applies
 * one tick's effect to the need accumulators and growth stats. StatChange then clamps the results
 * and pushes them to labels and sliders, so it has to follow each change that should be seen.
 * Needs live in the accumulators and are copied to GM at half scale, while growth stats live in GM
 * itself.
 */
#include "daylife/GamePlayMgr.h"

#include <algorithm>
#include <string>

#include "core/DataManager.h"
#include "core/GM.h"
#include "daylife/ActionMgr.h"
#include "daylife/ChatInput.h"
#include "events/EventMgr.h"
#include "platform/engine/class_fields.h"
#include "platform/engine/engine.h"
#include "platform/services/devlog.h"
#include "platform/ui/widgets.h"
#include "presentation/EftSoundMgr.h"
#include "presentation/LabelText.h"
#include "tables/EndDBMgr.h"
#include "tables/HouseItemDBMgr.h"

REGISTER_COMPONENT(GamePlayMgr)
REGISTER_CLASS_FIELDS(GamePlayMgr, CLASS_FIELD(GamePlayMgr, day_Hungry), CLASS_FIELD(GamePlayMgr, day_Stress),
                      CLASS_FIELD(GamePlayMgr, day_Dirty), CLASS_FIELD(GamePlayMgr, day_Power),
                      CLASS_FIELD(GamePlayMgr, day_Int), CLASS_FIELD(GamePlayMgr, day_Gamsu),
                      CLASS_FIELD(GamePlayMgr, day_Charm), CLASS_FIELD(GamePlayMgr, reduce_Hyungry),
                      CLASS_FIELD(GamePlayMgr, reduce_Stress), CLASS_FIELD(GamePlayMgr, reduce_Dirty),
                      CLASS_FIELD(GamePlayMgr, ActionStat), CLASS_FIELD(GamePlayMgr, ActionStartChk),
                      CLASS_FIELD(GamePlayMgr, actionTimeChk), CLASS_FIELD(GamePlayMgr, outActionCount),
                      CLASS_FIELD(GamePlayMgr, ranNum), CLASS_FIELD(GamePlayMgr, dayActionStatResetChk),
                      CLASS_FIELD(GamePlayMgr, statResetChk), CLASS_FIELD(GamePlayMgr, statReset_Day_Chk),
                      CLASS_FIELD(GamePlayMgr, lifeChargeChk), CLASS_FIELD(GamePlayMgr, foodActChk),
                      CLASS_FIELD(GamePlayMgr, sleepActChk), CLASS_FIELD(GamePlayMgr, washActChk),
                      CLASS_FIELD(GamePlayMgr, restActChk), CLASS_FIELD(GamePlayMgr, bgChange),
                      CLASS_FIELD(GamePlayMgr, langPopCloseChk), CLASS_FIELD(GamePlayMgr, setPopCloseChk),
                      CLASS_FIELD(GamePlayMgr, helpPopCloseChk), CLASS_FIELD(GamePlayMgr, langDetilaPopCloseChk),
                      CLASS_FIELD(GamePlayMgr, lifeChargeSuccesChk))

namespace {

// What one outdoor tick adds, per activity and outcome 0..5.
struct OutdoorTick {
  int power, intel, gamsu, charm;  // growth stats
  int hungry, stress, dirty;       // need accumulators
};
// clang-format off
constexpr OutdoorTick kGym[6] = {
  {2, 0, 0, 1, 2, -1, 0}, {3, 0, 0, 1, 3, -1, 0}, {1, 0, 0, 1, 2, -2, 0},
  {1, 0, 0, 1, 2, -1, 0}, {2, 0, 0, 2, 3, -2, 0}, {0, 0, 0, 0, 2, -2, 0}};
// Rows are picked by ActionMgr::outActionRanNum. Row 1 adds 3 intel and 1 gamsu per tick, raises
// the stress accumulator by 3 and lowers dirty by 1. The last row here, as in kGym and kPlay,
// gives no growth but still moves the needs.
constexpr OutdoorTick kStudy[6] = {
  {0, 2, 1, 0, 0, 2, -1}, {0, 3, 1, 0, 0, 3, -1}, {0, 1, 1, 0, 0, 2, -2},
  {0, 1, 1, 0, 0, 2, -1}, {0, 2, 2, 0, 0, 2, -1}, {0, 0, 0, 0, 0, 2, -2}};
constexpr OutdoorTick kPlay[6] = {
  {1, 0, 2, 0, -1, 0, 2}, {1, 0, 3, 0, -1, 0, 3}, {1, 0, 1, 0, -2, 0, 2},
  {1, 0, 1, 0, -1, 0, 2}, {2, 0, 2, 0, -2, 0, 3}, {0, 0, 0, 0, -2, 0, 2}};
// The one activity that relieves no need: all three rise in each row. Its last row still adds 1
// charm.
constexpr OutdoorTick kCulture[6] = {
  {0, 1, 0, 2, 1, 1, 1}, {0, 1, 0, 3, 1, 1, 2}, {0, 2, 0, 2, 2, 1, 2},
  {0, 1, 0, 1, 1, 1, 1}, {0, 2, 0, 3, 2, 2, 3}, {0, 0, 0, 1, 2, 2, 2}};
// clang-format on

const OutdoorTick* outdoorTable(int action) {
  // Returns a bare pointer, so the row count is lost and the caller must keep the index within 0
  // to 5. Null means the action has no outdoor effect.
  switch (action) {
    case 11: return kGym;
    case 12: return kStudy;
    case 13: return kPlay;
    case 14: return kCulture;
    default: return nullptr;
  }
}

// Decides both the path in BeginAction and the tick rate. Any other number, including the 0 set by
// start(), takes the outdoor path.
bool isHomeAction(int a) { return a >= 1 && a <= 4; }

}  // namespace

void GamePlayMgr::declare(engine::Declarer& d) {
  d.ref("_dayText", _dayText);
  d.ref("_lifeText", _lifeText);
  d.ref("_HungryText", _HungryText);
  d.ref("_StressText", _StressText);
  d.ref("_DirtyText", _DirtyText);
  d.ref("_PowerText", _PowerText);
  d.ref("_IntText", _IntText);
  d.ref("_GamsuText", _GamsuText);
  d.ref("_CharmText", _CharmText);
  d.ref("_genText", _genText);
  d.ref("_timeText", _timeText);
  d.ref("_result_text1", _result_text1);
  d.ref("_result_text2", _result_text2);
  d.ref("_result_text3", _result_text3);
  d.ref("_result_text4", _result_text4);
  d.ref("_Hungry_Slider", _Hungry_Slider);
  d.ref("_Stress_Slider", _Stress_Slider);
  d.ref("_Dirty_Slider", _Dirty_Slider);
  d.ref("_Power_Slider", _Power_Slider);
  d.ref("_Int_Slider", _Int_Slider);
  d.ref("_Gamsu_Slider", _Gamsu_Slider);
  d.ref("_Charm_Slider", _Charm_Slider);
  d.ref("_minegamePopObj", _minegamePopObj);
  d.op("StatChange", &GamePlayMgr::StatChange);
  d.op("StatChange_Day", &GamePlayMgr::StatChange_Day);
  d.op("EndingSceneTrance", &GamePlayMgr::EndingSceneTrance);
  d.op("OutActionEnd", &GamePlayMgr::OutActionEnd);
  declareMenus(d);
}

// Leaves day_Hungry, day_Stress and day_Dirty alone. They are static, so they outlast the
// component, and the StatChange call below derives the shown needs from them.
void GamePlayMgr::start() {
  HouseItemDBMgr::loadData = true;
  EndDBMgr::loadData = true;

  // These flags and counters are static too. Clearing them keeps a start request or a running tick
  // from an earlier visit from carrying on in the first update().
  ActionStartChk = false;
  ActionStat = 0;
  actionTimer = 0;
  GM::menuChk = 0;
  statResetChk = false;
  reduce_Hyungry = reduce_Stress = reduce_Dirty = 0;
  outActionCount = 0;
  actionTimeChk = false;
  foodActChk = sleepActChk = washActChk = restActChk = false;
  day_Power = day_Int = day_Gamsu = day_Charm = 0;
  dayActionStatResetChk = false;
  langPopCloseChk = setPopCloseChk = helpPopCloseChk = langDetilaPopCloseChk = false;

  if (!GM::firstChk) {
    // A new game. (100 life points, far above the recharge limit of 20.)
    GM::data_Hungry = GM::data_Stress = GM::data_Dirty = 0;
    GM::data_Power = GM::data_Charm = GM::data_Int = GM::data_Gamsu = 0;
    // While this stays true, later runs of start() keep the stats, day and life of the game in
    // progress.
    GM::firstChk = true;
    GM::data_Day = 49;
    GM::data_Life = 100;
  }
  // Has to come after the new-game values are set, or the labels would show the old ones.
  StatChange();
  bgChange = true;
  SyncSoundSwitch();
}

// The accumulators are the source for the needs, so a value written straight to GM::data_Hungry is
// overwritten here. An accumulator of 203 is cut to 200, shown as 100, and fills its slider to
// 1.0; 45 is shown as 22.
void GamePlayMgr::StatChange() {
  day_Hungry = std::clamp(day_Hungry, 0, 200);
  day_Stress = std::clamp(day_Stress, 0, 200);
  day_Dirty = std::clamp(day_Dirty, 0, 200);
  GM::data_Hungry = ShownNeed(day_Hungry);
  GM::data_Stress = ShownNeed(day_Stress);
  GM::data_Dirty = ShownNeed(day_Dirty);
  GM::data_Power = std::clamp(GM::data_Power, 0, 1000);
  GM::data_Charm = std::clamp(GM::data_Charm, 0, 1000);
  GM::data_Int = std::clamp(GM::data_Int, 0, 1000);
  GM::data_Gamsu = std::clamp(GM::data_Gamsu, 0, 1000);
  GM::data_Day = std::max(GM::data_Day, 0);  // the count stops at the ending, never below

  // Both scales end in 0 to 1: a need of 45 and a growth stat of 450 each give 0.45.
  value_Hungry = GM::data_Hungry * 0.01f;
  value_Stress = GM::data_Stress * 0.01f;
  value_Dirty = GM::data_Dirty * 0.01f;
  value_Power = GM::data_Power * 0.001f;
  value_Charm = GM::data_Charm * 0.001f;
  value_Int = GM::data_Int * 0.001f;
  value_Gamsu = GM::data_Gamsu * 0.001f;

  shownDay_.show(_dayText, GM::data_Day);
  // Life is not clamped to the 20 it is shown against, so a new game reads "100 / 20".
  ShowText(_lifeText, std::to_string(GM::data_Life) + " / 20");
  shownHungry_.show(_HungryText, GM::data_Hungry);
  shownStress_.show(_StressText, GM::data_Stress);
  shownDirty_.show(_DirtyText, GM::data_Dirty);
  shownPower_.show(_PowerText, GM::data_Power);
  shownInt_.show(_IntText, GM::data_Int);
  shownGamsu_.show(_GamsuText, GM::data_Gamsu);
  shownCharm_.show(_CharmText, GM::data_Charm);

  if (_Hungry_Slider) _Hungry_Slider->value = value_Hungry;
  if (_Stress_Slider) _Stress_Slider->value = value_Stress;
  if (_Dirty_Slider) _Dirty_Slider->value = value_Dirty;
  if (_Power_Slider) _Power_Slider->value = value_Power;
  if (_Charm_Slider) _Charm_Slider->value = value_Charm;
  if (_Int_Slider) _Int_Slider->value = value_Int;
  if (_Gamsu_Slider) _Gamsu_Slider->value = value_Gamsu;
}

void GamePlayMgr::StatChange_Day() { StatChange(); }

void GamePlayMgr::update() {
  if (engine::TakeRequest(langPopCloseChk)) LaPopClose();
  if (engine::TakeRequest(setPopCloseChk)) OptionPopClose();
  if (engine::TakeRequest(helpPopCloseChk)) HelpPopClose();
  if (engine::TakeRequest(langDetilaPopCloseChk)) LaDetailPopClose();
  // Comes before BeginAction, so when both requests arrive in one frame the new day's totals start
  // from zero before its first tick.
  if (engine::TakeRequest(dayActionStatResetChk)) day_Power = day_Int = day_Gamsu = day_Charm = 0;
  if (engine::TakeRequest(ActionStartChk)) BeginAction();
  // Runs in the same frame in which BeginAction sets actionTimeChk, so that frame's time already
  // counts towards the first tick.
  if (actionTimeChk) AdvanceTick();
  shownTime_.show(_timeText, GM::timeText);
  if (engine::TakeRequest(lifeChargeChk)) ShowLifePop("life_pop_title");  // an action found too few
  if (engine::TakeRequest(lifeChargeSuccesChk)) ShowLifeChargeSucces();
  if (engine::TakeRequest(statResetChk)) StatChange();
  if (engine::TakeRequest(statReset_Day_Chk)) StatChange_Day();
  // Checked after the close requests above, so a popup that frees the input this frame no longer
  // holds the offer back.
  if (GM::menuChk == 0) MiniGameOffer();
  shownGeneration_.show(_genText, GM::generation);
}

void GamePlayMgr::BeginAction() {
  if (isHomeAction(ActionStat)) {
    // The result popup counts this action's own fall, even when the last one's is still up.
    reduce_Hyungry = reduce_Stress = reduce_Dirty = 0;
    actionTimer = 0;
    actionTimeChk = true;
    return;
  }
  // With ranNum 70 and no need above 80, the event starts and no ticks are started. With ranNum 70
  // and hunger at 81, the ticks start and the outdoor action is requested. With ranNum 50, only
  // the ticks start.
  if (outActionCount == 3) {
    // Compares shown needs, so an accumulator of 161 (shown 80) is not yet worn, while 162 (shown
    // 81) is.
    const bool worn = GM::data_Hungry > 80 || GM::data_Dirty > 80 || GM::data_Stress > 80;
    const bool eventDrawn = ranNum > 50;
    if (worn || !eventDrawn) {
      // The fourth day starts. A draw of 50 or less has had CellStopEnd ask for it already; only
      // a phone event that a worn-out creature skips asks for it here. Asking twice would start
      // the day twice when ActionMgr steps first.
      actionTimer = 0;
      actionTimeChk = true;
      if (worn) engine::devLog("빠진다..");
      if (eventDrawn) ActionMgr::outterActionStartChk = true;
    } else {
      EventMgr::eventStartChk = true;
      // Moves the count to 4, so the next start request takes the branch below and does not draw
      // the same event again.
      outActionCount += 1;
    }
  } else if (outActionCount <= 6) {
    actionTimer = 0;
    actionTimeChk = true;
  } else {
    OutActionEnd();
  }
}

// Gives at most one tick per frame, however long the frame was. At 60 frames a second the home
// timer grows by about 0.177 a frame and passes 1 on the sixth, a tick every 0.1 s; outdoor ticks
// come about three a second. Ticking goes on until actionTimeChk is cleared, which this method
// does not do.
void GamePlayMgr::AdvanceTick() {
  timer = isHomeAction(ActionStat) ? 10.6f : 3.0f;
  actionTimer += engine()->deltaTime() * timer;
  if (actionTimer > 1.0f) {
    actionTimer = 0;  // the excess is dropped
    ActionTick();
    // ActionTick may leave values outside their ranges; this brings them back before the next tick
    // builds on them.
    StatChange();
  }
}

void GamePlayMgr::ActionTick() {
  auto minus = [](float v) { return "- " + std::to_string(static_cast<int>(v)); };
  // A need falls by the tick's amount, and its popup counts what the player sees fall: a need
  // already at 0 stays at 0 and shows "- 0", not what the tick would have taken.
  auto fall = [](int& accumulator, int by, float& shownFall) {
    // Compares halves, so a fall of 1 shows on every second tick: 5 to 4 stays at 2 and adds
    // nothing, 4 to 3 goes from 2 to 1 and adds 1.
    const int before = ShownNeed(accumulator);
    accumulator -= by;
    shownFall += static_cast<float>(before - ShownNeed(accumulator));
  };
  switch (ActionStat) {
    case 1:
      fall(day_Hungry, 2, reduce_Hyungry);
      ShowText(_result_text1, minus(reduce_Hyungry));
      return;
    case 2:
      fall(day_Stress, 2, reduce_Stress);
      ShowText(_result_text1, minus(reduce_Stress));
      return;
    case 3:
      fall(day_Dirty, 2, reduce_Dirty);
      ShowText(_result_text1, minus(reduce_Dirty));
      return;
    // Lowers all three needs at half the speed of the single-need actions, each with its own
    // result label.
    case 4:
      fall(day_Hungry, 1, reduce_Hyungry);
      fall(day_Stress, 1, reduce_Stress);
      fall(day_Dirty, 1, reduce_Dirty);
      ShowText(_result_text2, minus(reduce_Hyungry));
      ShowText(_result_text3, minus(reduce_Stress));
      ShowText(_result_text4, minus(reduce_Dirty));
      return;
    default: break;
  }
  const OutdoorTick* table = outdoorTable(ActionStat);
  const int r = ActionMgr::outActionRanNum;
  // An unknown action or an outcome outside the six rows changes nothing.
  if (!table || r < 0 || r > 5) return;
  const OutdoorTick& t = table[r];
  GM::data_Power += t.power;
  GM::data_Int += t.intel;
  GM::data_Gamsu += t.gamsu;
  GM::data_Charm += t.charm;
  // The day's totals take the full tick even when StatChange caps the stat: 999 plus 3 ends at
  // 1000, but the day counts 3.
  day_Power += t.power;
  day_Int += t.intel;
  day_Gamsu += t.gamsu;
  day_Charm += t.charm;
  day_Hungry += t.hungry;
  day_Stress += t.stress;
  day_Dirty += t.dirty;
}

// Setting menuChk to 90 holds the input and also stops update() from making the offer again on the
// next frame.
void GamePlayMgr::MiniGameOffer() {
  if (GM::data_Day == 21 && !GM::minigameChk && ActionMgr::inhouseChk) {
    _minegamePopObj->SetActive(true);
    GM::menuChk = 90;
  }
}

// Zeroes the accumulators because start() does not, so a following game does not inherit these
// needs. The growth stats in GM are left as they are.
void GamePlayMgr::EndingSceneTrance() {
  day_Hungry = day_Stress = day_Dirty = 0;
  ChatInput::textResetChk = true;
  DataManager::saveData = true;
  engine()->LoadScreen(5);
  EftSoundMgr::clickSound = true;
}

// Only logs; BeginAction comes here once outActionCount is past 6, and no ticks are started then.
void GamePlayMgr::OutActionEnd() { engine::devLog("야외활동끝"); }
