#include "platform/app/script.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "platform/engine/engine.h"
#include "platform/services/devlog.h"

namespace engine {

namespace {
// The operations a component class offers, learnt from a fresh instance's declarations.
class OpLister : public Declarer {
 public:
  explicit OpLister(Component* c) : Declarer(c) {}
  std::vector<std::string> ops;

 protected:
  Object* resolve(const char*, bool) override { return nullptr; }
  void wrongKind(const char*, Object*) override {}
  void addOp(const char* name, std::function<void()>) override { ops.emplace_back(name); }
};
}  // namespace

bool Script::parse(const std::string& text, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int no = 0;
  double last = 0;
  while (std::getline(in, line)) {
    ++no;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream ls(line);
    std::string at, verb, arg, extra;
    ls >> at >> verb >> arg >> extra;
    auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(no) + ": " + why;
      return false;
    };
    char* end = nullptr;
    const double t = std::strtod(at.c_str(), &end);
    if (at.empty() || *end != '\0' || t < 0) return fail("expected a time in seconds, got \"" + at + "\"");
    if (!extra.empty()) return fail("unexpected text after the command: \"" + extra + "\"");
    ScriptLine sl{no, t, ScriptLine::Kind::Call, arg};
    if (verb == "call") {
      const auto dot = arg.find('.');
      if (dot == std::string::npos || dot == 0 || dot + 1 == arg.size())
        return fail("call needs <Class>.<Operation>, got \"" + arg + "\"");
      const std::string cls = arg.substr(0, dot), op = arg.substr(dot + 1);
      auto probe = createComponent(cls);
      if (!probe) return fail("unknown class " + cls);
      OpLister lister(probe.get());
      probe->declare(lister);
      if (std::find(lister.ops.begin(), lister.ops.end(), op) == lister.ops.end())
        return fail("class " + cls + " has no operation " + op);
    } else if (verb == "tap") {
      if (arg.empty()) return fail("tap needs an object name");
      sl.kind = ScriptLine::Kind::Tap;
    } else if (verb == "key") {
      if (arg != "back") return fail("the only key is back, got \"" + arg + "\"");
      sl.kind = ScriptLine::Kind::Back;
    } else {
      return fail("unknown command \"" + verb + "\" (call, tap or key)");
    }
    if (t < last) return fail("times must not go back");
    last = t;
    lines.push_back(std::move(sl));
  }
  return true;
}

bool ScriptPlayer::runDue(Engine& e, double now, std::string& error) {
  while (next_ < script_.lines.size() && script_.lines[next_].at <= now + 1e-9) {
    const ScriptLine& l = script_.lines[next_++];
    switch (l.kind) {
      case ScriptLine::Kind::Call: {
        std::string why;
        if (!e.callOperation(l.arg, &why)) {
          error = "line " + std::to_string(l.lineNo) + ": " + why;
          return false;
        }
        break;
      }
      case ScriptLine::Kind::Tap: {
        Object* o = e.find(l.arg);
        if (!o) {
          error = "line " + std::to_string(l.lineNo) + ": no object named " + l.arg;
          return false;
        }
        if (!o->activeInHierarchy()) devLog("script line " + std::to_string(l.lineNo) + ": " + l.arg + " is hidden; the tap does nothing");
        else e.queueTapObject(o);
        break;
      }
      case ScriptLine::Kind::Back: e.queueBack(); break;
    }
  }
  return true;
}

}  // namespace engine
