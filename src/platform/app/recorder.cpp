#include "platform/app/recorder.h"

#include "platform/app/object_ref.h"
#include "platform/services/devlog.h"

namespace engine {

namespace {
std::string number(double v) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.4f", v);
  return buf;
}
std::string coordinate(float v) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));  // reads back as the same float
  return buf;
}
}  // namespace

Recorder::Recorder(const ScriptSettings& start) {
  text_ =
      "# A recorded session of Little Cell. Replay it with\n"
      "#   littlecell --headless --script THIS_FILE --dump-state\n";
  if (start.seed) text_ += "seed " + std::to_string(*start.seed) + "\n";
  if (start.startScreen) text_ += "start-screen " + std::to_string(*start.startScreen) + "\n";
  if (!start.systemLanguage.empty()) text_ += "system-language " + escapeWord(start.systemLanguage) + "\n";
  for (auto& [key, value] : start.saves) text_ += "save " + escapeWord(key) + " " + escapeWord(value) + "\n";
}

Recorder::~Recorder() {
  if (file_) std::fclose(file_);
}

bool Recorder::writeTo(const std::string& path) {
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) return false;
  std::fputs(text_.c_str(), file_);
  std::fflush(file_);
  return true;
}

std::string Recorder::stamp() const { return number(now_); }

void Recorder::add(const std::string& command) {
  if (finished_) return;
  const std::string line = stamp() + " " + command + "\n";
  text_ += line;
  if (file_) {
    std::fputs(line.c_str(), file_);
    std::fflush(file_);
  }
}

void Recorder::input(const Engine& e, const Engine::InputSeen& in) {
  using Kind = Engine::InputSeen::Kind;
  switch (in.kind) {
    case Kind::Back: add("key back"); return;
    case Kind::Scroll:
      add("scroll " + coordinate(in.x) + " " + coordinate(in.y) + " " + coordinate(in.pixels));
      return;
    case Kind::Press: add("press " + coordinate(in.x) + " " + coordinate(in.y)); return;
    case Kind::Move: add("move " + coordinate(in.x) + " " + coordinate(in.y)); return;
    case Kind::Release: add("release " + coordinate(in.x) + " " + coordinate(in.y)); return;
    case Kind::Tap: break;
  }
  // By name when the name presses the same button in the replay: the first tap of a step (a
  // later one meets a tree the earlier press has changed before the replay looks its name up)
  // on a button that is also the top-most one at its own centre (where a tap by name lands).
  if (in.pressed && in.firstTap) {
    if (e.buttonUnder(in.pressed) == in.pressed) {
      const std::string ref = referenceTo(e, in.pressed);
      if (!ref.empty()) {
        add("tap " + ref);
        return;
      }
    }
  }
  add("touch " + coordinate(in.x) + " " + coordinate(in.y));
}

void Recorder::call(const std::string& classDotOp) { add("call " + classDotOp); }

void Recorder::clockRead(const DateTime& t) { add("clock " + std::to_string(t.ticks)); }

void Recorder::finish() {
  add("end");
  finished_ = true;
}

std::string Recorder::textSoFar(double endAt) const {
  if (finished_) return text_;
  return text_ + number(endAt) + " end\n";
}

}  // namespace engine
