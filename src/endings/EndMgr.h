#pragma once
// The ending screen (screen 5). When it opens it plays the cut-scene of the generation's last
// day as a chain of delayed calls, chooses the ending the stats reached (unseen endings first),
// shows its picture, title and text, then offers the reward box with a random house item and
// finally the two restart buttons. Either restart records the ending as seen and the item as
// owned, starts the next generation (a third of each growth stat, half after a rewarded video,
// 50 more life, generation + 1) and goes back to the play screen.
//
// Timeline (seconds after the screen opened): cuts and speech boxes 5-21, white fade 26,
// choice 34, ending picture 34.1, title 39.1, text 41.1, reward box 46.1; the item shows 3 s after
// the box is tapped and the restart buttons 5 s after that.
#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace engine {
class LabelWidget;
class Object;
class SpriteWidget;
}  // namespace engine

class EndMgr : public engine::Component {
  COMPONENT(EndMgr)

 public:
  // Request flag: the rewarded video for the restart was watched (raised by GoogleAds).
  static inline bool AdsChk = false;

  // Stats a new generation keeps: divided by these (integer division toward zero).
  static constexpr int kNormalKeepDivisor = 3;
  static constexpr int kVideoKeepDivisor = 2;
  static constexpr int kRestartLife = 50;
  static constexpr int kGenerationDays = 49;
  static constexpr int kRestartAdsNum = 3;

  // Screen objects (bound by the layout).
  engine::Object *_fadeInBlackObj = nullptr, *_fadeInWhiteObj = nullptr, *_fadeOutWhitekObj = nullptr;
  engine::Object *_cut_1 = nullptr, *_cut_2 = nullptr, *_cut_3 = nullptr, *_cut_4 = nullptr;
  engine::Object *_endTalkBox1 = nullptr, *_endTalkBox2 = nullptr, *_endTalkBox3 = nullptr, *_endTalkBox4 = nullptr;
  engine::Object *_cellObj_1 = nullptr, *_cellObj_2 = nullptr;
  engine::LabelWidget *_endNameText = nullptr, *_endText = nullptr;
  engine::Object *_restartBtn1 = nullptr, *_restartBtn2 = nullptr;
  engine::Object* _endSprObj = nullptr;
  engine::SpriteWidget* _endSpr = nullptr;
  engine::Object *_endCut = nullptr, *_bgPan = nullptr;
  engine::Object* _bonusPopObj = nullptr;
  engine::Object *_boxObj = nullptr, *_itemObj = nullptr;
  engine::SpriteWidget* _itemImg = nullptr;
  engine::LabelWidget* _itemTitle = nullptr;  // "New item!", or that it is in the room already
  engine::LabelWidget* _itemName = nullptr;
  engine::SpriteWidget* _itemIcon = nullptr;

  // Candidate endings of the choice; empty whenever the screen opens and after a restart.
  std::vector<int> EndingAbleID;
  // Key of the awarded house item, drawn when the box is opened.
  int ItemNum = 0;
  // The box has been opened on this visit.
  bool boxChk = false;

  void declare(engine::Declarer& d) override;
  void start() override;
  void update() override;

  // The cut-scene.
  void FadeInBlack();
  void EndDefultStart_1();
  void EndDefultStart_2();
  void EndDefultStart_3();
  void EndDefultStart_4();
  void EndDefultStart_5();
  void EndDefultStart_6();
  void EndDefultStart_7();
  void EndDefultStart_8();
  void EndDefultStart_9();
  void EndFadeOut();
  void EndCutFadeIn();
  // The choice of the ending (one synchronous chain).
  void EndingSetting();
  void EndingPassChk();
  void EndingRandomSuffle();
  void EndingRandomSuffleRe();
  void TranceEndingScene();
  // The ending and the reward box.
  void EndSprStart();
  void NameSet();
  void NameSet2();
  void BonusPopOpen();
  void BoxOpen();
  void BoxOpened();
  void BtnSet();
  // The restarts.
  void NormalRestartBtn();
  void AdsRestartBtn();
  void AdsRestart();

 private:
  // The next generation, keeping 1/divisor of each growth stat.
  void Restart(int keepDivisor);
  // The candidates have been collected again once in this choice (with seen endings).
  bool choiceRetried_ = false;
  // A restart has been asked for on this visit (the play screen loads at the end of the frame).
  bool restarted_ = false;
};
