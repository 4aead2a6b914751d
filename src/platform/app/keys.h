#pragma once
// The keyboard's keys and a game controller's buttons as the engine's keys (docs/engine.md,
// "Keys and the focus ring"), and the controllers a run has open.
#include <SDL.h>

#include <optional>
#include <vector>

#include "platform/engine/engine.h"

namespace engine {

// The engine's key for a key or controller button going down, when it is one of them: the
// arrows, Tab (with Shift: back through the controls), Enter and Space, Escape and the phone's
// back key; a controller's d-pad, A (press), B (back), and its shoulder buttons (as Tab and
// Shift-Tab). A held arrow or Tab repeats; a held Enter presses once.
std::optional<Engine::Key> keyOf(const SDL_Event& ev);

// Game controllers (SDL's game controller API) opened as they are plugged in and closed as they
// go: SDL sends their buttons only while they are open.
class Gamepads {
 public:
  Gamepads() = default;
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;
  ~Gamepads();
  // True when the event was a controller coming or going (nothing for the game).
  bool handle(const SDL_Event& ev);
  size_t count() const { return open_.size(); }

 private:
  std::vector<SDL_GameController*> open_;
};

}  // namespace engine
