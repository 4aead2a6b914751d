#pragma once
// A session written down as a script that replays it (docs/scripts.md): how it began (seed,
// start screen, system language, the saves it found), then every input at the logic step it was
// applied in — a tap as the object it pressed, or as canvas coordinates where naming the object
// would not press the same thing; a finger's press, moves and release at their points; back
// keys, wheel scrolls, script calls — what the UTC clock said each time it was read, and where
// the session ended.
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "platform/app/script.h"
#include "platform/engine/engine.h"
#include "platform/services/clock.h"

namespace engine {

class Recorder {
 public:
  explicit Recorder(const ScriptSettings& start);
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // Also writes the recording to a file as it grows, so a crash keeps what came before it.
  bool writeTo(const std::string& path);
  // The time of the logic step whose input comes next (the time a script line would run at).
  void stepAt(double seconds) { now_ = seconds; }
  void input(const Engine& e, const Engine::InputSeen& in);
  void call(const std::string& classDotOp);
  void clockRead(const DateTime& t);
  // Writes the end line: the replay stops where the session stopped.
  void finish();
  // The recording so far, ending before the step at that time (the state as it is now).
  std::string textSoFar(double endAt) const;

 private:
  void add(const std::string& command);
  std::string stamp() const;
  std::string text_;
  std::FILE* file_ = nullptr;
  double now_ = 0;
  bool finished_ = false;
};

// Tells a recorder what the clock it wraps says.
class RecordingClock : public Clock {
 public:
  RecordingClock(std::unique_ptr<Clock> inner, Recorder& r) : inner_(std::move(inner)), recorder_(r) {}
  DateTime utcNow() const override {
    const DateTime t = inner_->utcNow();
    recorder_.clockRead(t);
    return t;
  }

 private:
  std::unique_ptr<Clock> inner_;
  Recorder& recorder_;
};

// Gives back a recording's clock readings in order; after the last, it keeps saying the last.
class ReplayClock : public Clock {
 public:
  explicit ReplayClock(const std::vector<int64_t>& ticks) : readings_(ticks.begin(), ticks.end()) {}
  DateTime utcNow() const override {
    if (!readings_.empty()) {
      last_.ticks = readings_.front();
      readings_.pop_front();
    }
    return last_;
  }

 private:
  mutable std::deque<int64_t> readings_;
  mutable DateTime last_{};
};

}  // namespace engine
