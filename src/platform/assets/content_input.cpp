/*
 * Loads outside files and XML under size, count and depth caps, and turns each failure into a
 * message that names its place. parseContentXml() parses first, then has measureXml() walk the
 * tree with a ShapeWalker, and lineAt() converts byte offsets from either step into line numbers.
 * Those offsets mean something only against the same text the document was parsed from.
 */
#include "platform/assets/content_input.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

bool readContentFile(const std::string& path, std::string& out, std::string* error, size_t maxBytes) {
  out.clear();
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  // AssetReader tells a missing file from a refused one by the leading words "cannot read", so the
  // wording here and below matters to it.
  if (ec) return fail("cannot read " + path);
  if (size > maxBytes)
    return fail(path + " has " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) +
                " a content file may have");
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("cannot read " + path);
  // Read no further than the cap even if the file grew since it was measured.
  out.resize(static_cast<size_t>(size));
  in.read(out.data(), static_cast<std::streamsize>(size));
  // Trimmed to what arrived, in case the file shrank after it was measured; a short read still
  // counts as success.
  out.resize(static_cast<size_t>(in.gcount()));
  if (in.bad()) return fail("cannot read " + path);
  return true;
}

int lineAt(std::string_view text, std::ptrdiff_t offset) {
  const auto end = static_cast<size_t>(std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(text.size())));
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

namespace {
// Stops the traversal at the first breach by returning false from for_each(), keeping the node and
// the reason. Text and other non-element nodes are passed over uncounted.
class ShapeWalker : public pugi::xml_tree_walker {
 public:
  explicit ShapeWalker(size_t maxElements) : maxElements_(maxElements) {}
  size_t elements = 0;
  pugi::xml_node stopAt;
  std::string fault;

  bool for_each(pugi::xml_node& n) override {
    if (n.type() != pugi::node_element) return true;
    // depth() is 0 for the document element: the element is nested depth() + 1 levels deep.
    if (depth() + 1 > limits::kNesting)
      return stop(n, "elements nested more than " + std::to_string(limits::kNesting) + " deep");
    // With a cap of 5000 the 5001st element stops the walk, and elements then reads 5001.
    if (++elements > maxElements_) return stop(n, "more than " + std::to_string(maxElements_) + " elements");
    return true;
  }

 private:
  bool stop(const pugi::xml_node& n, std::string why) {
    stopAt = n;
    fault = std::move(why);
    return false;
  }
  size_t maxElements_;
};
}  // namespace

XmlShape measureXml(const pugi::xml_node& doc, std::string_view text, size_t maxElements) {
  ShapeWalker w(maxElements);
  pugi::xml_node root = doc;
  root.traverse(w);
  XmlShape out;
  out.elements = w.elements;
  if (!w.fault.empty()) {
    out.fault = w.fault;
    out.line = lineAt(text, w.stopAt.offset_debug());
  }
  return out;
}

std::string parseContentXml(pugi::xml_document& doc, std::string_view text, const std::string& file,
                            size_t maxElements) {
  const auto res = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!res) return file + ":" + std::to_string(lineAt(text, res.offset)) + ": " + res.description();
  // Readers of these documents recurse or spend time per element: the caps come first.
  if (XmlShape shape = measureXml(doc, text, maxElements); !shape.ok())
    return file + ":" + std::to_string(shape.line) + ": " + shape.fault;
  return {};
}

}  // namespace engine
