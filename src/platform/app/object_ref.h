#pragma once
// How scripts and recordings name an object of the running game:
//   NAME         the first object of that name, shown or hidden (the current screen first, then
//                the persistent objects)
//   NAME#K       the K-th shown object of that name in tree order (K from 1): copies of a
//                template (cards, list entries) share their template's name
//   A/B          the first B below A; every step may carry its own #K (ArtCards/ArtCardTmpl#3)
//   A/..         the object A sits in (AlbumEntryReward#1/..: the album entry of the first shown
//                reward button)
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Engine;
class Object;

struct ObjectRef {
  struct Step {
    std::string name;    // "..": the parent of what the steps before found
    int shownIndex = 0;  // 0: the first of any state; K: the K-th shown one
  };
  std::vector<Step> steps;

  // Parses a reference; false with the reason in error.
  bool parse(const std::string& text, std::string& error);
  std::string text() const;
  // The object named, or nullptr. The answer is kept while the object tree stays the same
  // (scripts ask every logic step).
  Object* resolve(const Engine& e) const;

 private:
  Object* lookUp(const Engine& e) const;
  mutable const Engine* cachedIn_ = nullptr;
  mutable uint64_t cachedAt_ = 0;
  mutable Object* cached_ = nullptr;
};

// The shortest reference that names this shown object (NAME when the first of that name is
// this one, else NAME#K); empty when no reference can (a hidden object, a name scripts cannot
// write).
std::string referenceTo(const Engine& e, const Object* o);

}  // namespace engine
