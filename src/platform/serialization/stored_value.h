#pragma once
// The stored form of a saved object graph, as the preference store keeps it: the graph in
// MS-NRBF, produced in a growable buffer that is taken whole (zeros up to 256, 512, ... bytes),
// then Base64 text.
#include <string>
#include <string_view>

#include "platform/serialization/nrbf.h"
#include "platform/serialization/nrbf_reader.h"

namespace engine {

// Empty text (and `error` set) when the graph cannot be written.
std::string encodeStoredValue(const nrbf::Object& root, std::string* error = nullptr);

// Base64-decodes the whole text and reads one graph from the start of the bytes.
nrbf::ReadResult decodeStoredValue(std::string_view text, const nrbf::ReadLimits& limits = {});

}  // namespace engine
