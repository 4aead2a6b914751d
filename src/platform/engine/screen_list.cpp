/*
 * Turns the screens document into a map from build index to layout file name. A document that
 * cannot be parsed or has the wrong root sets error and ends the read, while a bad entry only adds
 * a message with its line to skipped and the loop goes on.
 */
#include "platform/engine/screen_list.h"

#include <pugixml.hpp>

#include <charconv>

#include "platform/assets/content_input.h"

namespace engine {

ScreenList parseScreenList(std::string_view text, const std::string& file) {
  ScreenList out;
  pugi::xml_document doc;
  out.error = parseContentXml(doc, text, file);
  if (!out.ok()) return out;
  const pugi::xml_node root = doc.child("screens");
  if (!root) {
    out.error = file + ":1: the document element must be <screens>";
    return out;
  }
  for (pugi::xml_node s : root.children("screen")) {
    const std::string where = file + ":" + std::to_string(lineAt(text, s.offset_debug())) + ": ";
    const std::string_view index = s.attribute("index").value();
    const std::string name = s.attribute("file").value();
    int k = -1;
    auto [end, ec] = std::from_chars(index.data(), index.data() + index.size(), k);
    // from_chars stops at the first character that is no digit, so "4x" is caught by the end
    // check, an overflowing number by ec, and "-1" by the sign test.
    if (index.empty() || ec != std::errc() || end != index.data() + index.size() || k < 0) {
      out.skipped.push_back(where + "a screen index must be a whole number of 0 or more, got \"" + std::string(index) + "\"");
      continue;
    }
    // Layouts are read from screens/ of the app package: a name may not lead out of it.
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name == "." || name == "..") {
      out.skipped.push_back(where + "screen " + std::to_string(k) + " needs a plain file name, got \"" + name + "\"");
      continue;
    }
    // emplace leaves an existing index untouched, so document order decides.
    if (!out.files.emplace(k, name).second)
      out.skipped.push_back(where + "screen " + std::to_string(k) + " is listed again; the first entry is kept");
  }
  return out;
}

}  // namespace engine
