/*
 * Loads animation controllers from XML and plays them on an object tree. Each advance() picks a
 * state from the parameters, moves that state's clip forward, poses the objects and calls the
 * events the step passed, then picks again. The parsed controller is shared and read-only, while
 * parameters, time and caches belong to the widget. Version counters tell the caches when to
 * refresh, and each cache also records which widget filled it, because a clone copies pointers
 * that belong to the original.
 */
#include "platform/animation/animator.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/assets/content_input.h"
#include "platform/engine/component.h"
#include "platform/engine/motion.h"
#include "platform/services/devlog.h"

namespace engine {

// Interpolates in a straight line between neighbouring keys and holds the first and last values
// outside them, so keys must be listed by rising time. With keys 0:0 and 0.5:10, t = 0.2 gives f =
// 0.4 and the value 4. Two keys at the same time make a jump: the earlier one counts at that time,
// the later one just after it.
float AnimTrack::sample(float t) const {
  if (keys.empty()) return 0;
  if (t <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const AnimKey &a = keys[i - 1], &b = keys[i];
      const float span = b.time - a.time;
      const float f = span > 0 ? (t - a.time) / span : 1;
      return a.value + (b.value - a.value) * f;
    }
  }
  return keys.back().value;
}

const AnimClip* AnimController::clip(const std::string& n) const {
  auto it = clips.find(n);
  return it == clips.end() ? nullptr : &it->second;
}

// Clips are read before states so that each state's clip can be checked here. Playback relies on
// that check and on there being at least one state, as it uses both without testing.
std::shared_ptr<const AnimController> parseAnimController(const std::string& text, const std::string& file,
                                                          std::string& error) {
  auto lineOf = [&](ptrdiff_t off) { return std::to_string(lineAt(text, off)); };
  pugi::xml_document doc;
  error = parseContentXml(doc, text, file);
  if (!error.empty()) return nullptr;
  auto root = doc.child("animator");
  if (!root) {
    error = file + ":1: the document element must be <animator>";
    return nullptr;
  }
  auto c = std::make_shared<AnimController>();
  c->name = root.attribute("name").value();
  auto bad = [&](const pugi::xml_node& n, const std::string& what) {
    error = file + ":" + lineOf(n.offset_debug()) + ": " + what;
    return nullptr;
  };
  for (auto p : root.children("param")) c->params.push_back(p.attribute("name").value());
  for (auto clipNode : root.children("clip")) {
    AnimClip clip;
    clip.name = clipNode.attribute("name").value();
    clip.length = clipNode.attribute("length").as_float(-1);
    clip.loop = clipNode.attribute("loop").as_bool(false);
    if (clip.name.empty() || clip.length <= 0) return bad(clipNode, "a clip needs a name and a length above 0");
    for (auto t : clipNode.children("track")) {
      AnimTrack tr;
      tr.target = t.attribute("target").value();
      const std::string p = t.attribute("prop").value();
      using P = AnimTrack::Prop;
      if (p == "x") tr.prop = P::X;
      else if (p == "y") tr.prop = P::Y;
      else if (p == "scaleX") tr.prop = P::ScaleX;
      else if (p == "scaleY") tr.prop = P::ScaleY;
      else if (p == "scale") tr.prop = P::Scale;
      else if (p == "rotation") tr.prop = P::Rotation;
      else if (p == "alpha") tr.prop = P::Alpha;
      else return bad(t, "unknown track property \"" + p + "\"");
      std::stringstream ss(t.attribute("keys").value());
      std::string kv;
      while (ss >> kv) {
        const auto colon = kv.find(':');
        if (colon == std::string::npos) return bad(t, "a key must be time:value, got \"" + kv + "\"");
        tr.keys.push_back({std::strtof(kv.substr(0, colon).c_str(), nullptr), std::strtof(kv.substr(colon + 1).c_str(), nullptr)});
      }
      if (tr.keys.empty()) return bad(t, "a track needs keys");
      clip.tracks.push_back(std::move(tr));
    }
    for (auto e : clipNode.children("event")) {
      AnimEvent ev{e.attribute("time").as_float(clip.length), e.attribute("op").value()};
      if (ev.op.empty()) return bad(e, "an event needs an op");
      if (ev.time < 0 || ev.time > clip.length) return bad(e, "an event time must lie within its clip");
      clip.events.push_back(std::move(ev));
    }
    // fireEvents walks the list from the front, so this is also the order of the calls. Events
    // with equal times have no fixed order, as std::sort is not stable.
    std::sort(clip.events.begin(), clip.events.end(), [](auto& a, auto& b) { return a.time < b.time; });
    c->clips[clip.name] = std::move(clip);
  }
  for (auto s : root.children("state")) {
    AnimState st{s.attribute("name").value(), s.attribute("when").value(), s.attribute("clip").value()};
    if (!c->clip(st.clip)) return bad(s, "state " + st.name + " names no known clip \"" + st.clip + "\"");
    c->states.push_back(std::move(st));
  }
  if (c->states.empty()) return bad(root, "an animator needs at least one state");
  return c;
}

void AnimatorWidget::SetBool(const std::string& name, bool v) {
  bool& p = params_[name];
  if (p == v) return;
  p = v;
  ++paramsVersion_;
}

bool AnimatorWidget::GetBool(const std::string& name) const {
  auto it = params_.find(name);
  return it != params_.end() && it->second;
}

void AnimatorWidget::enterState(const AnimState& s) {
  state_ = s.name;
  // The state version makes advanceClip look up the new clip; the parameter version makes
  // selectState test again after the triggers are cleared.
  ++stateVersion_;
  ++paramsVersion_;
  time_ = 0;
  fresh_ = true;
  // The triggers that selected it are used up.
  size_t start = 0;
  while (start <= s.when.size()) {
    const size_t amp = s.when.find('&', start);
    const std::string p = s.when.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
    // Only names set through SetTrigger are cleared. For "a&b" with a as a trigger and b set by
    // SetBool, a goes back to false and b stays set.
    if (triggers_.erase(p)) params_[p] = false;
    if (amp == std::string::npos) break;
    start = amp + 1;
  }
}

namespace {
bool inSubtree(const Object* root, const Object* o) {
  if (root == o) return true;
  for (auto& ch : root->children())  // a direct child, the usual case, is found first
    if (ch.get() == o) return true;
  for (auto& ch : root->children())
    if (!ch->children().empty() && inSubtree(ch.get(), o)) return true;
  return false;
}
}  // namespace

void AnimatorWidget::applyTracks(const AnimClip& clip, float t) {
  Object* self = owner();
  // Reset what the previous clip may have moved, then apply this one.
  auto resetObj = [](Object* o) {
    o->animPosition = {};
    o->animScale = {1, 1, 1};
    o->animRotation = 0;
  };
  // Only the owner and its direct children go back to rest, and alpha is not part of the reset.
  resetObj(self);
  for (auto& ch : self->children()) resetObj(ch.get());
  // Each track's object, found once per clip (the clip plays every frame).
  bool checked = targetsAt_ == Object::treeVersion;  // no name, parent or lifetime changed since
  // The widget is compared as well as the clip, because a clone starts out with the original's
  // cached objects.
  if (targetsOf_ != &clip || targetsFor_ != this) {
    targets_.assign(clip.tracks.size(), nullptr);
    targetsOf_ = &clip;
    targetsFor_ = this;
    checked = false;
  }
  targetsAt_ = Object::treeVersion;
  for (size_t i = 0; i < clip.tracks.size(); ++i) {
    const AnimTrack& tr = clip.tracks[i];
    // Null is cached too: a track whose target was not found is skipped until the clip or the
    // tree's version changes.
    Object*& o = targets_[i];
    // A cached object is used only while it is still in the tree (compared as a pointer, so a
    // child that went away is never touched), shown or not, under its name.
    if (!checked &&
        (!o || !inSubtree(self, o) || o->destroyed() || o->name() != (tr.target.empty() ? self->name() : tr.target)))
      o = tr.target.empty() ? self : self->find(tr.target);
    if (!o) continue;
    using P = AnimTrack::Prop;
    float v = tr.sample(t);
    if (Motion::reduced() && tr.prop != P::Alpha) {
      // Reduced motion scales the distance from rest, not the value itself: a scale of 1.4 becomes
      // 1 + 0.4 * kCalm, an x of 10 becomes 10 * kCalm.
      const float rest = tr.prop == P::ScaleX || tr.prop == P::ScaleY || tr.prop == P::Scale ? 1.0f : 0.0f;
      v = rest + (v - rest) * Motion::kCalm;
    }
    switch (tr.prop) {
      case P::X: o->animPosition.x = v; break;
      case P::Y: o->animPosition.y = v; break;
      case P::ScaleX: o->animScale.x = v; break;
      case P::ScaleY: o->animScale.y = v; break;
      case P::Scale: o->animScale = {v, v, 1}; break;
      case P::Rotation: o->animRotation = v; break;
      case P::Alpha: o->alpha = v; break;
    }
  }
}

void AnimatorWidget::fireEvents(const AnimClip& clip, float from, float to) {
  for (auto& e : clip.events) {
    if (!(e.time > from && e.time <= to)) continue;
    bool handled = false;
    for (auto& c : owner()->components())
      if (c->enabled() && c->call(e.op)) handled = true;
    if (!handled) devLog("animator '" + owner()->name() + "': no component takes the event " + e.op);
  }
}

void AnimatorWidget::selectState() {
  if (condsOf_ != this || condsFor_ != controller_.get()) {
    conds_.clear();
    for (auto& s : controller_->states) {
      std::vector<const bool*> need;
      std::string_view when = s.when;
      for (size_t start = 0;;) {
        const size_t amp = when.find('&', start);
        const std::string_view name = when.substr(start, amp == std::string_view::npos ? amp : amp - start);
        auto it = params_.find(name);
        // The entry has to exist now because conds_ keeps its address; a later SetBool or
        // SetTrigger then changes the very bool tested below.
        if (it == params_.end()) it = params_.emplace(std::string(name), false).first;  // reads as unset
        need.push_back(&it->second);
        if (amp == std::string_view::npos) break;
        start = amp + 1;
      }
      conds_.push_back(std::move(need));
    }
    condsOf_ = this;
    condsFor_ = controller_.get();
  }
  if (selectedOf_ == this && selectedAt_ == paramsVersion_) return;
  // The first state whose parameters are set; none set keeps the current state.
  const AnimState* want = nullptr;
  for (size_t i = 0; i < conds_.size() && !want; ++i)
    if (std::all_of(conds_[i].begin(), conds_[i].end(), [](const bool* b) { return *b; }))
      want = &controller_->states[i];
  if (!want && state_.empty()) want = &controller_->states.front();
  // The state already playing is not entered again, so its clip does not restart and a trigger
  // asking for it stays set. After a trigger has chosen a new state and been cleared, a retest
  // with nothing else set keeps that state.
  if (want && want->name != state_) {
    enterState(*want);  // its triggers are used up: the next test may choose again
  } else {
    selectedOf_ = this;
    selectedAt_ = paramsVersion_;
  }
}

void AnimatorWidget::advance(float dt) {
  if (!controller_) return;
  selectState();
  advanceClip(dt);
  // An event may have changed the parameters: leave the state at once, so that setting them
  // back before the next frame plays the clip again rather than holding it at its end.
  selectState();
}

void AnimatorWidget::advanceClip(float dt) {
  // The state and clip playing, looked up again only when the state or the controller changed.
  if (curOf_ != this || curFor_ != controller_.get() || curAt_ != stateVersion_) {
    curState_ = nullptr;
    for (auto& s : controller_->states)
      if (s.name == state_) curState_ = &s;
    curClip_ = curState_ ? controller_->clip(curState_->clip) : nullptr;
    curOf_ = this;
    curFor_ = controller_.get();
    curAt_ = stateVersion_;
  }
  const AnimState* cur = curState_;
  if (!cur) return;
  const AnimClip* clip = curClip_;
  // A clip just entered also fires its events at time 0.
  const float before = fresh_ ? -1.0f : time_;
  fresh_ = false;
  float after = std::max(before, 0.0f) + dt * speed;
  if (clip->loop) {
    // Fires up to the end first, then from the start of the next pass, again with -1 to include
    // time 0. With length 1, time_ 0.9 and a step of 0.3, events after 0.9 up to 1 run, the time
    // wraps to 0.2, and events from 0 to 0.2 follow.
    fireEvents(*clip, before, std::min(after, clip->length));
    if (after >= clip->length) {
      after = std::fmod(after, clip->length);
      fireEvents(*clip, -1, after);
    }
  } else {
    if (time_ >= clip->length && before >= 0) {
      applyTracks(*clip, clip->length);
      return;  // held at its end; its events have run
    }
    // The lower bound matters when speed is negative: the clip then stops at 0.
    after = std::min(std::max(after, 0.0f), clip->length);
    time_ = after;
    applyTracks(*clip, after);
    fireEvents(*clip, before, after);
    return;
  }
  time_ = after;
  applyTracks(*clip, after);
}

}  // namespace engine
