/*
 * Registers the chat entry component and binds its six widget and object pointers by name.
 */
#include "events/TalkMgr.h"

#include "platform/ui/widgets.h"

REGISTER_COMPONENT(TalkMgr)

void TalkMgr::declare(engine::Declarer& d) {
  d.ref("faceImg", faceImg);
  d.ref("talkMsg", talkMsg);
  d.ref("_bg", _bg);
  d.ref("localObj1", localObj1);
  d.ref("_resultImg", _resultImg);
  d.ref("_arrowSp", _arrowSp);
}
