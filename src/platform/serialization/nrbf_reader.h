#pragma once
// Reads one MS-NRBF object graph (as .NET's BinaryFormatter writes it) from untrusted bytes.
// Every count and length is checked against the bytes left and against the limits below, so no
// input can make it crash, recurse without bound or allocate without bound. Failures come back
// as a message naming the byte offset; nothing is thrown out of readGraph.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/serialization/nrbf.h"

namespace engine::nrbf {

struct ReadLimits {
  size_t maxBytes = 16u << 20;      // longer input is refused outright
  int maxDepth = 32;                // objects nested inline in other objects
  size_t maxValues = 1u << 20;      // members and array elements over the whole graph
  size_t maxRecords = 1u << 18;     // objects, strings and libraries over the whole graph
};

struct ReadResult {
  std::unique_ptr<Graph> graph;  // set on success; graph->root is the root object
  std::string error;             // set on failure
  size_t endOffset = 0;          // on success, the offset just past the message end record
  bool ok() const { return graph != nullptr; }
};

// Parses from the start of `bytes` up to the message end record; whatever follows it (the zero
// padding of a stored value) is not looked at.
ReadResult readGraph(std::span<const uint8_t> bytes, const ReadLimits& limits = {});

}  // namespace engine::nrbf
