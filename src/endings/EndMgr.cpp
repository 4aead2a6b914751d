/*
 * Runs the ending screen as a chain of named, delayed calls: start() plays the cut-scene,
 * EndingSetting picks an ending, and later steps show it and hand out a house item. Steps schedule
 * their successor with Invoke, so a step that returned early would stall the screen there; the
 * chain pauses for the player at the box and at the restart buttons. The choice counts met
 * thresholds in the END field of the shared ending table and leaves its result in GM::endingNum.
 * ItemNum holds the drawn item until Restart writes both results to the tables, carries the stats
 * over and loads the play screen.
 */
#include "endings/EndMgr.h"

#include "ads/GoogleAds.h"
#include "core/DataManager.h"
#include "core/GM.h"
#include "daylife/GamePlayMgr.h"
#include "platform/animation/animator.h"
#include "platform/engine/class_fields.h"
#include "platform/engine/engine.h"
#include "platform/localization/localization.h"
#include "platform/services/devlog.h"
#include "platform/services/random.h"
#include "platform/ui/widgets.h"
#include "presentation/EftSoundMgr.h"
#include "presentation/SoundMgr.h"
#include "tables/EndDBMgr.h"
#include "tables/HouseItemDBMgr.h"

REGISTER_COMPONENT(EndMgr)
REGISTER_CLASS_FIELDS(EndMgr, CLASS_FIELD(EndMgr, AdsChk))

using engine::devLog;
using engine::SetShown;
using engine::TweenWidget;

namespace {

// The tween of one property on an object (an object may carry several), or nullptr.
TweenWidget* tweenOf(engine::Object* o, TweenWidget::Property p) {
  // A null object counts as having no tween, so callers can pass an unbound reference without
  // checking it first.
  if (!o) return nullptr;
  for (auto& w : o->widgets())
    if (auto* t = dynamic_cast<TweenWidget*>(w.get()); t && t->property == p) return t;
  return nullptr;
}

// With reset the tween is rewound before it plays; without it the tween is played from its present
// state. A missing object or tween is skipped, and the scene goes on because its timing comes from
// Invoke, not from the tweens.
void playForward(engine::Object* o, TweenWidget::Property p, bool reset) {
  if (TweenWidget* t = tweenOf(o, p)) {
    if (reset) t->ResetToBeginning();
    t->PlayForward();
  }
}

// A label is shown or hidden through the object that owns it.
void showLabel(engine::LabelWidget* l, bool shown) {
  if (l) SetShown(l->owner(), shown);
}

// Gives a localizing label its key; the label then shows the key's text in the current
// language, and follows a change of language.
void setLocalized(engine::LabelWidget* l, const std::string& key) {
  if (l) l->setKey(key);
}

// Returns a pointer into the shared table, not a copy: END and AMOUNT written through it change
// the table itself. It is null when the table is absent or has no such key, so callers test it.
EndingInfo* endingOf(int id) {
  if (!GM::EndDB) return nullptr;
  auto it = GM::EndDB->find(id);
  return it == GM::EndDB->end() ? nullptr : &it->second;
}

// Same contract as endingOf, for house items: the pointer leads into the table, and null means no
// table or no such key.
HouseItemInfo* houseItemOf(int id) {
  if (!GM::HouseItemDB) return nullptr;
  auto it = GM::HouseItemDB->find(id);
  return it == GM::HouseItemDB->end() ? nullptr : &it->second;
}

}  // namespace

// The names given to op are the strings that the Invoke calls below use, so a step has to be
// renamed in both places.
void EndMgr::declare(engine::Declarer& d) {
  d.ref("_fadeInBlackObj", _fadeInBlackObj);
  d.ref("_fadeInWhiteObj", _fadeInWhiteObj);
  d.ref("_fadeOutWhitekObj", _fadeOutWhitekObj);
  d.ref("_cut_1", _cut_1);
  d.ref("_cut_2", _cut_2);
  d.ref("_cut_3", _cut_3);
  d.ref("_cut_4", _cut_4);
  d.ref("_endTalkBox1", _endTalkBox1);
  d.ref("_endTalkBox2", _endTalkBox2);
  d.ref("_endTalkBox3", _endTalkBox3);
  d.ref("_endTalkBox4", _endTalkBox4);
  d.ref("_cellObj_1", _cellObj_1);
  d.ref("_cellObj_2", _cellObj_2);
  d.ref("_endNameText", _endNameText);
  d.ref("_endText", _endText);
  d.ref("_restartBtn1", _restartBtn1);
  d.ref("_restartBtn2", _restartBtn2);
  d.ref("_endSprObj", _endSprObj);
  d.ref("_endSpr", _endSpr);
  d.ref("_endCut", _endCut);
  d.ref("_bgPan", _bgPan);
  d.ref("_bonusPopObj", _bonusPopObj);
  d.ref("_boxObj", _boxObj);
  d.ref("_itemObj", _itemObj);
  d.ref("_itemImg", _itemImg);
  d.optionalRef("_itemTitle", _itemTitle);
  d.ref("_itemName", _itemName);
  d.optionalRef("_itemIcon", _itemIcon);
  d.op("FadeInBlack", &EndMgr::FadeInBlack);
  d.op("EndDefultStart_1", &EndMgr::EndDefultStart_1);
  d.op("EndDefultStart_2", &EndMgr::EndDefultStart_2);
  d.op("EndDefultStart_3", &EndMgr::EndDefultStart_3);
  d.op("EndDefultStart_4", &EndMgr::EndDefultStart_4);
  d.op("EndDefultStart_5", &EndMgr::EndDefultStart_5);
  d.op("EndDefultStart_6", &EndMgr::EndDefultStart_6);
  d.op("EndDefultStart_7", &EndMgr::EndDefultStart_7);
  d.op("EndDefultStart_8", &EndMgr::EndDefultStart_8);
  d.op("EndDefultStart_9", &EndMgr::EndDefultStart_9);
  d.op("EndFadeOut", &EndMgr::EndFadeOut);
  d.op("EndCutFadeIn", &EndMgr::EndCutFadeIn);
  d.op("EndingSetting", &EndMgr::EndingSetting);
  d.op("EndingPassChk", &EndMgr::EndingPassChk);
  d.op("EndingRandomSuffle", &EndMgr::EndingRandomSuffle);
  d.op("EndingRandomSuffleRe", &EndMgr::EndingRandomSuffleRe);
  d.op("TranceEndingScene", &EndMgr::TranceEndingScene);
  d.op("EndSprStart", &EndMgr::EndSprStart);
  d.op("NameSet", &EndMgr::NameSet);
  d.op("NameSet2", &EndMgr::NameSet2);
  d.op("BonusPopOpen", &EndMgr::BonusPopOpen);
  d.op("BoxOpen", &EndMgr::BoxOpen);
  d.op("BoxOpened", &EndMgr::BoxOpened);
  d.op("BtnSet", &EndMgr::BtnSet);
  d.op("NormalRestartBtn", &EndMgr::NormalRestartBtn);
  d.op("AdsRestartBtn", &EndMgr::AdsRestartBtn);
  d.op("AdsRestart", &EndMgr::AdsRestart);
}

// Clears the guards of the previous visit before the first step is scheduled. The five seconds
// leave the black fade time to play before the first cut appears.
void EndMgr::start() {
  boxChk = false;
  restarted_ = false;
  AdsChk = false;  // a reward reported after the last visit's restart counts for nothing here
  FadeInBlack();
  Invoke("EndDefultStart_1", 5);
}

// The video's reward arrives as a flag and is taken up here, in the frame loop, rather than in a
// direct call.
void EndMgr::update() {
  if (engine::TakeRequest(AdsChk)) AdsRestart();
}

// ---------------------------------------------------------------- the cut-scene

void EndMgr::FadeInBlack() {
  SoundMgr::endBgmOn = true;
  SetShown(_bgPan, true);
  SetShown(_endCut, false);
  SetShown(_fadeInWhiteObj, false);
  SetShown(_fadeOutWhitekObj, false);
  SetShown(_fadeInBlackObj, true);
  playForward(_fadeInBlackObj, TweenWidget::Property::Alpha, true);
  for (engine::Object* o : {_cut_1, _cut_2, _cut_3, _cut_4, _endTalkBox1, _endTalkBox2, _endTalkBox3, _endTalkBox4})
    SetShown(o, false);
}

// First of nine steps that reveal one more piece of the cut-scene and schedule the next two
// seconds later. Pieces already shown stay on, so the cuts and speech boxes build up on the page.
void EndMgr::EndDefultStart_1() {
  SetShown(_cut_1, true);
  Invoke("EndDefultStart_2", 2);
}

void EndMgr::EndDefultStart_2() {
  SetShown(_endTalkBox1, true);
  Invoke("EndDefultStart_3", 2);
}

void EndMgr::EndDefultStart_3() {
  SetShown(_cut_2, true);
  Invoke("EndDefultStart_4", 2);
}

void EndMgr::EndDefultStart_4() {
  SetShown(_endTalkBox2, true);
  Invoke("EndDefultStart_5", 2);
}

void EndMgr::EndDefultStart_5() {
  SetShown(_cut_3, true);
  // The third cut has two pictures that replace each other: the first shows now, and the next step
  // swaps in the second.
  SetShown(_cellObj_1, true);
  SetShown(_cellObj_2, false);
  Invoke("EndDefultStart_6", 2);
}

void EndMgr::EndDefultStart_6() {
  SetShown(_cellObj_1, false);
  SetShown(_cellObj_2, true);
  Invoke("EndDefultStart_7", 2);
}

void EndMgr::EndDefultStart_7() {
  SetShown(_endTalkBox3, true);
  Invoke("EndDefultStart_8", 2);
}

void EndMgr::EndDefultStart_8() {
  SetShown(_cut_4, true);
  Invoke("EndDefultStart_9", 2);
}

void EndMgr::EndDefultStart_9() {
  SetShown(_endTalkBox4, true);
  // A longer pause than between the other steps, so the finished page can be read before the white
  // fade covers it.
  Invoke("EndFadeOut", 5);
}

void EndMgr::EndFadeOut() {
  SetShown(_fadeInBlackObj, false);
  SetShown(_fadeOutWhitekObj, true);
  SetShown(_fadeInWhiteObj, false);
  playForward(_fadeOutWhitekObj, TweenWidget::Property::Alpha, false);
  Invoke("EndCutFadeIn", 5);
}

void EndMgr::EndCutFadeIn() {
  SetShown(_fadeInBlackObj, false);
  Invoke("EndingSetting", 3);
}

// ---------------------------------------------------------------- the choice

void EndMgr::EndingSetting() {
  // The white overlay that hid the page is exchanged for the one that fades in, and the page
  // behind it is switched off in the same call, so the change of scene is masked.
  SetShown(_fadeOutWhitekObj, false);
  SetShown(_fadeInWhiteObj, true);
  playForward(_fadeInWhiteObj, TweenWidget::Property::Alpha, false);
  SetShown(_bgPan, false);

  // Each ending counts the thresholds the stats meet; a stat equal to its threshold meets it.
  const int count = GM::EndDB ? static_cast<int>(GM::EndDB->size()) : 0;
  // The loop looks up keys 0 to size - 1, so the table should be numbered without gaps; a missing
  // key is skipped.
  for (int k = 0; k < count; ++k) {
    EndingInfo* e = endingOf(k);
    if (!e) continue;
    // The four tests add to END, which must be 0 beforehand. With thresholds 30, 20, 10, 10 and
    // stats 30, 25, 9, 40 the count is 3, and the ending does not qualify; it takes 4.
    if (GM::data_Power >= e->POWER) ++e->END;
    if (GM::data_Charm >= e->CHARM) ++e->END;
    if (GM::data_Int >= e->INT) ++e->END;
    if (GM::data_Gamsu >= e->GAMSU) ++e->END;
  }
  // Must be cleared before the chain below runs, or an empty candidate list would go straight to
  // the fallback ending without trying the seen ones.
  choiceRetried_ = false;
  EndingPassChk();
}

void EndMgr::EndingPassChk() {
  const int count = GM::EndDB ? static_cast<int>(GM::EndDB->size()) : 0;
  // Collects endings that meet the four thresholds and are still unseen (AMOUNT 0). The ID stored
  // here is later used as a table key by endingOf, so ID and key have to agree.
  for (int k = 0; k < count; ++k)
    if (EndingInfo* e = endingOf(k); e && e->END == 4 && e->AMOUNT == 0) EndingAbleID.push_back(e->ID);
  EndingRandomSuffle();
}

void EndMgr::EndingRandomSuffle() {
  const int n = static_cast<int>(EndingAbleID.size());
  if (n == 0) {
    if (!choiceRetried_) {
      // Set before the second collection, because that calls back into this method: if the list is
      // still empty then, the flag stops the recursion and the fallback below is used.
      choiceRetried_ = true;
      EndingRandomSuffleRe();
      // The nested call has already chosen an ending and scheduled the next step; going on here
      // would do both twice.
      return;
    }
    // The table breaks its content rule (an ending every stat combination reaches): show its
    // first ending rather than nothing.
    GM::endingNum = GM::EndDB && !GM::EndDB->empty() ? GM::EndDB->begin()->first : 0;
    devLog("No ending meets its thresholds; showing ending " + std::to_string(GM::endingNum));
    TranceEndingScene();
    return;
  }
  // The draw is an index into the list, so it must stay below n: three candidates give 0, 1 or 2.
  // Without a random service the first candidate is taken.
  engine::Random* random = engine()->services().random;
  const int i = random ? random->range(0, n) : 0;
  GM::endingNum = EndingAbleID[static_cast<size_t>(i)];
  devLog(std::to_string(GM::endingNum));
  TranceEndingScene();
}

// Second collection, now without the unseen test. It relies on the END counts still standing,
// which is why they are cleared only after the choice.
void EndMgr::EndingRandomSuffleRe() {
  const int count = GM::EndDB ? static_cast<int>(GM::EndDB->size()) : 0;
  for (int k = 0; k < count; ++k)
    if (EndingInfo* e = endingOf(k); e && e->END == 4) EndingAbleID.push_back(e->ID);
  EndingRandomSuffle();
}

void EndMgr::TranceEndingScene() {
  // The counts live in the shared table and outlast this screen. A leftover 4 would grow to 8 at
  // the next choice and fail the test for exactly 4.
  const int count = GM::EndDB ? static_cast<int>(GM::EndDB->size()) : 0;
  for (int k = 0; k < count; ++k)
    if (EndingInfo* e = endingOf(k)) e->END = 0;
  Invoke("EndSprStart", 0.1f);
}

// ---------------------------------------------------------------- the ending and the box

void EndMgr::EndSprStart() {
  SetShown(_fadeInBlackObj, false);
  SetShown(_fadeOutWhitekObj, false);
  SetShown(_endCut, true);
  playForward(_endSprObj, TweenWidget::Property::Scale, false);
  SetShown(_restartBtn1, false);
  SetShown(_restartBtn2, false);
  showLabel(_endNameText, false);
  showLabel(_endText, false);
  // A missing entry is logged and the picture and texts stay as they were, but the chain continues
  // so the player still reaches the restart buttons.
  if (const EndingInfo* e = endingOf(GM::endingNum)) {
    if (_endSpr) {
      _endSpr->setSpriteName(e->IMG);
      _endSpr->MakePixelPerfect();
    }
    setLocalized(_endNameText, e->NAME);
    setLocalized(_endText, e->ENDTEXT);
  } else {
    devLog("Ending " + std::to_string(GM::endingNum) + " is not in the ending table");
  }
  Invoke("NameSet", 5);
}

void EndMgr::NameSet() {
  // The white overlay is dropped only now, five seconds after the picture was set up beneath it.
  SetShown(_fadeInWhiteObj, false);
  showLabel(_endNameText, true);
  Invoke("NameSet2", 2);
}

void EndMgr::NameSet2() {
  showLabel(_endText, true);
  Invoke("BonusPopOpen", 5);
}

void EndMgr::BonusPopOpen() {
  SetShown(_bonusPopObj, true);
  SetShown(_boxObj, true);
  SetShown(_itemObj, false);
  // The box carries two tweens: the position one runs while it waits for a tap, the rotation one
  // after the tap. One is enabled and the other disabled, so they do not run together.
  TweenWidget* move = tweenOf(_boxObj, TweenWidget::Property::Position);
  TweenWidget* turn = tweenOf(_boxObj, TweenWidget::Property::Rotation);
  if (move) move->enabled = true;
  if (turn) turn->enabled = false;
  if (move) {
    move->ResetToBeginning();
    move->PlayForward();
  }
  if (auto* a = _bonusPopObj ? _bonusPopObj->get<engine::AnimatorWidget>() : nullptr) {
    a->SetBool("idle", true);
    a->SetBool("eft", false);
  }
}

void EndMgr::BoxOpen() {
  // A second tap would draw another item and schedule BoxOpened again.
  if (boxChk) return;
  boxChk = true;
  TweenWidget* move = tweenOf(_boxObj, TweenWidget::Property::Position);
  TweenWidget* turn = tweenOf(_boxObj, TweenWidget::Property::Rotation);
  if (move) move->enabled = false;
  if (turn) {
    turn->enabled = true;
    turn->ResetToBeginning();
    turn->PlayForward();
  }
  // Every item can come out, also one the player owns already.
  const int count = GM::HouseItemDB ? static_cast<int>(GM::HouseItemDB->size()) : 0;
  engine::Random* random = engine()->services().random;
  // ItemNum is a table key drawn from 0 to count - 1, so the item table must be numbered without
  // gaps too.
  ItemNum = random ? random->range(0, count) : 0;
  Invoke("BoxOpened", 3);
}

void EndMgr::BoxOpened() {
  EftSoundMgr::getSound = true;
  SetShown(_boxObj, false);
  if (TweenWidget* turn = tweenOf(_boxObj, TweenWidget::Property::Rotation)) turn->enabled = false;
  if (auto* a = _bonusPopObj ? _bonusPopObj->get<engine::AnimatorWidget>() : nullptr) {
    a->SetBool("idle", false);
    a->SetBool("eft", true);
  }
  SetShown(_itemObj, true);
  // AMOUNT is still the value from before this box, since the new item is recorded in Restart.
  // That lets the title tell an owned item from a new one.
  if (const HouseItemInfo* h = houseItemOf(ItemNum)) {
    // The box may give an item the player owns already: it is not new, and the title says so.
    if (_itemTitle) _itemTitle->setKey(h->AMOUNT == 1 ? "end_owned_item" : "end_new_item");
    if (_itemImg) _itemImg->setSpriteName(h->IMG);
    // The item on its own, large, beside the room it will stand in.
    if (_itemIcon) _itemIcon->setSpriteName(h->ICON);
    setLocalized(_itemName, h->NAME);
  } else {
    devLog("House item " + std::to_string(ItemNum) + " is not in the house item table");
  }
  Invoke("BtnSet", 5);
}

void EndMgr::BtnSet() {
  SetShown(_bonusPopObj, false);
  SetShown(_restartBtn1, true);
  SetShown(_restartBtn2, true);
}

// ---------------------------------------------------------------- the restarts

void EndMgr::NormalRestartBtn() { Restart(kNormalKeepDivisor); }

void EndMgr::AdsRestartBtn() {
  // Both buttons stay usable while the video plays; the reward comes back through AdsChk.
  GoogleAds::AdsNum = kRestartAdsNum;
  // Nothing restarts here. When AdsChk is raised, update() calls AdsRestart.
  GoogleAds::googleRewardVideoShow = true;
}

void EndMgr::AdsRestart() {
  // Checked here as well as in Restart, so that a late reward gets its own log message and does
  // not log a restart that did not happen.
  if (restarted_) {
    devLog("Video reward after the restart; ignored");
    return;
  }
  Restart(kVideoKeepDivisor);
  devLog("2");
}

void EndMgr::Restart(int keepDivisor) {
  // One restart per visit: a second tap, or a video reward arriving in the frame the first
  // restart already asked for the play screen, would start the next generation twice.
  if (restarted_) {
    devLog("Restart already under way; ignored");
    return;
  }
  // Set before any stat changes, so whatever comes in later on this visit is turned away.
  restarted_ = true;
  // The collecting methods only append, so old candidates left here would mix into a later choice.
  EndingAbleID.clear();
  GM::data_Day = kGenerationDays;
  GamePlayMgr::day_Hungry = GamePlayMgr::day_Stress = GamePlayMgr::day_Dirty = 0;
  GM::data_Hungry = GM::data_Stress = GM::data_Dirty = 0;
  GM::data_Life += kRestartLife;  // no cap: the limit of 20 is only the recharge's
  GM::generation += 1;
  // Integer division drops the remainder: a stat of 100 becomes 33 with divisor 3 and 50 with
  // divisor 2.
  GM::data_Power /= keepDivisor;
  GM::data_Charm /= keepDivisor;
  GM::data_Int /= keepDivisor;
  GM::data_Gamsu /= keepDivisor;
  GM::minigameChk = false;
  DataManager::saveData = true;
  EftSoundMgr::clickSound = true;
  // The ending and the item are recorded here, from endingNum and ItemNum, so both must have been
  // chosen before a restart button can be used; BtnSet shows the buttons after the box has opened.
  if (EndingInfo* e = endingOf(GM::endingNum)) e->AMOUNT = 1;
  if (HouseItemInfo* h = houseItemOf(ItemNum)) h->AMOUNT = 1;
  // Both tables changed just above, so both are asked to save.
  HouseItemDBMgr::saveData = true;
  EndDBMgr::saveData = true;
  GM::startLifeChk = true;
  engine()->LoadScreen(4);
}
