/*
 * Checks that controls can be named aloud, in two independent passes over the parsed layout: first
 * the keys on pictures, then each object that has a button with an operation. A control's name is
 * sought in a fixed order, its own key, then the object it points to, then what HasLabel finds
 * drawn beneath it, and the first source present decides the outcome.
 */
#include "tables/content/LayoutNames.h"

#include <pugixml.hpp>


namespace tables::content {

namespace {

// An offset past the end of the text gives the last line.
int LineOf(std::string_view text, ptrdiff_t offset) {
  int line = 1;
  for (ptrdiff_t i = 0; i < offset && i < static_cast<ptrdiff_t>(text.size()); ++i)
    if (text[static_cast<size_t>(i)] == '\n') ++line;
  return line;
}

// A label or a named picture below the object, not one of another control below it.
bool HasLabel(const pugi::xml_node& object, bool top = true) {
  // A nested control's labels name that control, so its whole branch is skipped. The starting
  // object is exempt, since its own button is the one being named.
  if (!top && object.child("button") && *object.child("button").attribute("op").value()) return false;
  if (object.child("label") || *object.child("sprite").attribute("label").value()) return true;
  for (auto ch : object.children("object"))
    if (HasLabel(ch, false)) return true;
  return false;
}

}  // namespace

std::vector<NameProblem> CheckControlNames(std::string_view layoutXml, const std::set<std::string>& keys) {
  std::vector<NameProblem> out;
  pugi::xml_document doc;
  if (!doc.load_buffer(layoutXml.data(), layoutXml.size())) return out;  // the loader reports it
  // These keys are checked whether or not the picture lies on a control.
  for (const pugi::xpath_node& x : doc.select_nodes("//sprite[@label]")) {
    const char* key = x.node().attribute("label").value();
    if (!keys.count(key))
      out.push_back({LineOf(layoutXml, x.node().offset_debug()),
                     "picture " + std::string(x.node().parent().attribute("name").value()) + ": its name's key \"" +
                         key + "\" is not in Localization.csv"});
  }
  for (const pugi::xpath_node& x : doc.select_nodes("//object[button]")) {
    const pugi::xml_node object = x.node();
    const pugi::xml_node button = object.child("button");
    if (!*button.attribute("op").value()) continue;  // a dim layer: no control
    const int line = LineOf(layoutXml, button.offset_debug());
    const std::string name = object.attribute("name").value();
    // A key settles the matter even when it is missing from the table: the error is reported and
    // no other source is tried.
    if (const char* key = button.attribute("label").value(); *key) {
      if (!keys.count(key))
        out.push_back({line, "control " + name + ": its name's key \"" + std::string(key) + "\" is not in Localization.csv"});
      continue;
    }
    if (const char* from = button.attribute("labelFrom").value(); *from) {
      // The climb starts at the parent, so an object cannot name itself here, and ends with a null
      // node once it passes the document's root.
      pugi::xml_node up = object.parent();
      while (up && std::string(up.attribute("name").value()) != from) up = up.parent();
      if (!up)
        out.push_back({line, "control " + name + ": labelFrom names \"" + std::string(from) + "\", which is not above it"});
      else if (!HasLabel(up))
        out.push_back({line, "control " + name + ": " + from + " has no label to name it"});
      continue;
    }
    if (!HasLabel(object))
      out.push_back({line, "control " + name + " has no name for a screen reader: no label on it, no label=\"key\" "
                           "or labelFrom=\"Object\""});
  }
  return out;
}

}  // namespace tables::content
