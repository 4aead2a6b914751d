#pragma once
// Scripted input for headless and test runs. One command a line:
//   <seconds> call <Class>.<Operation>   run that operation as its button would
//   <seconds> tap <object-name>          press the button on that object
//   <seconds> key back                   the back key
//   # comment
// Seconds count from the start of the run.
#include <string>
#include <vector>

namespace engine {

class Engine;

struct ScriptLine {
  int lineNo;
  double at;
  enum class Kind { Call, Tap, Back } kind;
  std::string arg;
};

struct Script {
  std::vector<ScriptLine> lines;
  // Parses a script; false with "line N: why" in error.
  bool parse(const std::string& text, std::string& error);
  double endTime() const { return lines.empty() ? 0 : lines.back().at; }
};

// Plays a script against an engine: before each frame, the lines that are due run.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(Script s) : script_(std::move(s)) {}
  // Runs due lines; false with "line N: why" when a line names something that is not there.
  bool runDue(Engine& e, double now, std::string& error);
  bool done() const { return next_ >= script_.lines.size(); }
  const Script& script() const { return script_; }

 private:
  Script script_;
  size_t next_ = 0;
};

}  // namespace engine
