#pragma once
// What makes a list move under a finger as a phone's lists do, shared by every list widget (the
// scroll view and the text list). A list's position runs along one axis between two limits; a
// finger holds it, drags it (past a limit it gives only part of the way) and flings it; on its
// own it glides on, slowing down, and springs back to the limit it was pulled past. It moves a
// logic step at a time, so a run moves it the same way at any display rate.
namespace engine {

class Scrollable {
 public:
  virtual ~Scrollable() = default;

  // Where the list stands, and the positions it may rest at, in its own pixels.
  virtual float scrollPosition() const = 0;
  virtual void scrollLimits(float& lo, float& hi) const = 0;
  // The length of the part shown, along the axis.
  virtual float scrollWindow() const = 0;
  virtual bool scrollsVertically() const = 0;
  // How far a finger moving (dx, dy) in the list's own pixels (canvas axes, y down) moves the
  // position: the content follows the finger.
  virtual float positionChangeFor(float dx, float dy) const = 0;

  // Whether there is anything to scroll: the content is longer than the part shown.
  bool scrolls() const;

  // A finger comes down on it: it stops where it is (also past a limit).
  void hold();
  // The finger asks for this position: within the limits the list goes there; past one, only
  // part of the way, the less the further it is pulled.
  void dragTo(float wanted);
  // The finger lifts moving at this many pixels a second (of position): the list glides on.
  void release(float velocity);
  // One logic step of gliding or springing back; false once it rests.
  bool step(float dt);
  bool moving() const { return moving_; }
  float speed() const { return velocity_ < 0 ? -velocity_ : velocity_; }
  // Stops where it stands (a wheel turn, a reset, a list that is hidden): back within the limits.
  void stopMotion();

  // False: a finger does not move it (a game's board laid out in a scroll view, not a list).
  bool draggable = true;

  // Fastest fling, in pixels a second.
  static constexpr float kMaxSpeed = 6000;

 protected:
  // Puts the content at a position, limits or not.
  virtual void moveTo(float position) = 0;

 private:
  float velocity_ = 0;
  bool moving_ = false;
};

}  // namespace engine
