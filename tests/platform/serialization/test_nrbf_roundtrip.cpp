// Graphs our writer makes come back from our reader with the same values and shape, and the
// stored form is the growable buffer taken whole.
#include <gtest/gtest.h>

#include "platform/serialization/base64.h"
#include "platform/serialization/growable_buffer.h"
#include "platform/serialization/nrbf_reader.h"
#include "platform/serialization/nrbf_writer.h"
#include "platform/serialization/save_info.h"
#include "platform/serialization/stored_value.h"

using namespace engine;
using nrbf::PrimitiveType;
using nrbf::TypeRef;
using nrbf::Value;

namespace {

// Takes graphs and records built in memory through the writer, the growable buffer and Base64,
// then back through the reader. The buffer tests come first because its growth steps decide the
// stored length, and with it the number of zeros at the end. The later tests check that values,
// shared objects, cycles and nulls survive, and that a value of the wrong type stops the writer.
const std::string kLibrary = "GameCode, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The first byte gets the 256 minimum. Adding 255 fills that exactly without growing, and the
// 257th byte doubles it to 512. With 257 bytes held, 2000 more need 2257, which is taken as it is.
TEST(GrowableBuffer, GrowsToLargestOfNeededMinimumAndDouble) {
  GrowableBuffer b;
  EXPECT_EQ(b.capacity(), 0u);
  b.writeByte(1);
  EXPECT_EQ(b.capacity(), 256u);
  std::vector<uint8_t> chunk(255, 7);
  b.write(chunk.data(), chunk.size());
  EXPECT_EQ(b.capacity(), 256u);
  b.writeByte(2);
  EXPECT_EQ(b.capacity(), 512u);
  std::vector<uint8_t> big(2000, 9);
  b.write(big.data(), big.size());  // needed (2257) beats double (1024)
  EXPECT_EQ(b.capacity(), 2257u);
  EXPECT_EQ(b.length(), 2257u);
}

TEST(GrowableBuffer, WholeBufferEndsInZeros) {
  GrowableBuffer b;
  std::vector<uint8_t> chunk(300, 0xAB);
  // Two writes are needed to reach 512: 200 bytes get the 256 minimum, and 300 in total then
  // double it. A single write of 300 would beat the minimum and leave a capacity of 300, with no
  // zeros to check.
  b.write(chunk.data(), 200);
  b.write(chunk.data(), 100);
  ASSERT_EQ(b.whole().size(), 512u);
  for (size_t i = 300; i < 512; ++i) ASSERT_EQ(b.whole()[i], 0);
}

TEST(SaveInfoStored, RoundTripsExtremesAndIsAMultipleOf256) {
  SaveInfo s;
  s.save_soundOnChk = true;
  s.save_languageNum = -1;
  // The largest tick count still fits below the two kind bits, so setting Utc must not disturb it.
  s.save_lastPlayTime = nrbf::dateTimeRaw(DateTime{DateTime::kMaxTicks}, nrbf::DateTimeKind::Utc);
  s.save_freeLifeTimer = INT32_MIN;
  s.save_Gen = INT32_MAX;
  s.save_Hungry = 131;
  std::string text = encodeSaveInfo(s, kLibrary);
  auto bytes = base64Decode(text);
  ASSERT_TRUE(bytes);
  // Holds as long as capacity grows from 256 by doubling; one write larger than the doubled size
  // would set an exact fit instead.
  EXPECT_EQ(bytes->size() % 256, 0u);
  auto back = decodeSaveInfo(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, s);
}

TEST(SaveInfoStored, LongLibraryNameGrowsTheBufferByDoubling) {
  std::string lib(600, 'L');
  std::string text = encodeSaveInfo(SaveInfo{}, lib);
  auto bytes = base64Decode(text);
  ASSERT_TRUE(bytes);
  // 1024 is 256 doubled twice. Writing the 600-byte name in one piece to a 256-byte buffer would
  // need more than 512 and set an exact fit, so this size depends on long strings reaching the
  // buffer in smaller pieces.
  EXPECT_EQ(bytes->size(), 1024u);
  auto r = nrbf::readGraph(*bytes);
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.graph->root->cls->library, lib);
}

// A graph with every kind of value the writer knows, read back the same.
TEST(NrbfRoundTrip, MixedGraphKeepsValuesSharingAndNulls) {
  auto node = std::make_shared<nrbf::ClassInfo>();
  node->name = "Node";
  node->library = kLibrary;
  // Names, types and the values assigned to a and b below all go by position, so a new member has
  // to be added to each.
  node->memberNames = {"flag", "count", "big", "when", "name", "next", "items", "any"};
  node->memberTypes = {TypeRef::prim(PrimitiveType::Boolean), TypeRef::prim(PrimitiveType::Int32),
                       TypeRef::prim(PrimitiveType::Int64),   TypeRef::prim(PrimitiveType::DateTime),
                       TypeRef::string(),                     TypeRef::userClass("Node", kLibrary),
                       TypeRef{nrbf::BinaryType::ObjectArray, PrimitiveType::None, {}, {}},
                       TypeRef::object()};
  nrbf::Graph g;
  nrbf::Object* a = g.newInstance(node);
  nrbf::Object* b = g.newInstance(node);
  // Elements 3 to 298 stay null, a run of 296. That is more than a one-byte count can hold, so the
  // longer form of null run is exercised.
  nrbf::Object* items = g.newArray(TypeRef::object(), 300);
  items->values[0] = Value::string("");
  items->values[1] = Value::string("");  // a second empty string: shared, as .NET does
  items->values[2] = Value::object(b);
  items->values[299] = Value::string("last");
  // a and b point at each other, and b is also held by the array, so the writer meets b by two
  // paths and a again through b.
  a->values = {Value::boolean(true), Value::int32(-5), Value::int64(1ll << 40),
               Value::dateTimeRaw(0x48DF6061F8132C00ull), Value::string("한국어 text"),
               Value::object(b), Value::object(items), Value::int32(77)};
  b->values = {Value::boolean(false), Value::int32(0), Value::int64(0), Value::dateTimeRaw(0),
               Value::null(), Value::object(a), Value::null(), Value::null()};
  std::string text = encodeStoredValue(*a);
  // encodeStoredValue reports failure as an empty text, so this catches a refused graph before
  // decoding.
  ASSERT_FALSE(text.empty());
  auto r = decodeStoredValue(text);
  ASSERT_TRUE(r.ok()) << r.error;
  const nrbf::Object* ra = r.graph->root;
  EXPECT_EQ(ra->cls->name, "Node");
  EXPECT_TRUE(ra->member("flag")->asBoolean());
  EXPECT_EQ(ra->member("count")->asInt32(), -5);
  EXPECT_EQ(ra->member("big")->raw(), 1ull << 40);
  EXPECT_EQ(ra->member("when")->raw(), 0x48DF6061F8132C00ull);
  EXPECT_EQ(ra->member("name")->asString(), "한국어 text");
  EXPECT_EQ(ra->member("any")->asInt32(), 77);
  const nrbf::Object* rb = ra->member("next")->asObject();
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(rb->member("next")->asObject(), ra);  // the cycle survives
  EXPECT_TRUE(rb->member("name")->isNull());
  const nrbf::Object* ri = ra->member("items")->asObject();
  ASSERT_TRUE(ri && ri->isArray);
  ASSERT_EQ(ri->values.size(), 300u);
  EXPECT_EQ(ri->values[0].sharedString(), ri->values[1].sharedString());
  // Compares addresses: the array element and a's next member must be one object, not two equal
  // copies.
  EXPECT_EQ(ri->values[2].asObject(), rb);
  for (int i = 3; i < 299; ++i) EXPECT_TRUE(ri->values[i].isNull());
  EXPECT_EQ(ri->values[299].asString(), "last");

  // Read back and written again, the graph gives the same bytes.
  EXPECT_EQ(encodeStoredValue(*ra), text);
}

TEST(NrbfWriter, ValueOfTheWrongTypeIsAnErrorNotGarbage) {
  nrbf::Graph g;
  nrbf::Object* o = saveInfoToGraph(SaveInfo{}, g, kLibrary);
  // Replaces the value but leaves the declared member type alone, and the writer has to notice the
  // mismatch.
  o->values[2] = Value::boolean(true);  // save_languageNum is an Int32
  GrowableBuffer buf;
  std::string error;
  EXPECT_FALSE(nrbf::writeGraph(*o, buf, &error));
  EXPECT_NE(error.find("save_languageNum"), std::string::npos) << error;
  // The same graph yields an empty text and no partial output, so callers have to check for empty
  // before storing it.
  EXPECT_TRUE(encodeStoredValue(*o).empty());
}

}  // namespace
