/*
 * Exercises the JSON layer from raw text up to C++ records: the bracket depth check, the parser
 * and its messages, the dumper, and the reading and writing of structs through their Fields
 * functions. Sample and Inner are the records used, and kDefaultText is the exact text of an
 * untouched Sample. Many record tests read something into a Sample and compare its text with that
 * constant, so a member that was wrongly changed or reset shows up as a text difference. The tests
 * share constants but no changing state, so their order does not matter.
 */
#include "platform/JsonIO.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

using engine::DumpJson;
using engine::FromJsonText;
using engine::Json;
using engine::JsonDepthWithin;
using engine::ParseJson;
using engine::ToJsonText;

namespace {

// Nothing is put between the two runs, so Nested(3) gives "[[[]]]", which is valid JSON exactly
// that many levels deep.
std::string Nested(int depth, char open = '[', char close = ']') {
  return std::string(static_cast<std::size_t>(depth), open) + std::string(static_cast<std::size_t>(depth), close);
}

// Stored as its number: the default LIGHT is the 1 in kDefaultText, and the name "DARK" is refused
// as a wrong type when read.
enum class Shade : int32_t { NONE = 0, LIGHT = 1, DARK = 2 };

struct Inner {
  int32_t count = 7;
  std::string label = "inner";
};

// The order of these calls is the order of the members in the written text, and the strings are
// the names matched when reading, so renaming or moving one also changes kDefaultText.
template <class V>
void Fields(V&& v, Inner& r) {
  v("count", r.count);
  v("label", r.label);
}

// One member of every kind the mechanism supports, each with a non-zero default so a reading
// that wrongly resets a member shows.
struct Sample {
  bool flag = true;
  int32_t small = 5;
  int64_t big = 6;
  float ratio = 0.5f;
  std::string name = "default";
  Shade shade = Shade::LIGHT;
  Inner inner;
  // One element rather than none, so a reading that wrongly empties the list differs from the
  // default.
  std::vector<Inner> list = {Inner{}};
  std::array<bool, 3> marks = {true, false, true};
};

template <class V>
void Fields(V&& v, Sample& r) {
  v("flag", r.flag);
  v("small", r.small);
  v("big", r.big);
  v("ratio", r.ratio);
  v("name", r.name);
  v("shade", r.shade);
  v("inner", r.inner);
  v("list", r.list);
  v("marks", r.marks);
}

// The compiler joins the two raw strings into one compact text without spaces. It has to follow
// the defaults and the Fields order above exactly, because the tests compare it as a whole.
const std::string kDefaultText =
    R"({"flag":true,"small":5,"big":6,"ratio":0.5,"name":"default","shade":1,)"
    R"("inner":{"count":7,"label":"inner"},"list":[{"count":7,"label":"inner"}],"marks":[true,false,true]})";

}  // namespace

TEST(JsonDepth, CountsBracketsOutsideStringsOnly) {
  struct Case {
    std::string text;
    int maxDepth;
    bool within;
  };
  // The depth is the largest number of brackets open at once: {"a":[1,{"b":2}]} has a brace, a
  // bracket and a brace open around the 2, so it fits in 3 but not in 2. A bare number opens
  // nothing and fits in 0.
  const Case cases[] = {
      {"", 0, true},
      {"5", 0, true},
      {"[]", 0, false},
      {"[]", 1, true},
      {"[[]]", 1, false},
      {R"({"a":[1,{"b":2}]})", 3, true},
      {R"({"a":[1,{"b":2}]})", 2, false},
      {"[],[],[]", 1, true},  // siblings do not add up
      {R"(["[[[[", "{{{{"])", 1, true},
      {R"(["\"[[[["])", 1, true},     // an escaped quote does not end the string
      {R"(["\\", [[]]])", 2, false},  // an escaped backslash does not escape the quote after it
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JsonDepthWithin(c.text, c.maxDepth), c.within) << c.text << " max " << c.maxDepth;
  }
}

TEST(ParseJson, AcceptsTheDepthLimitAndRefusesOneMore) {
  EXPECT_TRUE(ParseJson(Nested(engine::kMaxJsonDepth)));
  // Whitespace after the last bracket adds no depth and does not count as trailing content.
  EXPECT_TRUE(ParseJson(Nested(engine::kMaxJsonDepth, '[', ']') + " "));

  std::string error;
  EXPECT_FALSE(ParseJson(Nested(engine::kMaxJsonDepth + 1), &error));
  // The whole text is on one line, so the bracket that goes too far, the 65th, is also column 65.
  // The message spells out 64, so changing kMaxJsonDepth means changing this text.
  EXPECT_EQ(error, "nested deeper than 64 at line 1, column 65");
}

TEST(ParseJson, RefusesTamperedTextNestedVeryDeep) {
  // Deep enough that a reader calling itself once per level could run out of stack, so the refusal
  // has to come before any such descent.
  const int depth = 100000;
  EXPECT_FALSE(ParseJson(Nested(depth)));

  std::string objects;
  for (int i = 0; i < depth; ++i) objects += R"({"a":)";
  // The innermost value and the closing braces make the text well formed, which leaves the depth
  // as the sole reason to refuse it.
  objects += "0" + std::string(depth, '}');
  std::string error;
  EXPECT_FALSE(ParseJson(objects, &error));
  EXPECT_NE(error.find("nested deeper than 64"), std::string::npos) << error;
}

TEST(ParseJson, MalformedTextNamesLineAndColumn) {
  std::string error;
  // The third line is two spaces, "b" in columns 3 to 5, a space, and then the unexpected 2 in
  // column 7.
  EXPECT_FALSE(ParseJson("{\n  \"a\": 1,\n  \"b\" 2\n}", &error));
  // The library itself would say column 0 here: the bad token ends at a line break.
  EXPECT_NE(error.find("parse error at line 3, column 7:"), std::string::npos) << error;
  EXPECT_EQ(error.find("[json.exception"), std::string::npos) << error;

  for (const char* text : {"", "   ", "{", R"({"a":})", "[1,]", "{} {}", "nul", "\"\xff\"", "1e400"}) {
    // Cleared each time so a message left by the previous text cannot pass for this one's.
    error.clear();
    EXPECT_FALSE(ParseJson(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST(ParseJson, KeepsMemberOrder) {
  const auto json = ParseJson(R"({"z":1,"a":2,"m":3})");
  ASSERT_TRUE(json);
  EXPECT_EQ(DumpJson(*json), R"({"z":1,"a":2,"m":3})");
}

TEST(DumpJson, ReplacesInvalidUtf8InsteadOfThrowing) {
  // The literal is split before "end" because a hex escape takes every hex digit that follows, and
  // the e would become part of \xfe.
  const Json value = {{"name", std::string("ok\xff\xfe" "end")}, {"vi", "Lỗi"}};
  std::string text;
  EXPECT_NO_THROW(text = DumpJson(value));
  // Each invalid byte is replaced on its own by U+FFFD, the bytes EF BF BD, so two bad bytes give
  // two replacements.
  EXPECT_EQ(text, "{\"name\":\"ok\xEF\xBF\xBD\xEF\xBF\xBD" "end\",\"vi\":\"Lỗi\"}");
}

TEST(JsonRecord, WritesMembersInDeclarationOrderCompactly) {
  EXPECT_EQ(ToJsonText(Sample{}), kDefaultText);
}

TEST(JsonRecord, StoredTextIsWhatTheValueDumpsAs) {
  // Stored texts are written directly; they must match the value the reader builds.
  const std::string names[] = {"", "point12", "tab\t", "quote\" back\\", "Lỗi LoadData:", "bad\xff\xc3", "\x7f\x01"};
  // These cover the sign of zero, exponents in both directions, and 16777217, which a float cannot
  // hold and rounds to 16777216.
  const float ratios[] = {0.0f, -0.0f, 0.1f, 100.0f, 1e20f, -3.5e-7f, 16777217.0f};
  for (const std::string& name : names) {
    for (float ratio : ratios) {
      Sample s;
      s.name = name;
      s.ratio = ratio;
      // The lowest 64-bit value is built by subtraction because 9223372036854775808 does not fit a
      // signed literal.
      s.big = -9223372036854775807 - 1;
      s.list = {};
      EXPECT_EQ(ToJsonText(s), DumpJson(engine::ToJsonValue(s))) << name << " " << ratio;
    }
  }
  // std::vector<bool> packs its elements and hands out proxies instead of bool references, so it
  // is checked apart from the other lists.
  EXPECT_EQ(ToJsonText(std::vector<bool>{true, false}), "[true,false]");
  EXPECT_EQ(ToJsonText(std::vector<Shade>{}), "[]");
}

TEST(JsonRecord, RoundTripsEveryKindOfMember) {
  Sample s;
  s.flag = false;
  s.small = -2147483647 - 1;
  s.big = 9007199254740993;  // beyond what a double holds exactly
  s.ratio = 0.1f;
  s.name = "tên \"quoted\"";
  s.shade = Shade::DARK;
  s.inner = {-3, ""};
  s.list = {{1, "a"}, {2, "b"}};
  s.marks = {false, true, false};

  const std::string text = ToJsonText(s);
  // The float is written in its short form; widened to a double first it would come out as
  // 0.10000000149011612.
  EXPECT_NE(text.find(R"("ratio":0.1,)"), std::string::npos) << text;
  Sample back;
  back.list.clear();
  ASSERT_TRUE(FromJsonText(text, back));
  EXPECT_EQ(ToJsonText(back), text);
  EXPECT_EQ(back.big, s.big);
  EXPECT_EQ(back.small, s.small);
  EXPECT_FLOAT_EQ(back.ratio, 0.1f);
}

TEST(JsonRecord, MissingAndUnknownMembers) {
  Sample s;
  // Names are matched by exact case, so "Flag" is as unknown as "extra" and flag keeps its true.
  ASSERT_TRUE(FromJsonText(R"({"small":9,"extra":{"deep":[1,2]},"Flag":false})", s));
  EXPECT_EQ(s.small, 9);
  Sample expected;
  expected.small = 9;
  EXPECT_EQ(ToJsonText(s), ToJsonText(expected));

  // s still holds small = 9 from the first reading, so getting the default text back shows that
  // nothing is carried over.
  ASSERT_TRUE(FromJsonText("{}", s));
  EXPECT_EQ(ToJsonText(s), kDefaultText);  // a whole text reads into a fresh record
}

TEST(JsonRecord, MemberOfTheWrongTypeKeepsItsDefault) {
  const char* cases[] = {
      R"({"flag":1})",
      R"({"flag":"true"})",
      R"({"small":"5"})",
      R"({"small":1.5})",
      R"({"small":true})",
      R"({"small":2147483648})",
      R"({"small":-2147483649})",
      R"({"big":18446744073709551615})",
      R"({"ratio":"0.5"})",
      R"({"ratio":null})",
      R"({"name":5})",
      R"({"name":null})",
      R"({"shade":"DARK"})",
      R"({"inner":[]})",
      R"({"inner":7})",
      R"({"list":{}})",
      R"({"list":null})",
      R"({"marks":true})",
  };
  for (const char* text : cases) {
    Sample s;
    // A wrong type inside the record is not a failure of the reading: the call succeeds and just
    // that member is passed over.
    ASSERT_TRUE(FromJsonText(text, s)) << text;
    EXPECT_EQ(ToJsonText(s), kDefaultText) << text;
  }
}

TEST(JsonRecord, ListsKeepPositionsOfBadElements) {
  Sample s;
  // The 5 is no object, so position 1 becomes a default Inner with count 7 instead of being
  // dropped, and the third element keeps its place. In marks, false replaces the first value, "x"
  // leaves the second at its default false, and the third is not reached.
  ASSERT_TRUE(FromJsonText(R"({"list":[{"count":1},5,{"label":2}],"marks":[false,"x"]})", s));
  ASSERT_EQ(s.list.size(), 3u);
  EXPECT_EQ(s.list[0].count, 1);
  EXPECT_EQ(s.list[0].label, "inner");
  EXPECT_EQ(s.list[1].count, 7);
  EXPECT_EQ(s.list[2].label, "inner");
  // A short array fills the front; the rest keeps the record's defaults. A long one is cut.
  EXPECT_EQ(s.marks, (std::array<bool, 3>{false, false, true}));
  ASSERT_TRUE(FromJsonText(R"({"marks":[false,true,false,true,true]})", s));
  EXPECT_EQ(s.marks, (std::array<bool, 3>{false, true, false}));
}

TEST(JsonRecord, FailedReadLeavesTheRecordAsItWas) {
  Sample s;
  s.small = 42;
  s.list.clear();
  const std::string before = ToJsonText(s);
  // Three levels around the label plus 70 inside it make 73, past the limit of 64, in text that is
  // otherwise well formed.
  const std::string tooDeep = R"({"list":[{"label":)" + Nested(70) + "}]}";
  // "[]", "5" and "null" are valid JSON, but a record can be read from an object alone.
  for (const std::string& text : {std::string("not json"), std::string(R"({"small":1)"), std::string("[]"),
                                  std::string("5"), std::string("null"), std::string(""), tooDeep}) {
    std::string error;
    EXPECT_FALSE(FromJsonText(text, s, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
    EXPECT_EQ(ToJsonText(s), before) << text;
  }
}
