/*
 * Checks the mapping between C++ records and JSON, driven by the field list that each record
 * declares. Reading has two routes, FromJson from a parsed tree and FromJsonText straight from
 * text, and MapBothWays runs both and compares their records and problem lists. Faults fall into
 * two groups: malformed text fails the whole read, while a well-formed value of the wrong type
 * leaves that member at its default and adds a problem with its path. Members missing from the
 * text or set to null also keep their defaults, but without a problem.
 */
#include "engine/base/json_record.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"

namespace engine {
namespace {

// Enums travel as their numbers, so Reward is written as 3.
enum class Kind { None = 0, Banner = 1, Reward = 3 };

// The defaults differ from zero and empty where it matters: a member left alone reads as "none" or
// 1.0, which a cleared one would not.
struct Module {
  int source = 0;
  std::string unitId = "none";
  float weight = 1.0f;
  BRIMFUL_JSON_FIELDS(Module, source, unitId, weight)
};

// Holds one member of each kind the mapping supports here: numbers, enum, flag, optional, list,
// map, nested record and free JSON. A new kind of member needs a place in this record and in the
// expected text of the first test.
struct Config {
  int key = -1;
  Kind kind = Kind::None;
  bool enabled = true;
  double ratio = 0.5;
  std::int64_t stamp = 0;
  // Takes 0 to 255 only; the range tests use 256 and -1 against this default of 7.
  std::uint8_t level = 7;
  std::optional<std::string> note;
  std::vector<Module> modules;
  std::map<std::string, int> counts;
  Module main;
  Json extra;
  // The order of this list, not that of the declarations, is the order in which members are
  // written.
  BRIMFUL_JSON_FIELDS(Config, key, kind, enabled, ratio, stamp, level, note, modules, counts, main, extra)
};

// JSON names that are not valid member names are listed by hand.
struct Renamed {
  int id = 0;
  std::string label;
  // The function that the mapping looks for in a record, written out here because "c-id" and "c
  // label" cannot be made from member names.
  static auto JsonFields() { return std::tuple{JsonField("c-id", &Renamed::id), JsonField("c label", &Renamed::label)}; }
};

// Records map from a tree and straight from text through one mapping; both must agree on every case.
template <typename T>
T MapBothWays(const std::string& text, JsonProblems* problems = nullptr) {
  // Each route gets its own list, as one shared list would hide a problem reported by only one of
  // them.
  JsonProblems fromTree;
  JsonProblems fromText;
  T viaTree = FromJson<T>(Json::parse(text), &fromTree);
  Result<T> viaText = FromJsonText<T>(text, &fromText);
  EXPECT_TRUE(viaText.Ok()) << text << ": " << viaText.ErrorText();
  // A failed result has no value to move out, so the tree's record is returned and the test can go
  // on after the failure noted above.
  if (!viaText.Ok()) return viaTree;
  EXPECT_EQ(fromTree, fromText) << text;
  // Comparing the written texts covers all listed members without needing an equality operator on
  // the records.
  EXPECT_EQ(ToJsonText(viaTree), ToJsonText(viaText.Value())) << text;
  if (problems != nullptr) *problems = fromText;
  return std::move(viaText).Value();
}

TEST(JsonRecord, WritesEveryMemberInListedOrderAndReadsItBack) {
  Config config;
  config.key = 6;
  config.kind = Kind::Reward;
  config.enabled = false;
  config.ratio = 0.25;
  config.stamp = 1700000000123;
  config.level = 200;
  config.modules = {{1, "a", 0.1f}, {2, "b", 2.0f}};
  config.counts = {{"x", 1}};
  config.main = {9, "m", 0.5f};
  config.extra = Json::array({1, "free"});
  const std::string text = ToJsonText(config);
  // An empty optional is written as null. The float 0.1f appears as 0.1, not with the extra digits
  // of a double, and 2.0 keeps its decimal so that it still reads as a fraction type.
  EXPECT_EQ(text,
            R"({"key":6,"kind":3,"enabled":false,"ratio":0.25,"stamp":1700000000123,"level":200,"note":null,)"
            R"("modules":[{"source":1,"unitId":"a","weight":0.1},{"source":2,"unitId":"b","weight":2.0}],)"
            R"("counts":{"x":1},"main":{"source":9,"unitId":"m","weight":0.5},"extra":[1,"free"]})");

  JsonProblems problems;
  Config back = MapBothWays<Config>(text, &problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(ToJsonText(back), text);
  // The short text 0.1 must lead back to the very same float, so the comparison is exact.
  EXPECT_EQ(back.modules[0].weight, 0.1f);
  EXPECT_FALSE(back.note.has_value());
}

TEST(JsonRecord, MissingAndNullMembersKeepTheirDefaults) {
  // Null leaves enabled at true, and the partial main keeps its other two defaults. The unknown
  // member is skipped along with what is nested in it.
  Config config = MapBothWays<Config>(R"({"key":3,"enabled":null,"main":{"source":4},"unknown":{"deep":[1,{"x":[]}]}})");
  EXPECT_EQ(config.key, 3);
  EXPECT_TRUE(config.enabled);
  EXPECT_EQ(config.ratio, 0.5);
  EXPECT_EQ(config.level, 7);
  EXPECT_EQ(config.main.source, 4);
  EXPECT_EQ(config.main.unitId, "none");
  EXPECT_EQ(config.main.weight, 1.0f);
  EXPECT_TRUE(config.modules.empty());
}

TEST(JsonRecord, NumbersConvertWhereNoValueIsLost) {
  // 4.0 has no fraction, so it fits an int. The stamp is one past 2^53 in size, which a double
  // cannot hold, so it has to be read as an integer all the way.
  auto config = MapBothWays<Config>(R"({"ratio":2,"key":4.0,"stamp":-9007199254740993,"main":{"weight":3}})");
  EXPECT_EQ(config.ratio, 2.0);
  EXPECT_EQ(config.key, 4);
  EXPECT_EQ(config.stamp, -9007199254740993);
  EXPECT_EQ(config.main.weight, 3.0f);
  EXPECT_EQ(ToJsonText(Module{1, "u", 3.0f}), R"({"source":1,"unitId":"u","weight":3.0})");
}

TEST(JsonRecord, WrongTypesKeepDefaultsAndAreReportedByPath) {
  struct Case {
    const char* json;
    const char* problem;
  };
  // Each text has one fault. 3000000000 is above the int limit of 2147483647, and 4.5 is refused
  // instead of being cut to 4. Paths use a dot for members and map keys and [1] for the second
  // list element.
  const Case cases[] = {
      {R"({"key":"6"})", "key: expected an integer in range, found string"},
      {R"({"key":4.5})", "key: expected an integer in range, found number"},
      {R"({"key":3000000000})", "key: expected an integer in range, found number"},
      {R"({"level":256})", "level: expected an integer in range, found number"},
      {R"({"level":-1})", "level: expected an integer in range, found number"},
      {R"({"enabled":1})", "enabled: expected a boolean, found number"},
      {R"({"ratio":"0.5"})", "ratio: expected a number, found string"},
      {R"({"note":5})", "note: expected a string, found number"},
      {R"({"modules":{}})", "modules: expected an array, found object"},
      {R"({"modules":[{"source":1},{"unitId":false}]})", "modules[1].unitId: expected a string, found boolean"},
      {R"({"counts":{"a":"b"}})", "counts.a: expected an integer in range, found string"},
      {R"({"main":[]})", "main: expected an object, found array"},
  };
  const Config defaults;
  for (const Case& c : cases) {
    JsonProblems problems;
    Config config = MapBothWays<Config>(c.json, &problems);
    // Exactly one problem: a bad member must not cause further reports, nor stop the others from
    // being read.
    ASSERT_EQ(problems.size(), 1u) << c.json;
    EXPECT_EQ(problems[0], c.problem);
    EXPECT_EQ(config.key, defaults.key) << c.json;
    EXPECT_EQ(config.level, defaults.level) << c.json;
    EXPECT_EQ(config.enabled, defaults.enabled) << c.json;
    EXPECT_EQ(config.ratio, defaults.ratio) << c.json;
    EXPECT_FALSE(config.note.has_value()) << c.json;
  }
  JsonProblems problems;
  // At the outermost level there is no member name to report, so the path reads "(top)".
  EXPECT_EQ(MapBothWays<Module>("[]", &problems).source, 0);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], "(top): expected an object, found array");
}

TEST(JsonRecord, ProblemsGoToTheLogWhenTheCallerTakesNone) {
  std::vector<std::string> warnings;
  // This switch is shared by the whole process, so it is turned back on below; otherwise later
  // tests would lose their log output.
  Log::SetPrintToStderr(false);
  // The handler holds a reference to the local list of warnings, so it has to be removed before
  // this test returns.
  const int handler = Log::AddHandler([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Warning) warnings.emplace_back(text);
  });
  // Without a problem list the fault goes to the log as a warning, and weight is still read.
  Module module = FromJson<Module>(Json::parse(R"({"source":"x","weight":2})"));
  Log::RemoveHandler(handler);
  Log::SetPrintToStderr(true);
  EXPECT_EQ(module.source, 0);
  EXPECT_EQ(module.weight, 2.0f);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("source: expected an integer"), std::string::npos);
}

TEST(JsonRecord, TextPathDecodesEscapesInKeysAndValues) {
  auto module = MapBothWays<Module>(R"({"unit\u0049d":"caf\u00e9 \ud83d\ude00\n\"q\"","source":1})");
  EXPECT_EQ(module.unitId, "caf\xC3\xA9 \xF0\x9F\x98\x80\n\"q\"");
  EXPECT_EQ(module.source, 1);
}

TEST(JsonRecord, LaterDuplicateMembersWin) {
  EXPECT_EQ(MapBothWays<Module>(R"({"source":1,"source":2})").source, 2);
}

TEST(JsonRecord, TextPathFailsOnAnyMalformedPartEvenInSkippedMembers) {
  // The list holds std::string so that the text with a NUL at the end keeps its 13 bytes. Several
  // faults sit inside "unknown": skipping a member must still check its syntax, its UTF-8 and the
  // range of its numbers.
  for (const std::string& text : std::initializer_list<std::string>{"", "{", R"({"source":1,})", R"({"unknown":[1,]})", R"({"unknown":{"a" 1}})",
                           R"({"unknown":"\x"})", "{\"unknown\":\"\xff\"}", R"({"unknown":1e400})", R"({"unknown":0.0001E989})", R"({"unknown":-0.001e400})",
                           R"({"source":1} x)", std::string("{\"source\":1}\0", 13), R"({"source":01})", R"({"source":-})", R"({"unitId":"a\ud800"})",
                           "{\"unitId\":\"tab\there\"}", R"([)"}) {
    Result<Module> module = FromJsonText<Module>(text);
    EXPECT_FALSE(module.Ok()) << text;
    // The direct route has a reader of its own to keep in step with ParseJson; a text accepted by
    // one and refused by the other would make results depend on the route.
    EXPECT_FALSE(ParseJson(text).Ok()) << "the tree parser must agree: " << text;
  }
}

TEST(JsonRecord, NestingIsBoundedAsInTheTreeParser) {
  const auto nested = [](size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  // The outer object counts as one level, so kJsonMaxDepth - 1 arrays inside it reach the limit
  // exactly and are still accepted.
  auto module = FromJsonText<Module>(R"({"unknown":)" + nested(kJsonMaxDepth - 1) + R"(,"source":5})");
  ASSERT_TRUE(module.Ok()) << module.ErrorText();
  EXPECT_EQ(module.Value().source, 5);
  // One level too many, then far too many: both must end in the same error, the second without
  // using up the stack.
  for (size_t depth : {kJsonMaxDepth, size_t{200000}}) {
    const std::string text = R"({"unknown":)" + nested(depth) + "}";
    Result<Module> refused = FromJsonText<Module>(text);
    ASSERT_FALSE(refused.Ok());
    EXPECT_NE(refused.ErrorText().find("nested deeper than"), std::string::npos) << refused.ErrorText();
    EXPECT_FALSE(ParseJson(text).Ok());
  }
  // The brackets are never closed here, so the limit cannot depend on finding their ends.
  EXPECT_FALSE(FromJsonText<Module>(R"({"unknown":)" + std::string(200000, '[') + "}").Ok());
}

TEST(JsonRecord, TinyNumbersReadAsZeroAndHugeIntegersAsFloats) {
  // 1e-400 is too small for a double and becomes 0, while 1e400 is an error. The key is 2^64, one
  // more than the widest unsigned integer, so it is read as a float that no int can hold.
  Config config = MapBothWays<Config>(R"({"ratio":1e-400,"key":18446744073709551616,"main":{"weight":-0.0}})");
  EXPECT_EQ(config.ratio, 0.0);
  EXPECT_EQ(config.key, -1) << "too wide for an int: keeps its default";
}

TEST(JsonRecord, HandListedNamesAndMalformedText) {
  auto renamed = FromJsonText<Renamed>(R"({"c-id":5,"c label":"five"})");
  ASSERT_TRUE(renamed.Ok());
  EXPECT_EQ(renamed.Value().id, 5);
  EXPECT_EQ(renamed.Value().label, "five");
  EXPECT_EQ(ToJsonText(renamed.Value()), R"({"c-id":5,"c label":"five"})");
  // Text that breaks off fails the whole read, whatever names the record uses.
  EXPECT_FALSE(FromJsonText<Renamed>(R"({"c-id":)").Ok());
}

// A record as wide as the analytics record, to show the field list scales.
struct Wide {
  int f00 = 0, f01 = 0, f02 = 0, f03 = 0, f04 = 0, f05 = 0, f06 = 0, f07 = 0, f08 = 0, f09 = 0;
  int f10 = 0, f11 = 0, f12 = 0, f13 = 0, f14 = 0, f15 = 0, f16 = 0, f17 = 0, f18 = 0, f19 = 0;
  int f20 = 0, f21 = 0, f22 = 0, f23 = 0, f24 = 0, f25 = 0, f26 = 0, f27 = 0, f28 = 0, f29 = 0;
  int f30 = 0, f31 = 0, f32 = 0, f33 = 0, f34 = 0, f35 = 0, f36 = 0, f37 = 0, f38 = 0, f39 = 0;
  // A member left out of this list would be neither written nor read, and the count of 40 below
  // would fail.
  BRIMFUL_JSON_FIELDS(Wide, f00, f01, f02, f03, f04, f05, f06, f07, f08, f09, f10, f11, f12, f13, f14, f15, f16, f17,
                      f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36,
                      f37, f38, f39)
};

TEST(JsonRecord, FortyFieldsKeepTheirOrder) {
  Wide wide;
  wide.f39 = 39;
  Json json = ToJson(wide);
  ASSERT_EQ(json.size(), 40u);
  // The first and last keys show that the tree keeps the listed order; only f39 is set, so a
  // shifted mapping would read back 0.
  EXPECT_EQ(json.begin().key(), "f00");
  EXPECT_EQ((--json.end()).key(), "f39");
  EXPECT_EQ(FromJson<Wide>(json).f39, 39);
}

}  // namespace
}  // namespace engine
