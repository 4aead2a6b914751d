#pragma once
// Full-screen fades by request flag. Any component raises a flag; the FadeEffect of the current
// screen copies the matching overlay template (which carries its own alpha tween) under its UI
// root. At most one overlay made here exists at a time: every request removes the one before.
#include <vector>

#include "platform/engine/component.h"

namespace engine {
class Object;
}

class FadeEffect : public engine::Component {
  COMPONENT(FadeEffect)

 public:
  // Requests. Class-wide, so a flag raised just before a screen load outlives the screen; the
  // next screen's FadeEffect clears them when it starts.
  static inline bool fadeOut_black = false;
  static inline bool fadeIn_black = false;
  static inline bool fadeOut_white = false;

  engine::Object* _fadeoutBlack = nullptr;  // template: to black, then stays covering
  engine::Object* _fadeinBlack = nullptr;   // template: from black to clear, lets taps through
  engine::Object* _fadeoutWhite = nullptr;  // template: to white (the intro)
  engine::Object* _uiRoot = nullptr;        // overlays are created under it
  // The overlays made here; after any request it holds exactly the new one.
  std::vector<engine::Object*> FbObj;

  void declare(engine::Declarer& d) override;
  void start() override;
  void update() override;

  void FadeOutB1();
  void FadeInB1();
  void FadeOutW1();
  void FadeOutBlack();
  void FadeInBlack();
  void FadeOutWhite();

 private:
  void RemoveOverlays();
  void CreateOverlay(engine::Object* tmpl);
};
