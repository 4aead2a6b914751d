#pragma once
#include <cstdint>
// The object tree. An object has a name, a shown/hidden state, a parent and children, a local
// position and scale (relative to its parent; y points up, the root sits at the screen centre),
// and carries widgets (what is drawn and tapped) and components (game behaviour).
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/math.h"

namespace engine {

class Component;
class Engine;
class Object;

// Something an object shows or does on its own: a sprite, a label, a button, a tween, …
class Widget {
 public:
  virtual ~Widget() = default;
  virtual const char* kind() const = 0;
  virtual std::unique_ptr<Widget> clone() const = 0;
  // Advanced once a frame in the tween and animation pass, while the object is shown.
  virtual void advance(float /*dt*/) {}
  virtual bool animates() const { return false; }
  virtual bool tappable() const { return false; }  // a button: hit tests look for these
  Object* owner() const { return owner_; }

 private:
  friend class Object;
  Object* owner_ = nullptr;
};

class Object {
 public:
  explicit Object(std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string n) {
    name_ = std::move(n);
    ++treeVersion;
  }
  // Bumped by every change of a name, a parent, a shown state, a lifetime or the tweens and
  // animators an object carries: a lookup by name, or the animation pass's walk, may keep its
  // answer while this stays the same.
  static inline uint64_t treeVersion = 0;

  // Shown state. Hiding an object disables the components below it (no per-frame step, no taps).
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void SetActive(bool shown);

  Vec3 localPosition;
  Vec3 localScale{1, 1, 1};
  float localRotation = 0;  // degrees, about z
  float alpha = 1;          // multiplies down the tree
  // A subtree that rarely changes (the room): drawn once into a picture of its own and copied
  // from it until something in it changes. Its first drawing should be opaque where the rest is
  // drawn over it.
  bool cacheDrawing = false;
  // Animation offsets, kept apart from what the game sets, so clips move the creature without
  // overwriting the positions the game gives it.
  Vec3 animPosition;
  Vec3 animScale{1, 1, 1};
  float animRotation = 0;

  Object* parent() const { return parent_; }
  const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
  Object* addChild(std::unique_ptr<Object> child);
  Object* addChild(const std::string& name) { return addChild(std::make_unique<Object>(name)); }
  std::unique_ptr<Object> detach(Object* child);
  // First object of that name in this subtree (this object included), depth first.
  Object* find(const std::string& name);
  std::string path() const;

  template <class W>
  W* get() const {
    for (auto& owned : widgets_) {
      Widget* w = owned.get();
      if constexpr (std::is_final_v<W>) {  // the usual case, asked for often: no cast to walk
        if (typeid(*w) == typeid(W)) return static_cast<W*>(w);
      } else if (auto* p = dynamic_cast<W*>(w)) {
        return p;
      }
    }
    return nullptr;
  }
  template <class W, class... A>
  W* add(A&&... args) {
    auto w = std::make_unique<W>(std::forward<A>(args)...);
    W* raw = w.get();
    addWidget(std::move(w));
    return raw;
  }
  Widget* addWidget(std::unique_ptr<Widget> w);
  const std::vector<std::unique_ptr<Widget>>& widgets() const { return widgets_; }

  template <class C>
  C* getComponent() const {
    for (auto& c : components_)
      if (auto* p = dynamic_cast<C*>(c.get())) return p;
    return nullptr;
  }
  Component* component(const std::string& className) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  Component* addComponent(std::unique_ptr<Component> c);

  bool destroyed() const { return destroyed_; }
  Engine* engine() const;
  // Tweens and animators in this subtree (this object included): the frame's animation pass
  // skips the subtrees that have none.
  int animatingWidgets() const { return animating_; }
  // Buttons in this subtree (this object included): hit tests skip the subtrees that have none.
  int tappableWidgets() const { return tappable_; }

 private:
  friend class Engine;
  friend class Component;
  void notifyActiveChange(bool wasActive);
  void countWidgets(int animating, int tappable);  // here and up the tree
  std::string name_;
  bool active_ = true;
  bool destroyed_ = false;
  Object* parent_ = nullptr;
  Engine* engine_ = nullptr;  // set on the root of a screen or the persistent root
  int animating_ = 0;
  int tappable_ = 0;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Widget>> widgets_;
  std::vector<std::unique_ptr<Component>> components_;
};

// Shows or hides an object that a layout may leave out (no object: nothing happens).
inline void SetShown(Object* o, bool shown) {
  if (o) o->SetActive(shown);
}

}  // namespace engine
