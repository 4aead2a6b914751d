#pragma once
// Scripted input for headless and test runs, and the form recordings take (docs/scripts.md).
// One command a line, after an optional time:
//   <seconds> …   at that many seconds from the start of the run
//   +<seconds> …  that long after the line before it ran
//   …             (no time) right after the line before it
// Commands:
//   call <Class>.<Operation>          run that operation as its button would
//   tap <object>                      press the button on that object (NAME, NAME#K, A/B)
//   touch <x> <y>                     a tap at canvas coordinates (0,0 top-left, 720×1280; a
//                                     point off the canvas is an error)
//   scroll <x> <y> <pixels>           the mouse wheel over a canvas point
//   press|move|release <x> <y>        a finger comes down, moves, lifts at a canvas point
//   drag <x1> <y1> <x2> <y2> [<s>]    a finger swipes from one point to the other in s seconds
//                                     (0.25), a move each step, and lifts still moving
//   key back                          the back key
//   until <condition> [within <s>]    wait, step by step, until it holds (fails after s, 60;
//                                     at most a day)
//   on <condition> <tap|touch|key|call …>  from here on, each time the condition comes true
//   dump <file>                       the class-wide fields, as --dump-state prints them
//   clock <ticks>                     what the UTC clock says when read: the n-th clock line
//                                     answers the n-th reading, whenever it comes (recordings)
//   end                               the run ends here
// Conditions: <Class>.<field> <op> <value> (op: == != < <= > >=), shown <object>,
// hidden <object>, screen <op> <number>.
// Settings, before the first command: seed <n>, start-screen <k>, system-language <name>,
// save <key> <value> (a stored value the run starts with; % escapes as in URLs).
// A word that starts with # begins a comment to the end of the line.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/object_ref.h"

namespace engine {

class Engine;

struct ScriptCondition {
  enum class Kind { Field, Shown, Hidden, Screen } kind = Kind::Field;
  enum class Op { Eq, Ne, Lt, Le, Gt, Ge } op = Op::Eq;
  std::string cls, field, value;
  ObjectRef object;
  std::string text;  // as written, for messages
};

struct ScriptLine {
  int lineNo = 0;
  enum class Timing { At, After } timing = Timing::After;
  double at = 0;  // seconds: from the start (At) or from when the line before ran (After)
  enum class Kind { Call, Tap, Touch, Scroll, Press, Move, Release, Drag, Key, Until, On, Dump, Clock, End };
  Kind kind = Kind::Call;
  Kind action = Kind::Call;  // what an On line does
  std::string arg;           // call: Class.Operation; dump: the file; key: its name
  ObjectRef object;          // tap
  float x = 0, y = 0, pixels = 0;
  float x2 = 0, y2 = 0;    // drag: where it ends
  double seconds = 0.25;   // drag: how long it takes
  int64_t ticks = 0;  // clock
  ScriptCondition cond;
  double within = 60;
};

// What a script asks of the run before it starts (a recording names how its session began).
struct ScriptSettings {
  std::optional<uint64_t> seed;
  std::optional<int> startScreen;
  std::string systemLanguage;
  std::map<std::string, std::string> saves;
  std::vector<int64_t> clockReadings;  // the clock lines, in order
};

struct Script {
  std::vector<ScriptLine> lines;
  ScriptSettings settings;
  // Parses a script; false with "line N: why" in error.
  bool parse(const std::string& text, std::string& error);
};

// The text a value takes in a `save` line and back: bytes that would end the word (spaces,
// controls) or start a comment (#), and %, as %XX.
std::string escapeWord(const std::string& v);
bool unescapeWord(const std::string& v, std::string& out);

// Plays a script against an engine: before each logic step, the rules and the lines that are due.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(Script s);
  // Runs what is due before the next step; false with "line N: why" when a line names
  // something that is not there, or a wait ran out.
  bool runDue(Engine& e, std::string& error);
  bool done() const { return next_ >= script_.lines.size() && !drag_; }
  // When the run stops before the script is done (a frame limit, the window closed): what was
  // left, "line N: …", naming a wait that was still going on and what its condition saw; empty
  // when the script had run (or an `end` line ended it).
  std::string cutShort(const Engine& e) const;
  // Whether the script was waiting in an `until` when it stopped.
  bool waiting() const { return waitingSince_.has_value() && !done() && !ended_; }
  // An `end` line ran: the run stops before its next step.
  bool ended() const { return ended_; }
  const Script& script() const { return script_; }
  // Where `call` lines are reported (a recording of a scripted run).
  std::function<void(const std::string& classDotOp)> onCall;

 private:
  bool act(Engine& e, const ScriptLine& l, ScriptLine::Kind kind, std::string& error);
  // The drag under way: the finger moves a step at a time; the lines after it wait for its lift.
  bool dragOn(Engine& e, double now);
  struct Drag {
    float x1, y1, x2, y2;
    double start, seconds;
  };
  std::optional<Drag> drag_;
  struct Rule {
    size_t line;  // the On line
    bool held;    // its condition held at the last look
  };
  Script script_;
  size_t next_ = 0;
  double base_ = 0;  // when the last line ran
  std::optional<double> waitingSince_;
  std::vector<Rule> rules_;
  bool ended_ = false;
};

// Whether a condition holds in the running game; false with the reason in error when it cannot
// be told (a field that is not a number compared as one).
bool holds(const Engine& e, const ScriptCondition& c, bool& result, std::string& error);
// A condition as an `until` line writes it ("screen == 6", "shown EvtMsgPan"); false with why.
bool parseCondition(const std::string& text, ScriptCondition& c, std::string& error);
// What a condition looks at, as it is now ("GM.data_Day is 49", "EvtMsgPan is hidden"): the
// end of a wait's failure.
std::string whatItIs(const Engine& e, const ScriptCondition& c);
// Whether a canvas point (0,0 top-left) is on the 720×1280 canvas.
bool onCanvas(double x, double y);

}  // namespace engine
