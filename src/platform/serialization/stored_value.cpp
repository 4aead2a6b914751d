#include "platform/serialization/stored_value.h"

#include "platform/serialization/base64.h"
#include "platform/serialization/growable_buffer.h"
#include "platform/serialization/nrbf_writer.h"

namespace engine {

std::string encodeStoredValue(const nrbf::Object& root, std::string* error) {
  GrowableBuffer buf;
  if (!nrbf::writeGraph(root, buf, error)) return {};
  return base64Encode(buf.whole());
}

nrbf::ReadResult decodeStoredValue(std::string_view text, const nrbf::ReadLimits& limits) {
  // Checked before decoding so that a huge text is not decoded just to be refused.
  if (text.size() / 4 * 3 > limits.maxBytes) {
    nrbf::ReadResult r;
    r.error = "stored text too long";
    return r;
  }
  auto bytes = base64Decode(text);
  if (!bytes) {
    nrbf::ReadResult r;
    r.error = "not valid Base64";
    return r;
  }
  return nrbf::readGraph(*bytes, limits);
}

}  // namespace engine
