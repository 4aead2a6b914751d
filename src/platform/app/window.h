#pragma once
// The desktop window around the game's canvas: its first size, the size and place remembered
// from the last run (window.json in the data folder), its icon, and fullscreen on F11 or
// Alt+Enter.
#include <SDL.h>

#include <optional>
#include <string>

namespace engine {

// x, y: the top-left corner of the window's frame (its title bar and borders, where a window
// manager draws them), the point a new window is placed by; w, h: the game's area inside.
struct WindowPlace {
  int x = 0, y = 0, w = 0, h = 0;
  bool fullscreen = false;
};

// The smallest window: half the canvas, where the game's smallest texts still read.
constexpr int kMinWindowWidth = 360, kMinWindowHeight = 640;

// The largest portrait 9:16 size whose height is at most 85% of the usable height.
WindowPlace firstWindowPlace(const SDL_Rect& usable);
// The place saved in `dir`, when its file holds one (DesktopWindow drops a place that no longer
// shows on any screen).
std::optional<WindowPlace> loadWindowPlace(const std::string& dir);
bool saveWindowPlace(const std::string& dir, const WindowPlace& p);
std::string formatWindowPlace(const WindowPlace& p);
std::optional<WindowPlace> parseWindowPlace(const std::string& text);

class DesktopWindow {
 public:
  // Opens the window: at the remembered place when there is one on a screen, else centred at
  // the first size. False with SDL's reason in `error` when no window opens.
  bool open(const std::string& title, const std::string& dataDir, const std::string& iconFile, std::string& error);
  ~DesktopWindow();
  SDL_Window* sdl() const { return win_; }
  // F11 and Alt+Enter toggle fullscreen; true when the event was taken.
  bool handle(const SDL_Event& ev);
  void toggleFullscreen();
  // Keeps the size and place for the next run (not the fullscreen size: the window's own).
  void remember();
  // Where the window is now, its frame's corner and its inner size (while windowed).
  WindowPlace place() const;

 private:
  SDL_Window* win_ = nullptr;
  std::string dataDir_;
  WindowPlace windowed_;  // the window's own place (the frame's corner) while it is fullscreen
};

}  // namespace engine
