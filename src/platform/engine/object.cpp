/*
 * Keeps the object tree consistent as it is built, searched, shown and hidden. Parents own their
 * children, while parent_ is a plain pointer back up. Each object holds totals of animating and
 * tappable widgets for its whole subtree, so children and widgets must come and go through
 * addChild, detach and addWidget, which correct the totals up to the root. Structural and
 * shown-state changes also raise the shared treeVersion, which outdates cached lookups.
 */
#include "platform/engine/object.h"

#include <algorithm>
#include <cstdio>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"

namespace engine {

bool parseColor(const char* text, Color& out) {
  if (!text || text[0] != '#') return false;
  unsigned r, g, b, a = 255;
  const size_t n = std::char_traits<char>::length(text);
  // The length is checked too, because %2x also accepts a single digit. "#ff8000" has 7 characters
  // and gives 255, 128, 0 with alpha left at 255.
  if (n == 7 && std::sscanf(text + 1, "%2x%2x%2x", &r, &g, &b) == 3) {
  } else if (n == 9 && std::sscanf(text + 1, "%2x%2x%2x%2x", &r, &g, &b, &a) == 4) {
  } else {
    return false;
  }
  out = Color{static_cast<unsigned char>(r), static_cast<unsigned char>(g), static_cast<unsigned char>(b),
              static_cast<unsigned char>(a)};
  return true;
}

Object::Object(std::string name) : name_(std::move(name)) {}
Object::~Object() { ++treeVersion; }

bool Object::activeInHierarchy() const {
  for (const Object* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

Engine* Object::engine() const {
  const Object* o = this;
  while (o->parent_) o = o->parent_;
  return o->engine_;
}

void Object::SetActive(bool shown) {
  if (active_ == shown) return;
  ++treeVersion;
  // Must be read before active_ changes, since notifyActiveChange compares the old effective state
  // with the new one.
  const bool was = activeInHierarchy();
  active_ = shown;
  notifyActiveChange(was);
}

void Object::notifyActiveChange(bool wasActive) {
  const bool now = activeInHierarchy();
  // Under a hidden ancestor the effective state stays false, so no component is called.
  if (now == wasActive) return;
  Engine* e = engine();
  if (e && !destroyed_) {
    for (auto& c : components_) {
      if (c->destroyed_ || c->id_ == 0) continue;
      if (now && !c->enabled_) {
        c->enabled_ = true;
        e->startsPending_ = true;
        c->onEnable();
      } else if (!now && c->enabled_) {
        c->enabled_ = false;
        c->onDisable();
      }
    }
  }
  // A child hidden by its own flag was and stays hidden, so its subtree is skipped.
  for (auto& ch : children_)
    if (ch->active_) ch->notifyActiveChange(wasActive);
}

Object* Object::addChild(std::unique_ptr<Object> child) {
  ++treeVersion;
  child->parent_ = this;
  countWidgets(child->animating_, child->tappable_);
  children_.push_back(std::move(child));
  return children_.back().get();
}

void Object::countWidgets(int animating, int tappable) {
  if (!animating && !tappable) return;
  for (Object* o = this; o; o = o->parent_) {
    o->animating_ += animating;
    o->tappable_ += tappable;
  }
}

std::unique_ptr<Object> Object::detach(Object* child) {
  ++treeVersion;
  auto it = std::find_if(children_.begin(), children_.end(), [&](auto& p) { return p.get() == child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<Object> out = std::move(*it);
  children_.erase(it);
  // The removed child keeps its own totals, so addChild can count it in again elsewhere.
  countWidgets(-out->animating_, -out->tappable_);
  out->parent_ = nullptr;
  return out;
}

Object* Object::find(const std::string& name) {
  // A destroyed object never matches, but its children are still searched.
  if (name_ == name && !destroyed_) return this;
  for (auto& c : children_)
    if (Object* f = c->find(name)) return f;
  return nullptr;
}

std::string Object::path() const {
  if (!parent_) return name_;
  return parent_->path() + "/" + name_;
}

Widget* Object::addWidget(std::unique_ptr<Widget> w) {
  w->owner_ = this;
  if (w->animates()) ++treeVersion;
  countWidgets(w->animates() ? 1 : 0, w->tappable() ? 1 : 0);
  widgets_.push_back(std::move(w));
  return widgets_.back().get();
}

Component* Object::component(const std::string& className) const {
  for (auto& c : components_)
    if (!c->destroyed_ && className == c->className()) return c.get();
  return nullptr;
}

Component* Object::addComponent(std::unique_ptr<Component> c) {
  c->object_ = this;
  components_.push_back(std::move(c));
  return components_.back().get();
}

}  // namespace engine
