#pragma once
// The play screen's action buttons and views: the home view and its four actions, going
// outdoors and the seven-day outdoor week, and the branches of the phone event chat.
#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace engine {
class LabelWidget;
class SpriteWidget;
class Object;
}  // namespace engine
class CellMgr;

class ActionMgr : public engine::Component {
  COMPONENT(ActionMgr)

 public:
  // The busy lock: held while a home action runs, and by the panels that keep the creature at
  // home while open (help, the room).
  static inline bool actionChk = false;
  static inline bool restChk = false;
  static inline bool inhouseChk = false;
  static inline bool expPanChk = false;
  static inline bool dayActEndChk = false;
  static inline bool talkChk = false;
  static inline bool evtStartChk = false;
  static inline bool outterActionStartChk = false;
  static inline int sendMsgCount = 0;
  static inline int outActionRanNum = 0;
  static inline std::string talkStr_power, talkStr_int, talkStr_charm, talkStr_gamsu;
  static inline std::string selectMsgText;  // the player's answer to post in the event chat

  // Done marks of the home actions, panels and views.
  engine::Object *_foodBtnObj = nullptr, *_sleepBtnObj = nullptr, *_washBtnObj = nullptr, *_restBtnObj = nullptr;
  engine::Object *_enterBtnPan = nullptr, *_outterBtnPan = nullptr, *_cellPanObj = nullptr, *_expPanObj = nullptr,
                 *_bgPanObj = nullptr, *_resultPan = nullptr, *_dayEndBtn = nullptr, *_EndBtn = nullptr,
                 *_talkPanObj = nullptr, *_talkBlackPan = nullptr, *_endINBtn = nullptr, *_endOutBtn = nullptr;
  engine::SpriteWidget* _defaultBg = nullptr;
  engine::LabelWidget *UseLife1 = nullptr, *UseLife2 = nullptr, *UseLife3 = nullptr;
  engine::LabelWidget *UseLife11 = nullptr, *UseLife22 = nullptr, *UseLife33 = nullptr, *UseLife44 = nullptr;
  engine::LabelWidget *_expText = nullptr, *_dayTextObj = nullptr, *_talkRe_Lo = nullptr, *_talkRe_Lo2 = nullptr;
  // The phone event chat (ActionMgr_event.cpp): its panel, entries, choice panel and result.
  engine::Object *_talkScrObj = nullptr, *_talkObj = nullptr, *_evtMsgPan = nullptr, *_phWhiteBg = nullptr,
                 *_evtTesultPop = nullptr;
  engine::SpriteWidget *_evtspr = nullptr, *_bonus1spr = nullptr;
  engine::LabelWidget *_evtResultText = nullptr, *_bonusStat1 = nullptr;
  std::vector<engine::Object*> TalkList;
  std::vector<int> TalkHeightList;
  // Declared for the layout; nothing uses them.
  engine::Object *_btnPan = nullptr, *_talkBgObj = nullptr, *_phoneBgObj = nullptr, *textList = nullptr;
  std::string textStr;
  int messageHeight = 0;

  void declare(engine::Declarer& d) override;
  void start() override;
  void update() override;

  // A panel takes the busy lock when it opens if the lock is free, and on closing lets go only
  // of a lock it took: closing it never frees a running action's lock. `held` is the panel's
  // own note of whether it holds the lock.
  static void HoldBusy(bool& held);
  static void ReleaseBusy(bool& held);

  // Home
  void FoodBtnPress();
  void SleepBtnPress();
  void WashBtnPress();
  void RestBtnPress();
  void RestAction();
  void EnterActionStart();
  void ResetBtn();
  void OutterToEnterChange();
  static const char* HomeHintKey();
  void ShowHint();
  // Outdoors
  void OuterBtnPress();
  void EnterToOutterChange();
  void GymBtn();
  void StudyBtn();
  void PlayBtn();
  void CulturBtn();
  void OutActionReady();
  void OutterActionStart();
  void TalkAdd();
  void DayEndBtnPress();
  void EnterBtnPress();
  // The phone event chat.
  void EventTalk_CellCall();
  void EventTalk_TalkPanUpgrade();
  void EventTalk_1();
  void EventTalk_2();
  void EventTalk_3();
  void EventTalk_1_Select();
  void EventTalk_2_Select();
  void EventTalk_3_Select();
  void EventTalk_1_Selected();
  void EventTalk_1_Result_Text();
  void EventTalk_2_Selected();
  void EventTalk_2_Result_Text();
  void EventTalk_3_Result1_Text();
  void EventTalk_3_Result2_Text();
  void EventTalk_1_TalkImg();
  void EventTalk_2_TalkImg();
  void EventTalk_3_1_TalkImg();
  void EventTalk_3_2_TalkImg();
  void EventTalk_1_Result();
  void EventTalk_2_Result();
  void EventTalk_3_Result1();
  void EventTalk_3_Result2();
  void EventEndBtn();
  void EventEnd2();

 private:
  CellMgr* cell() const;
  void HomeAction(int code, bool& weekFlag, engine::Object* doneMark);
  void BeginActivity(int code);
  void DayEndButtons();
  void declareEvent(engine::Declarer& d);
  enum class Entry { Message, Answer, Picture };
  void PostEntry(Entry kind, const std::string& keyOrText, const char* next, float delay);
  void ShowChoice();
  void ClipChatTo(float bottom);
  void ShowOutcome(int outcome);
  void EventAnswer(int branch);
  bool eventEnding_ = false;  // the end button was pressed; the event closes once
};
