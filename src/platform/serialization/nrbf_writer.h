#pragma once
// Writes an object graph in MS-NRBF in the same record order and object numbering as .NET's
// BinaryFormatter, so that our bytes equal the peer's for the same values: the root first, then
// every referenced object in the order it was first referenced; value types (ClassInfo::
// isValueType) inline with negative ids; strings inline where they are first met, the one empty
// string shared; a library record just before the first record that needs it; a class's member
// layout written once and then reused by id.
#include <string>

#include "platform/serialization/growable_buffer.h"
#include "platform/serialization/nrbf.h"

namespace engine::nrbf {

// Appends the graph under `root` to `out`. False (with a message) when a value does not match
// its declared member type; `out` then holds a partial stream and must not be stored.
bool writeGraph(const Object& root, GrowableBuffer& out, std::string* error = nullptr);

}  // namespace engine::nrbf
