#pragma once
// Chooses the phone event of an outdoor week and turns the player's answers into branch codes
// for the chat (ActionMgr_event.cpp plays it).
#include <vector>

#include "platform/engine/component.h"

namespace engine {
class LabelWidget;
class Object;
}  // namespace engine
struct EventInfo;

class EventMgr : public engine::Component {
  COMPONENT(EventMgr)

 public:
  static inline bool eventStartChk = false;
  static inline int eventId = 0;
  static inline bool eventEndChk = false;

  engine::LabelWidget *_eventText = nullptr, *_btn1_textObj = nullptr, *_btn2_textObj = nullptr;
  engine::Object *_cellPanObj = nullptr, *_startPopObj = nullptr, *_eventImgPanObj = nullptr;
  std::vector<int> EventNum;
  int eventNumChk = 0;
  // Declared for the layout; nothing uses them.
  engine::Object *_eventBtnObj_1 = nullptr, *_eventBtnObj_2 = nullptr, *_eventResultText = nullptr,
                 *_talkPanObj = nullptr, *_eventImg = nullptr;
  int rewardNum = 0;

  void declare(engine::Declarer& d) override;
  void start() override;
  void update() override;

  void EventStartPopClose();
  void EventSetReady();
  void Event1_Start();
  void EventBtnSelect_1();
  void EventBtnSelect_2();
  void EventPopClose();
  void EventStartAniEnd();

  // The branch code an answer gives: from the current code, the button (1 or 2) and B_TYPE;
  // 0 when the answering is over.
  static int NextBranch(int current, int button, int bType);
  // The running event's record, or nullptr.
  static const EventInfo* Current();

 private:
  void Select(int button);
};
