#pragma once
// The screen as a screen reader hears it: the controls a tap could press (with their localized
// names), the texts, in reading order, and the popup that is open. Built by the engine from the
// object tree (Engine::accessTree); the page mirrors it in its DOM (docs/accessibility.md).
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace engine {

class Engine;
class Object;

struct AccessNode {
  enum class Role { Button, Text, Heading };
  Role role = Role::Text;
  std::string text;          // a control's name, a text's words
  Object* object = nullptr;  // the control, or the object the text is drawn by
  bool announce = false;     // said as soon as it shows (a chat message, a result, a notice)
};

struct AccessTree {
  int screen = -1;
  // A popup is open (a dim layer over the screen): every node is in it, nothing under it is.
  bool dialog = false;
  std::string title;  // the popup's: its first text (also its first node of role Heading)
  std::vector<AccessNode> nodes;  // reading order: rows from the top, left to right
  // The tree as JSON for the page (no object pointers): {"screen", "dialog", "title",
  // "nodes": [{"role": "button", "id", "name"} | {"role": "text"|"heading", "text", "live"}]}.
  std::string json() const;
  // The controls in the order of their ids.
  std::vector<Object*> controls() const;
};

// Follows the tree from one look to the next: a new version whenever it is different, and the
// announce texts that came with it.
class AccessWatch {
 public:
  // Builds the tree now; true (with the version bumped) when it is not what it was.
  bool refresh(const Engine& e);
  uint64_t version() const { return version_; }
  // The tree as JSON with "version" and "news" (the announce texts shown since the last one).
  const std::string& json() const { return json_; }
  const std::vector<std::string>& news() const { return news_; }

 private:
  std::string tree_, json_;
  uint64_t version_ = 0;
  std::multiset<std::string> announced_;
  std::vector<std::string> news_;
};

}  // namespace engine
