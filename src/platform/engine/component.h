#pragma once
// Components: the game's behaviour, attached to objects. Lifecycle as the frame loop runs it:
// awake (created) → onEnable → start (before its first step) → update (once a frame while its
// object is shown) → onDisable → onDestroy. Each component class declares, in one place, the
// references it needs (bound from the screen layout by field name) and the operations it offers
// by name (for buttons, delayed calls, animation events and scripts).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/object.h"

namespace engine {

class Component;

// A request flag: true once when it was raised (however often), and cleared as it is taken.
// Owners test their flags with it in their per-frame step: `if (TakeRequest(restChk)) RestAction();`
inline bool TakeRequest(bool& flag) {
  if (!flag) return false;
  flag = false;
  return true;
}

class Declarer {
 public:
  virtual ~Declarer() = default;

  // A reference field: an object, a widget on an object, or a component on an object.
  template <class T>
  void ref(const char* field, T*& slot, bool required = true) {
    Object* target = resolve(field, required);
    if constexpr (std::is_same_v<T, Object>) {
      slot = target;
    } else {
      slot = nullptr;
      if (!target) return;
      if constexpr (std::is_base_of_v<Component, T>)
        slot = target->getComponent<T>();
      else
        slot = target->get<T>();
      if (!slot) wrongKind(field, target);
    }
  }
  template <class T>
  void optionalRef(const char* field, T*& slot) { ref(field, slot, false); }

  template <class C>
  void op(const char* name, void (C::*fn)()) {
    C* self = static_cast<C*>(self_);
    addOp(name, [self, fn] { (self->*fn)(); });
  }
  // An operation that passes a value: several buttons, one operation each (a keypad's keys).
  template <class C, class A, class V>
  void op(const std::string& name, void (C::*fn)(A), V value) {
    C* self = static_cast<C*>(self_);
    addOp(name.c_str(), [self, fn, value] { (self->*fn)(value); });
  }

 protected:
  explicit Declarer(Component* self) : self_(self) {}
  virtual Object* resolve(const char* field, bool required) = 0;
  virtual void wrongKind(const char* field, Object* target) = 0;
  virtual void addOp(const char* name, std::function<void()> fn) = 0;
  Component* self_;
};

class Component {
 public:
  virtual ~Component() = default;
  virtual const char* className() const = 0;

  virtual void declare(Declarer&) {}
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  // A component that keeps this one has nothing to do each frame: it notes so, and the
  // frame's pass does not call it again.
  virtual void update() { noUpdate_ = true; }
  virtual void onDisable() {}
  // The game goes to the background and may never come back (a phone's app switcher, a browser
  // tab hidden or closed): what must survive is written now. Called again with false on return.
  virtual void onApplicationPause(bool /*paused*/) {}
  // A screen was loaded (its components made and enabled, none started yet). Persistent
  // components hear it: what they show for a screen (a dialog asked for on the screen that
  // went) is theirs to close here, as a screen's own objects go with it.
  virtual void onScreenLoaded(int /*index*/) {}
  virtual void onDestroy() {}

  Object* object() const { return object_; }
  Engine* engine() const { return engine_; }
  bool enabled() const { return enabled_; }
  bool started() const { return started_; }
  uint64_t id() const { return id_; }

  // Runs an operation of this component by name after `seconds` (a delayed call). Dropped when
  // the component is gone or its screen is left before then.
  void Invoke(const std::string& op, float seconds);
  // Keeps this component's object (and everything below it) alive across screen loads.
  void DontDestroyOnLoad();

  bool hasOp(const std::string& name) const { return ops_.count(name) != 0; }
  // Runs an operation now; false when there is none of that name.
  bool call(const std::string& name);
  std::vector<std::string> opNames() const;

  // Which object each reference field was bound to (kept so template copies can rebind).
  const std::map<std::string, Object*>& bindings() const { return bindings_; }

 private:
  friend class Engine;
  friend class Object;
  friend class BindingDeclarer;
  Object* object_ = nullptr;
  Engine* engine_ = nullptr;
  uint64_t id_ = 0;
  bool enabled_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  bool noUpdate_ = false;
  std::map<std::string, std::function<void()>> ops_;
  std::map<std::string, Object*> bindings_;
};

// Puts a component class under its name for layouts: `class GM : public engine::Component {
// COMPONENT(GM) … };` and `REGISTER_COMPONENT(GM)` in its .cpp file.
#define COMPONENT(Cls)                                       \
 public:                                                     \
  static constexpr const char* kClassName = #Cls;            \
  const char* className() const override { return #Cls; }   \
                                                             \
 private:

using ComponentFactory = std::function<std::unique_ptr<Component>()>;
void registerComponent(const std::string& name, ComponentFactory factory);
std::unique_ptr<Component> createComponent(const std::string& name);
bool componentExists(const std::string& name);

template <class C>
struct ComponentRegistrar {
  ComponentRegistrar() {
    registerComponent(C::kClassName, [] { return std::make_unique<C>(); });
  }
};
#define REGISTER_COMPONENT(Cls) static ::engine::ComponentRegistrar<Cls> s_registrar_##Cls;

}  // namespace engine
