#pragma once
// The play screen's main component: the stat model (needs as accumulators, growth stats), the
// tick that applies the running action, the day clock, the mini-game offer and the way to the
// ending; and the screen's menus and popups (GamePlayMgr_menus.cpp).
#include <algorithm>
#include <string>

#include "platform/engine/component.h"
#include "presentation/LabelText.h"

namespace engine {
class LabelWidget;
class SliderWidget;
class Object;
}  // namespace engine

class GamePlayMgr : public engine::Component {
  COMPONENT(GamePlayMgr)

 public:
  // Need accumulators, 0..200; the shown needs are half of them.
  static inline int day_Hungry = 0, day_Stress = 0, day_Dirty = 0;
  // What the current outdoor day has added to each growth stat.
  static inline int day_Power = 0, day_Int = 0, day_Gamsu = 0, day_Charm = 0;
  // How far the current home action has lowered each shown need.
  static inline float reduce_Hyungry = 0, reduce_Stress = 0, reduce_Dirty = 0;
  static inline int ActionStat = 0;
  static inline bool ActionStartChk = false;
  static inline bool actionTimeChk = false;
  static inline int outActionCount = 0;
  static inline int ranNum = 0;
  static inline bool dayActionStatResetChk = false;
  static inline bool statResetChk = false;
  static inline bool statReset_Day_Chk = false;
  static inline bool lifeChargeChk = false;
  static inline bool foodActChk = false, sleepActChk = false, washActChk = false, restActChk = false;
  static inline bool bgChange = false;
  static inline bool langPopCloseChk = false, setPopCloseChk = false, helpPopCloseChk = false,
                     langDetilaPopCloseChk = false;
  // Request: a video paid life points; the life popup says how many (the success popup).
  static inline bool lifeChargeSuccesChk = false;

  // Labels and sliders of the stat display.
  engine::LabelWidget *_dayText = nullptr, *_lifeText = nullptr, *_HungryText = nullptr, *_StressText = nullptr,
                      *_DirtyText = nullptr, *_PowerText = nullptr, *_IntText = nullptr, *_GamsuText = nullptr,
                      *_CharmText = nullptr, *_genText = nullptr, *_timeText = nullptr;
  engine::LabelWidget *_result_text1 = nullptr, *_result_text2 = nullptr, *_result_text3 = nullptr,
                      *_result_text4 = nullptr;
  engine::SliderWidget *_Hungry_Slider = nullptr, *_Stress_Slider = nullptr, *_Dirty_Slider = nullptr,
                       *_Power_Slider = nullptr, *_Int_Slider = nullptr, *_Gamsu_Slider = nullptr,
                       *_Charm_Slider = nullptr;
  float value_Hungry = 0, value_Stress = 0, value_Dirty = 0, value_Power = 0, value_Int = 0, value_Gamsu = 0,
        value_Charm = 0;
  engine::Object* _minegamePopObj = nullptr;
  float actionTimer = 0;
  float timer = 0;

  // Popups of the menus.
  engine::Object *_optionPop = nullptr, *_helpPop = nullptr, *_langPopObj = nullptr, *_languageChangePop = nullptr,
                 *_soundOnBtnObj = nullptr, *_soundOffBtnObj = nullptr, *_lifeChargePop = nullptr,
                 *_lifeChargeSeccesPop = nullptr;
  // The life popup's title: "not enough" after a refused action, "more life?" on request.
  engine::LabelWidget* _lifePopTitle = nullptr;
  engine::LabelWidget* _lifeGainText = nullptr;
  // The options' text size button's label: names the size in use.
  engine::LabelWidget* _textSizeLabel = nullptr;
  engine::LabelWidget* _motionLabel = nullptr;

  void declare(engine::Declarer& d) override;
  void start() override;
  void update() override;

  void StatChange();
  // The need shown for an accumulator (0 to 200): half of it, 0 to 100.
  static int ShownNeed(int accumulator) { return std::clamp(accumulator, 0, 200) / 2; }
  void StatChange_Day();
  void EndingSceneTrance();
  void OutActionEnd();

  // One tick of the running action's effect (public for tests).
  void ActionTick();

  // Menus and settings.
  void OptionPopOpen();
  void OptionPopClose();
  void HelpPopOpen();
  void HelpPageNext();
  void HelpPagePrev();
  void ShowHelpPage(int page);
  static constexpr int kHelpPages = 3;
  int helpPage_ = 0;
  void HelpPopClose();
  void LangPopOpen();
  void LaPopClose();
  void LaDetailPopClose();
  void LaChangeYes();
  void SoundOnBtn();
  void SoundOffBtn();
  void TextSizeBtn();
  void MotionBtn();
  void AlbumBtn();
  void ShowLifeChargePopOpen();
  void LifeChargePopClose();
  void LifeChargeSuccesPopClose();
  void FreeLifeBtn();
  void SupportBtn();
  void LinkPembloBtn();
  // Percent-encodes a text as a URL component, spaces as "%20".
  static std::string EscapeURL(const std::string& url);
  // The sound switch shows the face of the current setting.
  void SyncSoundSwitch();
  // The mini-game offer's choices.
  void PowerMiniGame();
  void IntMiniGame();
  void GamsuMiniGame();
  void CharmMiniGame();
  void MinigameSceneTreance();
  void LanguageBtn(int number);
  void LanguageBtn1() { LanguageBtn(1); }
  void LanguageBtn2() { LanguageBtn(2); }
  void LanguageBtn3() { LanguageBtn(3); }
  void LanguageBtn4() { LanguageBtn(4); }
  void LanguageBtn5() { LanguageBtn(5); }
  void LanguageBtn6() { LanguageBtn(6); }
  void LanguageBtn7() { LanguageBtn(7); }
  void LanguageBtn8() { LanguageBtn(8); }
  void LanguageBtn9() { LanguageBtn(9); }
  void LanguageBtn10() { LanguageBtn(10); }
  void LanguageBtn11() { LanguageBtn(11); }
  void LanguageBtn12() { LanguageBtn(12); }
  void LanguageBtn13() { LanguageBtn(13); }
  void LanguageBtn14() { LanguageBtn(14); }

 private:
  void declareMenus(engine::Declarer& d);
  void ShowLifeChargeSucces();
  void ShowLifePop(const char* titleKey);
  int languageBeforeChoice_ = 0;  // put back when the player says no to a language
  bool helpHoldsBusy_ = false;     // the open help took the busy lock
  // What the per-frame step and the tick show, written only when a number changes.
  ShownNumber shownDay_, shownHungry_, shownStress_, shownDirty_, shownPower_, shownInt_, shownGamsu_,
      shownCharm_, shownGeneration_;
  ShownText shownTime_;
  void BeginAction();
  void AdvanceTick();
  void MiniGameOffer();
  void EnterMiniGame(int number);
};
