// Reading records straight from their text: what it takes it reads exactly as the tree readers
// do, and it refuses everything it cannot be sure of, so a caller can go the slower way.
#include "platform/JsonRecordReader.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Inner {
  float x = 1;
  std::vector<int32_t> list;
};
template <class V>
void Fields(V&& v, Inner& r) {
  v("x", r.x);
  v("list", r.list);
}

enum class Kind : int32_t { A = 0, B = 1 };
const char* ToString(Kind k) { return k == Kind::A ? "A" : k == Kind::B ? "B" : ""; }

struct Outer {
  std::string name = "default";
  bool on = false;
  uint8_t small = 7;
  int64_t big = 0;
  double wide = 0;
  Kind kind = Kind::A;
  Inner inner;
  std::vector<Inner> many;
  std::array<Inner, 2> pair{};
};
template <class V>
void Fields(V&& v, Outer& r) {
  v("name", r.name);
  v("on", r.on);
  v("small", r.small);
  v("big", r.big);
  v("wide", r.wide);
  v("kind", r.kind);
  v("inner", r.inner);
  v("many", r.many);
  v("pair", r.pair);
}

// What the tree reader makes of the text, as stored text.
std::string ByTree(const std::string& text) {
  Outer o;
  EXPECT_TRUE(engine::FromJsonValue(*engine::ParseJson(text), o)) << text;
  return engine::ToJsonText(o);
}

}  // namespace

TEST(JsonRecordReader, ReadsWhatItTakesAsTheTreeReaderDoes) {
  const char* const texts[] = {
      "{}",
      " { \"name\" : \"tree\" , \"on\" : true } ",
      "{\"inner\":{\"list\":[1,2,3]},\"name\":\"out of order\"}",  // members in any order
      "{\"inner\":{\"x\":2.5}}",                                    // the rest of a nested record kept
      "{\"many\":[{},{\"x\":-0.0},{\"x\":1e-3,\"list\":[]}]}",       // elements from their defaults
      "{\"pair\":[{\"x\":3},{}]}",                                   // array elements read over what they held
      "{\"wide\":12,\"big\":-9007199254740993,\"small\":255}",      // whole numbers into floats and integers
      "{\"wide\":0.1,\"inner\":{\"x\":16777217}}",
      "{\"name\":\"\\\"q\\\" \\\\ \\/ \\b\\f\\n\\r\\t \\u00e9 \\ud83d\\ude00 \\u0041\"}",
      "{\"name\":\"caf\xc3\xa9 \xf0\x9f\x8c\xb2\"}",
      "{\"kind\":1}",
  };
  for (const char* text : texts) {
    Outer straight;
    ASSERT_TRUE(engine::ReadRecordStraight(text, straight)) << text;
    EXPECT_EQ(engine::ToJsonText(straight), ByTree(text)) << text;
  }
}

TEST(JsonRecordReader, RefusesWhatItCannotBeSureOf) {
  const std::string texts[] = {
      "",
      "{",
      "{\"name\":\"tree\"} x",                // something after the record
      "{\"name\":\"tree\",}",                  // a trailing comma
      "{\"unknown\":1}",                       // the tree readers warn of it
      "{\"name\":\"a\",\"name\":\"b\"}",       // named twice
      "{\"name\":1}",                          // wrong types
      "{\"on\":1}",
      "{\"big\":1.5}",
      "{\"small\":256}",                       // out of range
      "{\"small\":-1}",
      "{\"big\":9223372036854775808}",
      "{\"kind\":5}",                          // no such member of the enumeration
      "{\"wide\":1e400}",
      "{\"wide\":01}",                          // not JSON numbers
      "{\"wide\":.5}",
      "{\"wide\":NaN}",
      "{\"many\":{}}",
      "{\"pair\":[{}]}",                        // an array of the wrong length
      "{\"inner\":null}",
      "{\"name\":\"\\x\"}",                      // a bad escape
      "{\"name\":\"\\ud83d\"}",                  // half a surrogate pair
      "{\"name\":\"tab\there\"}",               // a control character
      "{\"name\":\"\xc3\"}",                     // broken UTF-8
      "{\"name\":\"\xed\xa0\x80\"}",              // an encoded surrogate
  };
  for (const std::string& text : texts) {
    Outer straight;
    EXPECT_FALSE(engine::ReadRecordStraight(text, straight)) << text;
  }
}
