#include "daylife/ActionMgr.h"

#include "platform/engine/class_fields.h"

REGISTER_COMPONENT(ActionMgr)
REGISTER_CLASS_FIELDS(ActionMgr, CLASS_FIELD(ActionMgr, actionChk), CLASS_FIELD(ActionMgr, restChk),
                      CLASS_FIELD(ActionMgr, inhouseChk), CLASS_FIELD(ActionMgr, expPanChk),
                      CLASS_FIELD(ActionMgr, dayActEndChk), CLASS_FIELD(ActionMgr, talkChk),
                      CLASS_FIELD(ActionMgr, evtStartChk), CLASS_FIELD(ActionMgr, outterActionStartChk),
                      CLASS_FIELD(ActionMgr, sendMsgCount), CLASS_FIELD(ActionMgr, outActionRanNum),
                      CLASS_FIELD(ActionMgr, talkStr_power), CLASS_FIELD(ActionMgr, talkStr_int),
                      CLASS_FIELD(ActionMgr, talkStr_charm), CLASS_FIELD(ActionMgr, talkStr_gamsu))
