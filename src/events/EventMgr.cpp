#include "events/EventMgr.h"

#include "core/GM.h"
#include "daylife/ActionMgr.h"
#include "daylife/CellMgr.h"
#include "daylife/GamePlayMgr.h"
#include "platform/engine/class_fields.h"
#include "platform/engine/engine.h"
#include "platform/services/devlog.h"
#include "platform/services/random.h"
#include "platform/ui/widgets.h"
#include "presentation/EftSoundMgr.h"

REGISTER_COMPONENT(EventMgr)
REGISTER_CLASS_FIELDS(EventMgr, CLASS_FIELD(EventMgr, eventStartChk), CLASS_FIELD(EventMgr, eventId),
                      CLASS_FIELD(EventMgr, eventEndChk))

void EventMgr::declare(engine::Declarer& d) {
  d.ref("_eventText", _eventText);
  d.ref("_btn1_textObj", _btn1_textObj);
  d.ref("_btn2_textObj", _btn2_textObj);
  d.ref("_cellPanObj", _cellPanObj);
  d.optionalRef("_startPopObj", _startPopObj);
  d.optionalRef("_eventImgPanObj", _eventImgPanObj);
  d.optionalRef("_eventBtnObj_1", _eventBtnObj_1);
  d.optionalRef("_eventBtnObj_2", _eventBtnObj_2);
  d.optionalRef("_eventResultText", _eventResultText);
  d.optionalRef("_talkPanObj", _talkPanObj);
  d.optionalRef("_eventImg", _eventImg);
  d.op("EventStartPopClose", &EventMgr::EventStartPopClose);
  d.op("EventSetReady", &EventMgr::EventSetReady);
  d.op("Event1_Start", &EventMgr::Event1_Start);
  d.op("EventBtnSelect_1", &EventMgr::EventBtnSelect_1);
  d.op("EventBtnSelect_2", &EventMgr::EventBtnSelect_2);
  d.op("EventPopClose", &EventMgr::EventPopClose);
  d.op("EventStartAniEnd", &EventMgr::EventStartAniEnd);
}

const EventInfo* EventMgr::Current() {
  if (!GM::EventDB) return nullptr;
  auto it = GM::EventDB->find(eventId);
  return it == GM::EventDB->end() ? nullptr : &it->second;
}

void EventMgr::start() {
  eventEndChk = false;
  eventStartChk = false;
  eventNumChk = 0;
}

void EventMgr::update() {
  if (engine::TakeRequest(eventStartChk)) {
    ActionMgr::evtStartChk = true;
    EventStartPopClose();
  }
  if (engine::TakeRequest(eventEndChk)) EventPopClose();
}

void EventMgr::EventStartPopClose() {
  const int cls = GamePlayMgr::ActionStat - 10;
  const int count = GM::EventDB ? static_cast<int>(GM::EventDB->size()) : 0;
  for (int key = 0; key < count; ++key) {
    auto it = GM::EventDB->find(key);
    if (it != GM::EventDB->end() && it->second.TYPE == cls) EventNum.push_back(it->second.ID);
  }
  EventSetReady();
}

void EventMgr::EventSetReady() {
  if (EventNum.empty()) {
    // A table without an event of this class: the chat has nothing to play, so the event ends
    // at once and the week goes on (its day still counts, as an event's would).
    engine::devLog("no phone event of class " + std::to_string(GamePlayMgr::ActionStat - 10) + "; the week goes on");
    ActionMgr::evtStartChk = false;
    GM::data_Day -= 1;
    GamePlayMgr::statReset_Day_Chk = true;
    eventEndChk = true;
    return;
  }
  // One of the first five candidates (fewer when the table has fewer: never past the list).
  const int n = std::min(5, static_cast<int>(EventNum.size()));
  eventId = EventNum[static_cast<size_t>(engine()->services().random->range(0, n))];
  Event1_Start();
}

void EventMgr::Event1_Start() {
  const EventInfo* e = Current();
  if (!e) return;
  const std::string *q = nullptr, *a = nullptr, *b = nullptr;
  switch (eventNumChk) {
    case 0: q = &e->EVT1_TEXT, a = &e->EVT1_1_TEXT, b = &e->EVT1_2_TEXT; break;
    case 11: q = &e->EVT2_TEXT, a = &e->EVT2_2_TEXT, b = &e->EVT2_1_TEXT; break;  // stage 2 sits the other way
    case 21: q = &e->EVT3_TEXT, a = &e->EVT3_1_TEXT, b = &e->EVT3_2_TEXT; break;
    default: return;
  }
  if (e->B_TYPE != 0) std::swap(a, b);
  _eventText->setKey(*q);
  _btn1_textObj->setKey(*a);
  _btn2_textObj->setKey(*b);
}

int EventMgr::NextBranch(int current, int button, int bType) {
  int code = 0;
  switch (current) {
    case 0: code = button == 1 ? 11 : 12; break;
    case 11: code = button == 1 ? 22 : 21; break;
    case 21: code = button == 1 ? 31 : 32; break;
    default: return 0;
  }
  if (bType != 0) {
    // The other answer sits on this button: the code of the other branch of the stage.
    const int stage = code / 10 * 10;
    code = stage + (code % 10 == 1 ? 2 : 1);
  }
  return code;
}

void EventMgr::Select(int button) {
  // One answer a stage: until the chat has taken the last answer (a second tap in the same
  // frame), another would answer the next stage unasked or change the text posted.
  if (ActionMgr::sendMsgCount != 0) return;
  const EventInfo* e = Current();
  const int code = NextBranch(eventNumChk, button, e ? e->B_TYPE : 0);
  if (code != 0) {
    eventNumChk = code;
    ActionMgr::sendMsgCount = code;
  }
  ActionMgr::selectMsgText = (button == 1 ? _btn1_textObj : _btn2_textObj)->text();
  Event1_Start();
  EftSoundMgr::clickSound = true;
}

void EventMgr::EventBtnSelect_1() { Select(1); }
void EventMgr::EventBtnSelect_2() { Select(2); }

void EventMgr::EventPopClose() {
  EventNum.clear();
  eventNumChk = 0;
  engine::SetShown(_cellPanObj, true);
  engine::SetShown(_eventImgPanObj, false);
  engine::SetShown(_startPopObj, false);
  if (auto* c = _cellPanObj->getComponent<CellMgr>()) c->SetFlags(false, true, false);
  ActionMgr::outterActionStartChk = true;
  EftSoundMgr::clickSound = true;
  GamePlayMgr::ActionStartChk = true;
}

void EventMgr::EventStartAniEnd() { Invoke("EventStartPopClose", 2.0f); }
