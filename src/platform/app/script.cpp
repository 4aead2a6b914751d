/*
 * Turns a script's text into settings and timed lines, then plays those lines against a running
 * engine. Script::parse checks names, numbers and conditions as it reads, so many mistakes stop a
 * script before it starts. ScriptPlayer::runDue is meant to be called once per logic step: it
 * looks at the standing rules, then moves an unfinished drag along, then runs due lines in order
 * until one has to wait. What a line does goes through act, which mostly queues input for the
 * engine. The player's place lives in next_, base_, waitingSince_, drag_ and rules_, which carry
 * over from one call to the next.
 */
#include "platform/app/script.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/engine/class_fields.h"
#include "platform/engine/engine.h"
#include "platform/render/renderer.h"
#include "platform/services/devlog.h"

namespace engine {

namespace {
// The operations a component class offers, learnt from a fresh instance's declarations.
class OpLister : public Declarer {
 public:
  explicit OpLister(Component* c) : Declarer(c) {}
  std::vector<std::string> ops;

 protected:
  // The instance being asked stands alone, without a scene, so references resolve to nothing and
  // complaints about kinds are dropped. Only the names handed to addOp are kept, not the
  // functions.
  Object* resolve(const char*, bool) override { return nullptr; }
  void wrongKind(const char*, Object*) override {}
  void addOp(const char* name, std::function<void()>) override { ops.emplace_back(name); }
};

// A line's time is due within this much of a step: printed times (a recording's) round to
// a tenth of a millisecond, and a logic step is 16.7 ms, so no time can fall between two steps.
constexpr double kDueSlack = 1e-4;

// The whole word has to be a finite number: "12x", an empty word, "inf" and "nan" are refused, as
// is a value that overflows a double. errno is cleared first because strtod sets it on a range
// error but does not reset it on success. On failure v may still have been written, so callers
// must look at the result.
bool toNumber(const std::string& s, double& v) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  v = std::strtod(s.c_str(), &end);
  return *end == '\0' && errno == 0 && std::isfinite(v);
}

// Base 10 only, so "010" is ten and "0x10" is refused. A value beyond the range of long long sets
// errno and fails rather than being clamped.
bool toWhole(const std::string& s, long long& v) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  v = std::strtoll(s.c_str(), &end, 10);
  return *end == '\0' && errno == 0;
}

// The word must match an operator exactly, so the order of the table does not matter. op is left
// untouched when nothing matches.
bool parseOp(const std::string& s, ScriptCondition::Op& op) {
  using Op = ScriptCondition::Op;
  static const std::pair<const char*, Op> ops[] = {{"==", Op::Eq}, {"!=", Op::Ne}, {"<", Op::Lt},
                                                   {"<=", Op::Le}, {">", Op::Gt},  {">=", Op::Ge}};
  for (auto& [text, o] : ops)
    if (s == text) return op = o, true;
  return false;
}

bool compare(double a, double b, ScriptCondition::Op op) {
  using Op = ScriptCondition::Op;
  switch (op) {
    case Op::Eq: return a == b;
    case Op::Ne: return a != b;
    case Op::Lt: return a < b;
    case Op::Le: return a <= b;
    case Op::Gt: return a > b;
    case Op::Ge: return a >= b;
  }
  return false;
}

// Looks at the first character only, to tell a time from a command. Script::parse then checks the
// full number, so "5x" is reported as a bad time and "-1" as an unknown command.
bool isTime(const std::string& w) {
  return !w.empty() && (w[0] == '+' || w[0] == '.' || (w[0] >= '0' && w[0] <= '9'));
}

// The longest wait an `until` may ask for: a day of game time. Anything longer is a mistake (a
// run that would never end), not a wait.
constexpr double kLongestWait = 24 * 60 * 60;

// One line's words and where the parser stands in them.
struct Words {
  std::vector<std::string> w;
  size_t at = 0;
  bool more() const { return at < w.size(); }
  // Past the last word this gives an empty string and leaves `at` where it is. The parsers rely on
  // that: a missing word fails the same checks as a wrong one.
  std::string next() { return more() ? w[at++] : std::string(); }
};

// Reads the parts of a command from the shared Words, moving `at` past what it takes. Each reader
// returns false with the reason in `why`, so that readers can be chained with && and the first
// failure is the one reported. The line number is added by Script::parse.
struct LineParser {
  Words& words;
  std::string& why;

  // Returns false so that a check can be written as `ok || fail(...)` inside a chain.
  bool fail(const std::string& reason) {
    why = reason;
    return false;
  }
  bool end() {
    if (words.more()) return fail("unexpected text after the command: \"" + words.w[words.at] + "\"");
    return true;
  }
  bool number(const char* what, double& v) {
    const std::string s = words.next();
    if (!toNumber(s, v)) return fail(std::string(what) + " needs a number, got \"" + s + "\"");
    return true;
  }
  bool object(ObjectRef& r) {
    std::string err;
    if (!r.parse(words.next(), err)) return fail(err);
    return true;
  }
  bool call(std::string& arg) {
    // The full "Class.Operation" stays in arg, since callOperation takes it in that form; the two
    // halves serve only for the checks here.
    arg = words.next();
    const auto dot = arg.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == arg.size())
      return fail("call needs <Class>.<Operation>, got \"" + arg + "\"");
    const std::string cls = arg.substr(0, dot), op = arg.substr(dot + 1);
    // Creates a throwaway instance and lets it declare itself, so that a misspelt operation fails
    // when the script is loaded and not minutes into a run.
    auto probe = createComponent(cls);
    if (!probe) return fail("unknown class " + cls);
    OpLister lister(probe.get());
    probe->declare(lister);
    if (std::find(lister.ops.begin(), lister.ops.end(), op) == lister.ops.end())
      return fail("class " + cls + " has no operation " + op);
    return true;
  }
  bool condition(ScriptCondition& c) {
    // Remembers where the condition begins, so that its words can be joined again below for
    // messages.
    const size_t from = words.at;
    const std::string first = words.next();
    if (first == "shown" || first == "hidden") {
      c.kind = first == "shown" ? ScriptCondition::Kind::Shown : ScriptCondition::Kind::Hidden;
      if (!object(c.object)) return false;
    } else if (first == "screen") {
      c.kind = ScriptCondition::Kind::Screen;
      if (!parseOp(words.next(), c.op)) return fail("screen needs == != < <= > or >= and a screen number");
      long long k = 0;
      if (!toWhole(words.next(), k)) return fail("screen needs a screen number");
      // Stored as text like a field's value. As it comes from a parsed whole number, holds() can
      // turn it back into a number without a check.
      c.value = std::to_string(k);
    } else {
      const auto dot = first.find('.');
      if (first.empty() || dot == std::string::npos || dot == 0 || dot + 1 == first.size())
        return fail("expected a condition (Class.field == value, shown NAME, hidden NAME, screen == K), got \"" +
                    first + "\"");
      c.kind = ScriptCondition::Kind::Field;
      // The first dot splits the name; further dots stay in the field's part.
      c.cls = first.substr(0, dot);
      c.field = first.substr(dot + 1);
      if (!ClassFields::instance().has(c.cls)) return fail("unknown class " + c.cls);
      if (!ClassFields::instance().value(c.cls, c.field)) return fail("class " + c.cls + " has no field " + c.field);
      const std::string op = words.next();
      if (!parseOp(op, c.op)) return fail("expected == != < <= > or >= after " + first + ", got \"" + op + "\"");
      if (!words.more()) return fail(first + " " + op + " needs a value");
      c.value = words.next();
      // Words are split at white space, so an empty value cannot be written directly; a pair of
      // quotes stands for it. `Class.field == ""` therefore compares with the empty string.
      if (c.value == "\"\"") c.value.clear();
    }
    // Covers just the words the condition took: for "until shown Door within 5" the text is "shown
    // Door". It is appended to, so the condition passed in must be a fresh one.
    for (size_t i = from; i < words.at; ++i) c.text += (i > from ? " " : "") + words.w[i];
    return true;
  }
  // tap, touch, key or call: what a line or a rule does.
  bool action(const std::string& verb, ScriptLine& l, ScriptLine::Kind& kind) {
    using K = ScriptLine::Kind;
    if (verb == "call") {
      kind = K::Call;
      return call(l.arg);
    }
    if (verb == "tap") {
      kind = K::Tap;
      if (!words.more()) return fail("tap needs an object name");
      return object(l.object);
    }
    if (verb == "touch") {
      kind = K::Touch;
      double x = 0, y = 0;
      // Both numbers have been taken once this line is passed, which is what lets the message
      // below reach back to the last two words.
      if (!number("touch", x) || !number("touch", y)) return false;
      // A point off the canvas presses nothing: a script that names one has a mistake in it.
      if (!onCanvas(x, y)) return fail("touch " + words.w[words.at - 2] + " " + words.w[words.at - 1] + " is off the canvas (0 to " +
                                       std::to_string(kCanvasWidth) + ", 0 to " + std::to_string(kCanvasHeight) + ")");
      l.x = static_cast<float>(x), l.y = static_cast<float>(y);
      return true;
    }
    if (verb == "key") {
      kind = K::Key;
      l.arg = words.next();
      // Only checks the name; act looks it up again when the line runs.
      Engine::Key k;
      if (!Engine::keyNamed(l.arg, k))
        return fail("the keys are up, down, left, right, tab, shift-tab, enter and back, got \"" + l.arg + "\"");
      return true;
    }
    return fail("unknown command \"" + verb + "\"");
  }
};

std::string offCanvas(const char* verb, double x, double y) {
  char at[64];
  std::snprintf(at, sizeof at, "%g %g", x, y);
  return std::string(verb) + " " + at + " is off the canvas (0 to " + std::to_string(kCanvasWidth) + ", 0 to " +
         std::to_string(kCanvasHeight) + "): a finger comes down on it";
}

// Expects a verb that isSetting accepts, as the last branch takes whatever is left to be a save.
// For a save, key and value are unescaped, so either may hold spaces. A missing value reads as an
// empty one, which is also how escapeWord writes an empty string.
bool applySetting(const std::string& verb, Words& words, ScriptSettings& s, std::string& why) {
  const std::string v = words.next();
  long long n = 0;
  if (verb == "seed") {
    if (!toWhole(v, n) || n < 0) return why = "seed needs a whole number", false;
    s.seed = static_cast<uint64_t>(n);
  } else if (verb == "start-screen") {
    if (!toWhole(v, n) || n < 0 || n > 6) return why = "start-screen needs a screen number from 0 to 6", false;
    s.startScreen = static_cast<int>(n);
  } else if (verb == "system-language") {
    if (v.empty()) return why = "system-language needs a name", false;
    s.systemLanguage = v;
  } else {  // save
    std::string key, value;
    if (!unescapeWord(v, key) || key.empty() || !unescapeWord(words.next(), value))
      return why = "save needs a key and a value", false;
    s.saves[key] = value;
  }
  if (words.more()) return why = "unexpected text after the setting: \"" + words.w[words.at] + "\"", false;
  return true;
}

bool isSetting(const std::string& w) {
  return w == "seed" || w == "start-screen" || w == "system-language" || w == "save";
}

}  // namespace

// Parses a condition outside a script, by the same rules: a word starting with # ends it, and
// nothing may follow the condition. The error carries no line number.
bool parseCondition(const std::string& text, ScriptCondition& c, std::string& error) {
  Words words;
  std::istringstream ls(text);
  for (std::string w; ls >> w && w[0] != '#';) words.w.push_back(w);
  LineParser p{words, error};
  return p.condition(c) && p.end();
}

// Makes a value fit into one script word: control characters, the space, % and # become % and two
// hex digits, so "a b" is written "a%20b" and "50%" is "50%25". Bytes above 0x7f pass through,
// which keeps UTF-8 text readable.
std::string escapeWord(const std::string& v) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // Must be unsigned: as a signed char, a UTF-8 byte would be negative, count as a control
  // character and give a negative index into hex.
  for (unsigned char c : v) {
    if (c <= ' ' || c == '%' || c == '#' || c == 0x7f) {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// The reverse of escapeWord, taking small hex digits too. It fails on a % without two hex digits
// after it, and out then holds only the part before that.
bool unescapeWord(const std::string& v, std::string& out) {
  out.clear();
  auto digit = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  for (size_t i = 0; i < v.size(); ++i) {
    if (v[i] != '%') {
      out += v[i];
      continue;
    }
    // Both digits must lie inside the word: with "%4" i + 2 is 2, equal to the size, and it fails;
    // "%41" has size 3 and gives "A".
    if (i + 2 >= v.size()) return false;
    const int hi = digit(v[i + 1]), lo = digit(v[i + 2]);
    if (hi < 0 || lo < 0) return false;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return true;
}

// Starts from nothing on each call and stops at the first mistake, with its line number in error.
// The lines read before the mistake stay in `lines`, so a script that failed to parse must not be
// played.
bool Script::parse(const std::string& text, std::string& error) {
  using K = ScriptLine::Kind;
  lines.clear();
  settings = {};
  // An editor's byte-order mark is not part of the first line.
  const bool bom = text.rfind("\xEF\xBB\xBF", 0) == 0;
  std::istringstream in(bom ? text.substr(3) : text);
  std::string line;
  int no = 0;
  double lastAt = 0;
  while (std::getline(in, line)) {
    ++no;
    // Text with Windows line ends leaves a \r here. On an otherwise blank line it would hide the
    // blankness from the next check, and the line would fail as an unknown command.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    Words words;
    {
      std::istringstream ls(line);
      for (std::string w; ls >> w && w[0] != '#';) words.w.push_back(w);  // # to the end: a comment
    }
    std::string why;
    auto fail = [&](const std::string& reason) {
      error = "line " + std::to_string(no) + ": " + reason;
      return false;
    };
    ScriptLine sl;
    sl.lineNo = no;
    std::string verb = words.next();
    if (isSetting(verb)) {
      // A plain test for "no command yet": `lines` gets its first entry only when a command has
      // been parsed in full.
      if (!lines.empty()) return fail(verb + " is a setting: settings come before the first command");
      if (!applySetting(verb, words, settings, why)) return fail(why);
      continue;
    }
    if (isTime(verb)) {
      const bool relative = verb[0] == '+';
      double t = 0;
      // The sign is cut off first, so "+" alone is an empty number and "+-1" a negative one; both
      // are refused.
      if (!toNumber(relative ? verb.substr(1) : verb, t) || t < 0)
        return fail("expected a time in seconds, got \"" + verb + "\"");
      sl.timing = relative ? ScriptLine::Timing::After : ScriptLine::Timing::At;
      sl.at = t;
      if (!relative) {
        // Compares absolute times with each other only. After "5 ...", "+10 ..." a line at 6 is
        // accepted; it is already due when its turn comes and runs at once.
        if (t < lastAt) return fail("times must not go back");
        lastAt = t;
      }
      verb = words.next();
      if (verb.empty()) return fail("a time needs a command after it");
    }
    LineParser p{words, why};
    bool ok = true;
    if (verb == "until") {
      sl.kind = K::Until;
      ok = p.condition(sl.cond);
      if (ok && words.more()) {
        // condition() stops after the value or name it needs, so whatever is left on the line can
        // only be the limit.
        if (words.next() != "within") ok = p.fail("expected \"within <seconds>\" after the condition");
        else
          ok = p.number("within", sl.within) && (sl.within > 0 || p.fail("within needs a positive number")) &&
               (sl.within <= kLongestWait || p.fail("within takes at most " + std::to_string(static_cast<int>(kLongestWait)) +
                                                   " seconds (a day of game time)"));
      }
      ok = ok && p.end();
    } else if (verb == "on") {
      sl.kind = K::On;
      // The rule's command goes into sl.action while sl.kind stays On. Its arguments use the same
      // fields as a plain command's, which is why act can run both.
      ok = p.condition(sl.cond) && p.action(words.next(), sl, sl.action) && p.end();
    } else if (verb == "scroll") {
      sl.kind = K::Scroll;
      double x = 0, y = 0, px = 0;
      ok = p.number("scroll", x) && p.number("scroll", y) && p.number("scroll", px) && p.end();
      // Set even when a number was bad; the line is then dropped at the check of ok below.
      sl.x = static_cast<float>(x), sl.y = static_cast<float>(y), sl.pixels = static_cast<float>(px);
    } else if (verb == "press" || verb == "move" || verb == "release") {
      sl.kind = verb == "press" ? K::Press : verb == "move" ? K::Move : K::Release;
      double x = 0, y = 0;
      ok = p.number(verb.c_str(), x) && p.number(verb.c_str(), y) && p.end();
      // A finger comes down on the canvas; it may stray off it before it lifts.
      if (ok && sl.kind == K::Press && !onCanvas(x, y)) ok = p.fail(offCanvas("press", x, y));
      sl.x = static_cast<float>(x), sl.y = static_cast<float>(y);
    } else if (verb == "drag") {
      sl.kind = K::Drag;
      double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      ok = p.number("drag", x1) && p.number("drag", y1) && p.number("drag", x2) && p.number("drag", y2);
      // Only the start is held to the canvas; the finger may end up outside it.
      if (ok && !onCanvas(x1, y1)) ok = p.fail(offCanvas("drag", x1, y1));
      if (ok && words.more())
        ok = p.number("drag", sl.seconds) && (sl.seconds >= 0 || p.fail("drag needs a time of 0 s or more"));
      ok = ok && p.end();
      sl.x = static_cast<float>(x1), sl.y = static_cast<float>(y1);
      sl.x2 = static_cast<float>(x2), sl.y2 = static_cast<float>(y2);
    } else if (verb == "dump") {
      sl.kind = K::Dump;
      sl.arg = words.next();
      ok = (!sl.arg.empty() || p.fail("dump needs a file")) && p.end();
    } else if (verb == "clock") {
      sl.kind = K::Clock;
      long long t = 0;
      ok = (toWhole(words.next(), t) || p.fail("clock needs the time in ticks")) && p.end();
      sl.ticks = t;
      // Kept in the settings as well as in the line, in script order, so that all readings are
      // known before the run starts. Playing the line itself does nothing.
      settings.clockReadings.push_back(t);
    } else if (verb == "end") {
      sl.kind = K::End;
      ok = p.end();
    } else if (verb == "call" || verb == "tap" || verb == "touch" || verb == "key") {
      ok = p.action(verb, sl, sl.kind) && p.end();
    } else if (sl.timing == ScriptLine::Timing::After && sl.at == 0 && words.at == 1) {
      // words.at is still 1 when the line had no time in front, so its first word may have been
      // meant as one. After a time it is 2, and the word can only be a wrong command.
      return fail("expected a time in seconds or a command, got \"" + verb + "\"");
    } else {
      return fail("unknown command \"" + verb + "\"");
    }
    if (!ok) return fail(why);
    lines.push_back(std::move(sl));
  }
  return true;
}

// The edges count as on the canvas.
bool onCanvas(double x, double y) { return x >= 0 && x <= kCanvasWidth && y >= 0 && y <= kCanvasHeight; }

// Words what a condition sees right now, for the message of a wait that failed. Unlike holds() it
// tells an object that is missing from one that is hidden.
std::string whatItIs(const Engine& e, const ScriptCondition& c) {
  using Kind = ScriptCondition::Kind;
  switch (c.kind) {
    case Kind::Shown:
    case Kind::Hidden: {
      const Object* o = c.object.resolve(e);
      if (!o || o->destroyed()) return c.object.text() + " is not there";
      return c.object.text() + (o->activeInHierarchy() ? " is shown" : " is hidden");
    }
    case Kind::Screen: return "the screen is " + std::to_string(e.currentScreen());
    case Kind::Field: break;
  }
  const auto v = ClassFields::instance().value(c.cls, c.field);
  if (!v) return "class " + c.cls + " has no field " + c.field;
  return c.cls + "." + c.field + " is " + (v->empty() ? std::string("\"\"") : *v);
}

// Puts the answer in result; the return value says only whether the question could be asked. False
// means an error, for instance < on a field that is not a number.
bool holds(const Engine& e, const ScriptCondition& c, bool& result, std::string& error) {
  using Kind = ScriptCondition::Kind;
  switch (c.kind) {
    case Kind::Shown:
    case Kind::Hidden: {
      const Object* o = c.object.resolve(e);
      // An object that is missing or destroyed is not shown, so `hidden NAME` holds for it.
      const bool shown = o && !o->destroyed() && o->activeInHierarchy();
      result = c.kind == Kind::Shown ? shown : !shown;
      return true;
    }
    case Kind::Screen: result = compare(e.currentScreen(), std::stod(c.value), c.op); return true;
    case Kind::Field: break;
  }
  const auto v = ClassFields::instance().value(c.cls, c.field);
  if (!v) return error = "class " + c.cls + " has no field " + c.field, false;
  double a = 0, b = 0;
  // When both sides read as numbers they are compared as numbers, so a field of "1.0" equals a
  // script's 1. Otherwise the texts are compared, and then only == and != make sense.
  if (toNumber(*v, a) && toNumber(c.value, b)) {
    result = compare(a, b, c.op);
    return true;
  }
  if (c.op != ScriptCondition::Op::Eq && c.op != ScriptCondition::Op::Ne)
    return error = c.cls + "." + c.field + " is \"" + *v + "\", not a number to compare", false;
  // The texts being equal must match the operator asking for equality: for != with different texts
  // it is false == false, which holds.
  result = (*v == c.value) == (c.op == ScriptCondition::Op::Eq);
  return true;
}

ScriptPlayer::ScriptPlayer(Script s) : script_(std::move(s)) {}

// Does one command. The kind is passed separately because a rule's line is of kind On and its
// command is in l.action. Calls and dumps happen at once; taps, keys, scrolls and pointer moves
// are queued on the engine.
bool ScriptPlayer::act(Engine& e, const ScriptLine& l, ScriptLine::Kind kind, std::string& error) {
  using K = ScriptLine::Kind;
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(l.lineNo) + ": " + why;
    return false;
  };
  switch (kind) {
    case K::Call: {
      std::string why;
      if (!e.callOperation(l.arg, &why)) return fail(why);
      // Told only of calls that succeeded.
      if (onCall) onCall(l.arg);
      return true;
    }
    case K::Tap: {
      // Looked up at the moment of the tap, as objects come and go during a run. A missing object
      // fails the script, while a hidden one is only logged.
      Object* o = l.object.resolve(e);
      if (!o) {
        const bool counted = l.object.steps.back().shownIndex != 0;
        return fail(std::string(counted ? "no shown object " : "no object named ") + l.object.text());
      }
      if (!o->activeInHierarchy())
        devLog("script line " + std::to_string(l.lineNo) + ": " + l.object.text() + " is hidden; the tap does nothing");
      else
        e.queueTapObject(o);
      return true;
    }
    case K::Touch: e.queueTap(l.x, l.y); return true;
    case K::Scroll: e.queueScroll(l.x, l.y, l.pixels); return true;
    case K::Press: e.queuePointer(Engine::Pointer::Down, l.x, l.y); return true;
    case K::Move: e.queuePointer(Engine::Pointer::Move, l.x, l.y); return true;
    case K::Release: e.queuePointer(Engine::Pointer::Up, l.x, l.y); return true;
    case K::Drag:
      e.queuePointer(Engine::Pointer::Down, l.x, l.y);
      // Only the finger's landing is queued here; dragOn does the moves and the lift, starting
      // from this time.
      drag_ = Drag{l.x, l.y, l.x2, l.y2, e.time(), l.seconds};
      return true;
    case K::Key: {
      Engine::Key k = Engine::Key::Back;
      // The result can be ignored, since the parser accepted only names that keyNamed knows.
      Engine::keyNamed(l.arg, k);
      e.queueKey(k);
      return true;
    }
    case K::Dump: {
      std::ofstream out(l.arg, std::ios::binary);
      for (auto& f : ClassFields::instance().dump()) out << f << '\n';
      // A file that could not be opened leaves the stream failed as well, so this one test covers
      // both opening and writing.
      if (!out.flush()) return fail("cannot write " + l.arg);
      return true;
    }
    case K::Clock:  // read by the run's clock, in order, whenever the game reads it
    // runDue deals with waits, rules and the end itself and does not pass them here.
    case K::Until:
    case K::On:
    case K::End: return true;
  }
  return true;
}

// Empty when the script had finished. Otherwise it names the line the player stood at, and for a
// wait under way also what its condition saw last.
std::string ScriptPlayer::cutShort(const Engine& e) const {
  if (ended_ || done()) return {};
  const ScriptLine& l = script_.lines[next_];
  if (l.kind == ScriptLine::Kind::Until && waitingSince_)
    return "line " + std::to_string(l.lineNo) + ": until " + l.cond.text + " was still waiting when the run ended (" +
           whatItIs(e, l.cond) + ")";
  return "line " + std::to_string(l.lineNo) + " and those after it did not run: the run ended first";
}

// False means the script failed, with the reason in error; true also covers a script that is
// merely waiting.
bool ScriptPlayer::runDue(Engine& e, std::string& error) {
  using K = ScriptLine::Kind;
  const double now = e.time();
  // The standing rules: each acts once every time its condition comes true.
  bool ruleActed = false;
  for (Rule& r : rules_) {
    const ScriptLine& l = script_.lines[r.line];
    bool h = false;
    std::string why;
    if (!holds(e, l.cond, h, why)) return error = "line " + std::to_string(l.lineNo) + ": " + why, false;
    // Acts on the change from not holding to holding. A condition seen as false, true, true,
    // false, true acts twice, at the first and the last true.
    if (h && !r.held) {
      if (!act(e, l, l.action, error)) return false;
      ruleActed = true;
    }
    r.held = h;
  }
  // An unfinished drag holds back the lines but not the rules above. Once the finger lifts, lines
  // that are due run in this same step.
  if (drag_ && !dragOn(e, now)) return true;
  while (!ended_ && next_ < script_.lines.size()) {
    const ScriptLine& l = script_.lines[next_];
    // A relative time counts from the step in which the line before it ran or its wait or drag
    // finished: after an until that held at 7.2 s, "+0.5" is due at 7.7 s.
    const double due = l.timing == ScriptLine::Timing::At ? l.at : base_ + l.at;
    // The slack lets a rounded time hit its step: a line printed as 0.0167 runs in the step at
    // 0.016667 s instead of one step late.
    if (due > now + kDueSlack) break;
    if (l.kind == K::Until) {
      // A wait first looks at the next step, so that it sees what the lines before it did (a
      // tap is handled in the step that follows it); likewise after a rule acted.
      if (!waitingSince_ || ruleActed) {
        // Set once per wait, so a rule that acts meanwhile puts off the look at the condition but
        // does not extend the limit.
        if (!waitingSince_) waitingSince_ = now;
        break;
      }
      bool h = false;
      std::string why;
      if (!holds(e, l.cond, h, why)) return error = "line " + std::to_string(l.lineNo) + ": " + why, false;
      if (!h) {
        // Reached only if the condition does not hold, so one that comes true exactly at the limit
        // still passes.
        if (now - *waitingSince_ >= l.within - kDueSlack) {
          char secs[32];
          std::snprintf(secs, sizeof secs, "%g", l.within);
          error = "line " + std::to_string(l.lineNo) + ": until " + l.cond.text + " did not hold within " + secs + " s (" +
                  whatItIs(e, l.cond) + ")";
          return false;
        }
        break;
      }
      // The next until must start its own wait and its own limit.
      waitingSince_.reset();
    } else if (l.kind == K::On) {
      // Refers to the line by index; from the next call on, the loop at the top looks after the
      // rule.
      rules_.push_back({next_, false});
      // A rule whose condition already holds acts at once.
      bool h = false;
      std::string why;
      if (!holds(e, l.cond, h, why)) return error = "line " + std::to_string(l.lineNo) + ": " + why, false;
      if (h) {
        if (!act(e, l, l.action, error)) return false;
        ruleActed = true;
      }
      // Marks the condition as already seen, so that the rule does not act again in the next step
      // while it still holds.
      rules_.back().held = h;
    } else if (l.kind == K::End) {
      ended_ = true;
    } else if (!act(e, l, l.kind, error)) {
      return false;
    }
    // Taken from the step's time and not from `due`, so delays are measured from when things
    // really happened.
    base_ = now;
    ++next_;
    if (drag_ && !dragOn(e, now)) break;  // a drag that takes time: the next lines wait for it
  }
  return true;
}

// Moves the finger to where it should be at `now` and returns true once it has lifted. A drag from
// x 100 to 300 over 1 s is at 200 after half a second. With a time of 0 the press, the move and
// the lift are all queued in one step.
bool ScriptPlayer::dragOn(Engine& e, double now) {
  // A straight line at an even speed, one move a step; the lift comes at the step the finger
  // reaches the end, moving still (a swipe, not a hold).
  const Drag& d = *drag_;
  const double f = d.seconds > 0 ? std::min(1.0, (now - d.start) / d.seconds) : 1.0;
  // The slack is turned into a share of the drag's length; the lower bound of a millisecond avoids
  // dividing by zero. The last position is the exact end point, free of rounding.
  const bool last = f >= 1.0 - kDueSlack / std::max(d.seconds, 1e-3);
  const float x = last ? d.x2 : d.x1 + static_cast<float>((d.x2 - d.x1) * f);
  const float y = last ? d.y2 : d.y1 + static_cast<float>((d.y2 - d.y1) * f);
  // In the step of the press the finger is still at its start, so no move is queued unless the
  // drag ends there too.
  if (now > d.start || last) e.queuePointer(Engine::Pointer::Move, x, y);
  if (!last) return false;
  e.queuePointer(Engine::Pointer::Up, x, y);
  drag_.reset();
  // Lines after a drag count their delay from the lift, not from the press.
  base_ = now;
  return true;
}

}  // namespace engine
