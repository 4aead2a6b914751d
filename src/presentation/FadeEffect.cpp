#include "presentation/FadeEffect.h"

#include <algorithm>

#include "platform/engine/class_fields.h"
#include "platform/engine/engine.h"
#include "platform/ui/widgets.h"

REGISTER_COMPONENT(FadeEffect)
REGISTER_CLASS_FIELDS(FadeEffect, CLASS_FIELD(FadeEffect, fadeOut_black), CLASS_FIELD(FadeEffect, fadeIn_black),
                      CLASS_FIELD(FadeEffect, fadeOut_white))

namespace {

// A copy starts its fade from the beginning, whatever state the template's tweens are in.
void restartTweens(engine::Object* o) {
  for (auto& w : o->widgets())
    if (auto* t = dynamic_cast<engine::TweenWidget*>(w.get())) {
      t->PlayForward();
      t->ResetToBeginning();
    }
  for (auto& c : o->children()) restartTweens(c.get());
}

bool isChildOf(const engine::Object* parent, const engine::Object* o) {
  for (auto& c : parent->children())
    if (c.get() == o) return true;
  return false;
}

}  // namespace

void FadeEffect::declare(engine::Declarer& d) {
  d.ref("_fadeoutBlack", _fadeoutBlack);
  d.ref("_fadeinBlack", _fadeinBlack);
  d.ref("_fadeoutWhite", _fadeoutWhite);
  d.ref("_uiRoot", _uiRoot);
  d.op("FadeOutB1", &FadeEffect::FadeOutB1);
  d.op("FadeInB1", &FadeEffect::FadeInB1);
  d.op("FadeOutW1", &FadeEffect::FadeOutW1);
  d.op("FadeOutBlack", &FadeEffect::FadeOutBlack);
  d.op("FadeInBlack", &FadeEffect::FadeInBlack);
  d.op("FadeOutWhite", &FadeEffect::FadeOutWhite);
}

void FadeEffect::start() {
  // Requests left from the screen before (or raised before this start) are dropped.
  fadeOut_black = fadeIn_black = fadeOut_white = false;
}

void FadeEffect::update() {
  // One request a frame; the others wait, in this order.
  if (engine::TakeRequest(fadeOut_black)) FadeOutB1();
  else if (engine::TakeRequest(fadeIn_black)) FadeInB1();
  else if (engine::TakeRequest(fadeOut_white)) FadeOutW1();
}

void FadeEffect::FadeOutB1() {
  RemoveOverlays();
  FadeOutBlack();
}

void FadeEffect::FadeInB1() {
  RemoveOverlays();
  FadeInBlack();
}

void FadeEffect::FadeOutW1() {
  RemoveOverlays();
  FadeOutWhite();
}

void FadeEffect::FadeOutBlack() { CreateOverlay(_fadeoutBlack); }
void FadeEffect::FadeInBlack() { CreateOverlay(_fadeinBlack); }
void FadeEffect::FadeOutWhite() { CreateOverlay(_fadeoutWhite); }

void FadeEffect::RemoveOverlays() {
  // Only overlays that are still where they were made: one destroyed by someone else is gone
  // from the tree, and its pointer is never followed.
  for (engine::Object* o : FbObj)
    if (_uiRoot && isChildOf(_uiRoot, o) && !o->destroyed()) engine()->DestroyImmediate(o);
  FbObj.clear();
}

void FadeEffect::CreateOverlay(engine::Object* tmpl) {
  if (!tmpl || !_uiRoot) return;
  // The overlay covers everything of the screen: its root is brought in front of whatever was
  // added to the screen after it.
  if (engine::Object* p = _uiRoot->parent(); p && p->children().back().get() != _uiRoot)
    if (auto moved = p->detach(_uiRoot)) p->addChild(std::move(moved));
  engine::Object* o = engine()->Instantiate(*tmpl, _uiRoot);
  o->SetActive(true);
  restartTweens(o);
  FbObj.push_back(o);
}
