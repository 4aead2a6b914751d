#pragma once
// Animators: a controller (assets/animations/<name>.xml) with boolean parameters and triggers,
// states chosen by them, and clips whose lengths and events are content. An event calls an
// operation by name on the components of the animator's object.
#include <map>
#include <set>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/object.h"

namespace engine {

struct AnimKey {
  float time, value;
};
struct AnimTrack {
  std::string target;  // a child object's name, or "" for the animator's own object
  enum class Prop { X, Y, ScaleX, ScaleY, Scale, Rotation, Alpha } prop;
  std::vector<AnimKey> keys;
  float sample(float t) const;
};
struct AnimEvent {
  float time;
  std::string op;
};
struct AnimClip {
  std::string name;
  float length = 1;
  bool loop = false;
  std::vector<AnimTrack> tracks;
  std::vector<AnimEvent> events;
};
struct AnimState {
  std::string name;
  std::string when;  // the parameter that selects this state ("a&b": both)
  std::string clip;
};
struct AnimController {
  std::string name;
  std::vector<std::string> params;
  std::vector<AnimState> states;  // earlier states win when several parameters are set
  std::map<std::string, AnimClip> clips;
  const AnimClip* clip(const std::string& n) const;
};

// Parses a controller; nullptr and a message naming the file and line when it is not valid.
std::shared_ptr<const AnimController> parseAnimController(const std::string& text, const std::string& file,
                                                          std::string& error);

class AnimatorWidget final : public Widget {
 public:
  explicit AnimatorWidget(std::shared_ptr<const AnimController> c = nullptr) : controller_(std::move(c)) {}
  const char* kind() const override { return "animator"; }
  std::unique_ptr<Widget> clone() const override { return std::make_unique<AnimatorWidget>(*this); }
  bool animates() const override { return true; }
  void advance(float dt) override;

  void SetBool(const std::string& name, bool v);
  bool GetBool(const std::string& name) const;
  // A trigger is a parameter that clears itself when the state it selects is entered.
  void SetTrigger(const std::string& name) {
    params_[name] = true;
    triggers_.insert(name);
    ++paramsVersion_;
  }
  float speed = 1;
  const std::string& stateName() const { return state_; }
  float stateTime() const { return time_; }
  const AnimController* controller() const { return controller_.get(); }
  void setController(std::shared_ptr<const AnimController> c) {
    controller_ = std::move(c);
    state_.clear();
    ++paramsVersion_;
    ++stateVersion_;
  }

 private:
  void selectState();
  void advanceClip(float dt);
  void enterState(const AnimState& s);
  void applyTracks(const AnimClip& clip, float t);
  void fireEvents(const AnimClip& clip, float from, float to);
  std::shared_ptr<const AnimController> controller_;
  std::map<std::string, bool, std::less<>> params_;
  // Each state's condition as the parameters it needs (map nodes stay put), made once per
  // animator and controller: the states are tested twice a frame.
  std::vector<std::vector<const bool*>> conds_;
  const AnimatorWidget* condsOf_ = nullptr;  // a copy makes its own
  const AnimController* condsFor_ = nullptr;
  // The parameters and the state change far less often than they are tested: each change bumps
  // a version, and the choice of state is made again only when one did.
  uint64_t paramsVersion_ = 0;
  uint64_t selectedAt_ = ~uint64_t{0};
  const AnimatorWidget* selectedOf_ = nullptr;
  uint64_t stateVersion_ = 0;
  const AnimState* curState_ = nullptr;  // the state playing and its clip
  const AnimClip* curClip_ = nullptr;
  const AnimatorWidget* curOf_ = nullptr;
  const AnimController* curFor_ = nullptr;
  uint64_t curAt_ = 0;
  std::vector<Object*> targets_;  // the objects the current clip's tracks move
  const AnimClip* targetsOf_ = nullptr;
  const AnimatorWidget* targetsFor_ = nullptr;
  uint64_t targetsAt_ = 0;  // the tree's version when they were last checked
  std::set<std::string> triggers_;
  std::string state_;
  float time_ = 0;
  bool fresh_ = false;
};

}  // namespace engine
