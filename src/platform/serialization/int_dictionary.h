#pragma once
// The graph .NET's BinaryFormatter makes of a Dictionary<int, T> whose values are records of a
// class T in the game's code library: the dictionary (Version, Comparer, HashSize,
// KeyValuePairs), its comparer, the array of key-value pairs (structs, written inline) and the
// records after it. The collection saves store their tables in this form.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/serialization/nrbf.h"

namespace engine {

// The bucket count a .NET Dictionary has after `count` additions to an empty one.
int32_t dotnetDictionaryHashSize(int32_t count);

// Builds the dictionary object. `entries` in the dictionary's enumeration order (the order of
// addition); `version` is the dictionary's modification count (the number of additions when
// it was only ever added to).
nrbf::Object* makeIntDictionary(nrbf::Graph& graph, const std::string& valueClass,
                                const std::string& library,
                                const std::vector<std::pair<int32_t, nrbf::Object*>>& entries,
                                int32_t version);

// The entries of a stored dictionary with 32-bit keys, in stored order. Fails unless the root is
// such a dictionary; a value may be null.
std::optional<std::vector<std::pair<int32_t, const nrbf::Object*>>> readIntDictionary(
    const nrbf::Object& root, std::string* error = nullptr);

}  // namespace engine
