#pragma once
// Screen layouts (assets/screens/*.xml), the game's screen editor: objects with their widgets,
// the components that sit on them, which object each reference field binds to and which
// operation each button calls. docs/screens.md describes the format.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/object.h"

namespace engine {

struct AnimController;

struct LayoutComponent {
  Object* object;
  std::string className;
  std::map<std::string, std::string> refs;  // field → object name
  int line;
};

struct LayoutResult {
  std::unique_ptr<Object> root;
  std::vector<LayoutComponent> components;
  std::string error;  // "file:line: what is wrong"
  bool ok() const { return error.empty(); }
};

using ControllerLoader = std::function<std::shared_ptr<const AnimController>(const std::string& name, std::string& error)>;

// Builds the object tree of a layout. Components are listed, not created: the engine binds them
// once the whole tree exists.
LayoutResult parseLayout(const std::string& text, const std::string& file, const ControllerLoader& controllers);

}  // namespace engine
