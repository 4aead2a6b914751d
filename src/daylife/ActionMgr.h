#pragma once
// The play screen's action buttons and views: the home actions, going outdoors and the
// outdoor week, and the branches of the phone event chat.
#include <string>

#include "platform/engine/component.h"

class ActionMgr : public engine::Component {
  COMPONENT(ActionMgr)

 public:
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
};
