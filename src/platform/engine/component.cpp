/*
 * Maps class names to factories so that layouts can create components by name, and runs a
 * component's named operations, at once through call or later through the engine's schedule.
 */
#include "platform/engine/component.h"

#include <map>

#include "platform/engine/engine.h"

namespace engine {

namespace {
std::map<std::string, ComponentFactory>& factories() {
  // Created on first use, so a static registrar in another file finds it ready.
  static std::map<std::string, ComponentFactory> f;
  return f;
}
}  // namespace

void registerComponent(const std::string& name, ComponentFactory factory) { factories()[name] = std::move(factory); }

std::unique_ptr<Component> createComponent(const std::string& name) {
  auto it = factories().find(name);
  return it == factories().end() ? nullptr : it->second();
}

bool componentExists(const std::string& name) { return factories().count(name) != 0; }

void Component::Invoke(const std::string& op, float seconds) {
  // Until engine_ is set, as during declare, the request is dropped silently.
  if (engine_) engine_->schedule(this, op, seconds);
}

void Component::DontDestroyOnLoad() {
  if (engine_) engine_->markPersistent(this);
}

bool Component::call(const std::string& name) {
  auto it = ops_.find(name);
  if (it == ops_.end()) return false;
  auto fn = it->second;  // the operation may rebuild the table (a copy keeps it alive)
  fn();
  return true;
}

std::vector<std::string> Component::opNames() const {
  std::vector<std::string> out;
  for (auto& [k, _] : ops_) out.push_back(k);
  return out;
}

}  // namespace engine
