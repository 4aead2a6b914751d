/*
 * Converts between a list of int-keyed entries and the object graph that .NET's serializer writes
 * for a Dictionary with Int32 keys. Writing builds the class descriptions first, then the
 * instances that share them, and computes the HashSize member from the entry count with the prime
 * helpers. Reading takes only the key-value pairs back out and ignores Version, Comparer and
 * HashSize. Both directions treat a dictionary without a pair array as empty, and both keep the
 * entries in their given order without looking for duplicate keys.
 */
#include "platform/serialization/int_dictionary.h"

#include <array>

namespace engine {
namespace {

constexpr const char* kInt32 =
    "System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// .NET's table of bucket-count primes; past it the next suitable prime is searched.
constexpr std::array<int32_t, 72> kPrimes = {
    3,       7,       11,      17,      23,      29,      37,      47,      59,      71,
    89,      107,     131,     163,     197,     239,     293,     353,     431,     521,
    631,     761,     919,     1103,    1327,    1597,    1931,    2333,    2801,    3371,
    4049,    4861,    5839,    7013,    8419,    10103,   12143,   14591,   17519,   21023,
    25229,   30293,   36353,   43627,   52361,   62851,   75431,   90523,   108631,  130363,
    156437,  187751,  225307,  270371,  324449,  389357,  467237,  560689,  672827,  807403,
    968897,  1162687, 1395263, 1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559,
    5999471, 7199369};

bool isPrime(int32_t n) {
  if (n % 2 == 0) return n == 2;
  for (int32_t d = 3; d * d <= n; d += 2)
    if (n % d == 0) return false;
  return true;
}

// Gives the first table prime not below min, so 14 yields 17. Past the table it tries odd numbers
// only, starting at min itself when min is odd.
int32_t getPrime(int32_t min) {
  for (int32_t p : kPrimes)
    if (p >= min) return p;
  for (int32_t n = min | 1;; n += 2)
    if (isPrime(n) && (n - 1) % 101 != 0) return n;
}

}  // namespace

// Replays growth from the smallest table size, since the bucket count depends on the steps taken
// and not on the count alone. The sizes run 3, 7, 17, 37, so 8 entries give 17, although
// getPrime(8) would be 11.
int32_t dotnetDictionaryHashSize(int32_t count) {
  if (count <= 0) return 0;
  int32_t size = getPrime(0);
  while (size < count) size = getPrime(2 * size);
  return size;
}

nrbf::Object* makeIntDictionary(nrbf::Graph& graph, const std::string& valueClass,
                                const std::string& library,
                                const std::vector<std::pair<int32_t, nrbf::Object*>>& entries,
                                int32_t version) {
  using nrbf::PrimitiveType;
  using nrbf::TypeRef;
  using nrbf::Value;
  const std::string valueType = "[" + valueClass + ", " + library + "]";
  const std::string pairName =
      std::string("System.Collections.Generic.KeyValuePair`2[[") + kInt32 + "]," + valueType + "]";
  const std::string comparerName =
      std::string("System.Collections.Generic.GenericEqualityComparer`1[[") + kInt32 + "]]";

  auto dict = std::make_shared<nrbf::ClassInfo>();
  dict->name = std::string("System.Collections.Generic.Dictionary`2[[") + kInt32 + "]," + valueType + "]";
  dict->memberNames = {"Version", "Comparer", "HashSize"};
  dict->memberTypes = {TypeRef::prim(PrimitiveType::Int32), TypeRef::systemClass(comparerName),
                       TypeRef::prim(PrimitiveType::Int32)};
  // The member is left out of the class description here and its value is skipped below under the
  // same condition; the two must agree, or values[3] would not match a declared member.
  if (!entries.empty()) {  // an empty dictionary has no pair array at all
    dict->memberNames.push_back("KeyValuePairs");
    dict->memberTypes.push_back(TypeRef::systemClass(pairName + "[]"));
  }

  auto comparer = std::make_shared<nrbf::ClassInfo>();
  comparer->name = comparerName;

  auto pair = std::make_shared<nrbf::ClassInfo>();
  pair->name = pairName;
  pair->memberNames = {"key", "value"};
  pair->memberTypes = {TypeRef::prim(PrimitiveType::Int32), TypeRef::userClass(valueClass, library)};
  pair->isValueType = true;

  // Values are set by position, so the indexes follow the order of memberNames above.
  nrbf::Object* d = graph.newInstance(dict);
  d->values[0] = Value::int32(version);
  d->values[1] = Value::object(graph.newInstance(comparer));
  d->values[2] = Value::int32(dotnetDictionaryHashSize(static_cast<int32_t>(entries.size())));
  if (!entries.empty()) {
    // The array takes the element type, without the "[]" that the member's declared type carries.
    nrbf::Object* array = graph.newArray(TypeRef::systemClass(pairName), entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
      nrbf::Object* p = graph.newInstance(pair);
      p->values[0] = Value::int32(entries[i].first);
      p->values[1] = Value::object(entries[i].second);
      array->values[i] = Value::object(p);
    }
    d->values[3] = Value::object(array);
  }
  return d;
}

// Returns nullopt on the first malformed part, with a message if error is not null. The result
// holds plain pointers to objects reached from root, not copies.
std::optional<std::vector<std::pair<int32_t, const nrbf::Object*>>> readIntDictionary(
    const nrbf::Object& root, std::string* error) {
  auto failWith = [&](std::string m) -> std::optional<std::vector<std::pair<int32_t, const nrbf::Object*>>> {
    if (error) *error = std::move(m);
    return std::nullopt;
  };
  // A prefix test: rfind from position 0 can match only at the start. The value type that follows
  // is not checked.
  if (!root.cls || root.cls->name.rfind("System.Collections.Generic.Dictionary`2[[System.Int32,", 0) != 0)
    return failWith("the stored object is not a dictionary with 32-bit keys");
  std::vector<std::pair<int32_t, const nrbf::Object*>> out;
  const nrbf::Value* pairs = root.member("KeyValuePairs");
  if (!pairs || pairs->isNull()) return out;  // empty dictionary
  const nrbf::Object* array = pairs->asObject();
  if (!array || !array->isArray) return failWith("the dictionary's pairs are not an array");
  out.reserve(array->values.size());
  for (const nrbf::Value& v : array->values) {
    const nrbf::Object* p = v.asObject();
    const nrbf::Value* key = p ? p->member("key") : nullptr;
    const nrbf::Value* value = p ? p->member("value") : nullptr;
    // A null value is accepted, but a missing member, a key of another type or a non-object value
    // rejects the whole dictionary.
    if (!key || !key->isInt32() || !value || !(value->isNull() || value->kind() == nrbf::Value::Kind::Object))
      return failWith("a dictionary entry is not a key-value pair");
    out.emplace_back(key->asInt32(), value->asObject());
  }
  return out;
}

}  // namespace engine
