/*
 * Turns SDL key and controller-button events into the engine's keys, and looks after the
 * controllers those buttons come from. keyOf holds no state, while Gamepads owns the handles in
 * open_. Runtime offers an event to Gamepads first and asks keyOf only about what it leaves.
 */
#include "platform/app/keys.h"

#include <algorithm>

namespace engine {

std::optional<Engine::Key> keyOf(const SDL_Event& ev) {
  using K = Engine::Key;
  if (ev.type == SDL_KEYDOWN) {
    // Only Press and Back look at this, so a held arrow or Tab keeps moving.
    const bool repeat = ev.key.repeat != 0;
    switch (ev.key.keysym.sym) {
      case SDLK_UP: return K::Up;
      case SDLK_DOWN: return K::Down;
      case SDLK_LEFT: return K::Left;
      case SDLK_RIGHT: return K::Right;
      case SDLK_TAB: return (ev.key.keysym.mod & KMOD_SHIFT) ? K::Previous : K::Next;
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
      case SDLK_SPACE:
        if (repeat || (ev.key.keysym.mod & KMOD_ALT)) return std::nullopt;  // Alt+Enter is the window's
        return K::Press;
      case SDLK_ESCAPE:
      case SDLK_AC_BACK:
        if (repeat) return std::nullopt;
        return K::Back;
      default: return std::nullopt;
    }
  }
  if (ev.type == SDL_CONTROLLERBUTTONDOWN) {
    switch (ev.cbutton.button) {
      case SDL_CONTROLLER_BUTTON_DPAD_UP: return K::Up;
      case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return K::Down;
      case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return K::Left;
      case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return K::Right;
      case SDL_CONTROLLER_BUTTON_A: return K::Press;
      case SDL_CONTROLLER_BUTTON_B: return K::Back;
      case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return K::Next;
      case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return K::Previous;
      default: return std::nullopt;
    }
  }
  return std::nullopt;
}

Gamepads::~Gamepads() {
  // Needs SDL's controller subsystem still running, so Runtime destroys this object before
  // quitting it.
  for (SDL_GameController* c : open_) SDL_GameControllerClose(c);
}

bool Gamepads::handle(const SDL_Event& ev) {
  if (ev.type == SDL_CONTROLLERDEVICEADDED) {
    // In this event `which` is a device index; in the removal event below it is an instance id.
    if (SDL_GameController* c = SDL_GameControllerOpen(ev.cdevice.which)) {
      if (std::find(open_.begin(), open_.end(), c) == open_.end()) open_.push_back(c);
      else SDL_GameControllerClose(c);  // opened twice: SDL counts the opens
    }
    return true;
  }
  if (ev.type == SDL_CONTROLLERDEVICEREMOVED) {
    SDL_GameController* c = SDL_GameControllerFromInstanceID(ev.cdevice.which);
    if (auto it = std::find(open_.begin(), open_.end(), c); c && it != open_.end()) {
      SDL_GameControllerClose(c);
      // The entry goes with its handle, or the destructor would close it a second time.
      open_.erase(it);
    }
    return true;
  }
  return false;
}

}  // namespace engine
