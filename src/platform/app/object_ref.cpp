#include "platform/app/object_ref.h"

#include <cerrno>
#include <cstdlib>

#include "platform/engine/engine.h"

namespace engine {

namespace {

// The first object of that name in a subtree, shown or hidden; `self` says whether the root
// itself counts.
Object* firstNamed(Object* root, const std::string& name, bool self) {
  if (!root || root->destroyed()) return nullptr;
  if (self && root->name() == name) return root;
  for (auto& c : root->children())
    if (Object* f = firstNamed(c.get(), name, true)) return f;
  return nullptr;
}

// The k-th shown object of that name in a shown subtree (k counts down as they are passed).
// Nothing below a hidden object is shown, so hidden branches are skipped whole.
Object* kthShown(Object* root, const std::string& name, int& k, bool self) {
  if (!root || root->destroyed() || !root->activeSelf()) return nullptr;
  if (self && root->name() == name && --k == 0) return root;
  for (auto& c : root->children())
    if (Object* f = kthShown(c.get(), name, k, true)) return f;
  return nullptr;
}

bool shownUpTo(const Object* o) { return o && !o->destroyed() && o->activeInHierarchy(); }

// A step below an object found by the step before.
Object* below(Object* root, const ObjectRef::Step& s) {
  if (s.name == "..") return root->parent();
  if (s.shownIndex == 0) return firstNamed(root, s.name, false);
  if (!shownUpTo(root)) return nullptr;  // nothing below a hidden object is shown
  int k = s.shownIndex;
  return kthShown(root, s.name, k, false);
}

// Counts the shown objects of o's name met before o; true once o is reached.
bool countBefore(const Object* root, const Object* o, int& count) {
  if (!root || root->destroyed() || !root->activeSelf()) return false;
  if (root == o) return true;
  if (root->name() == o->name()) ++count;
  for (auto& c : root->children())
    if (countBefore(c.get(), o, count)) return true;
  return false;
}

bool plainName(const std::string& n) {
  if (n.empty()) return false;
  for (char c : n)
    if (c == '#' || c == '/' || static_cast<unsigned char>(c) <= ' ') return false;
  return true;
}

}  // namespace

bool ObjectRef::parse(const std::string& text, std::string& error) {
  steps.clear();
  cachedIn_ = nullptr;
  if (text.empty()) return error = "an object name is missing", false;
  size_t from = 0;
  while (true) {
    const size_t slash = text.find('/', from);
    const std::string part = text.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
    Step s;
    if (part == ".." && !steps.empty()) {  // the parent of what the steps before found
      s.name = part;
      steps.push_back(std::move(s));
      if (slash == std::string::npos) break;
      from = slash + 1;
      continue;
    }
    const size_t hash = part.find('#');
    s.name = part.substr(0, hash);
    if (!plainName(s.name))
      return error = "\"" + text + "\" is not an object name (NAME, NAME#K, PARENT/CHILD or CHILD/..)", false;
    if (hash != std::string::npos) {
      const std::string k = part.substr(hash + 1);
      char* end = nullptr;
      errno = 0;
      const long v = std::strtol(k.c_str(), &end, 10);
      if (k.empty() || *end != '\0' || errno != 0 || v < 1 || v > 1000000)
        return error = "\"" + text + "\": #K needs a whole number from 1", false;
      s.shownIndex = static_cast<int>(v);
    }
    steps.push_back(std::move(s));
    if (slash == std::string::npos) break;
    from = slash + 1;
  }
  return true;
}

std::string ObjectRef::text() const {
  std::string out;
  for (const Step& s : steps) {
    if (!out.empty()) out += '/';
    out += s.name;
    if (s.shownIndex) out += "#" + std::to_string(s.shownIndex);
  }
  return out;
}

Object* ObjectRef::resolve(const Engine& e) const {
  if (cachedIn_ == &e && cachedAt_ == Object::treeVersion) return cached_;
  cached_ = lookUp(e);
  cachedIn_ = &e;
  cachedAt_ = Object::treeVersion;
  return cached_;
}

Object* ObjectRef::lookUp(const Engine& e) const {
  if (steps.empty()) return nullptr;
  // The first step looks through the whole game, the current screen before the persistent
  // objects, as Engine::find does; a shown index counts across both in that order.
  Object* at = nullptr;
  const Step& first = steps.front();
  if (first.shownIndex == 0) {
    at = firstNamed(e.screenRoot(), first.name, true);
    if (!at) at = firstNamed(e.persistentRoot(), first.name, true);
  } else {
    int k = first.shownIndex;
    at = kthShown(e.screenRoot(), first.name, k, true);
    if (!at) at = kthShown(e.persistentRoot(), first.name, k, true);
  }
  for (size_t i = 1; at && i < steps.size(); ++i) at = below(at, steps[i]);
  return at;
}

std::string referenceTo(const Engine& e, const Object* o) {
  if (!shownUpTo(o) || !plainName(o->name())) return {};
  ObjectRef r;
  r.steps.push_back({o->name(), 0});
  if (r.resolve(e) == o) return r.text();
  int before = 0;
  if (!countBefore(e.screenRoot(), o, before) && !countBefore(e.persistentRoot(), o, before)) return {};
  r.steps.front().shownIndex = before + 1;
  return r.text();
}

}  // namespace engine
