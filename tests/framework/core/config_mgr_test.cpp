/*
 * Runs ConfigMgr over a map of in-memory files and checks how tables are loaded, indexed, replaced
 * and reported when broken. A table is read from "Data/" plus its name on first use, descrambled,
 * parsed into rows, and then served from memory; the read counter proves that no second read
 * happens. Tables can also come from a text passed in, either scrambled or plain depending on the
 * method. Messages have their own table and their own rules for duplicates.
 */
#include "framework/core/config_mgr.h"

#include <gtest/gtest.h>

#include <brimful/scramble_key.h>

#include <map>
#include <string>
#include <vector>

#include "engine/base/scramble.h"
#include "engine/base/utf.h"
#include "tests/framework/core/log_capture.h"

namespace {

// Only the fields listed in the macro are filled from JSON. The completed counter is left out, so
// it changes through OnComplete alone and shows how often a row was finished.
class RowCfg : public AbstractConfig {
 public:
  static constexpr std::string_view kTableName = "RowCfg";
  int Key() const override { return key; }
  void OnComplete() override { ++completed; }

  int key = 0;
  std::string name = "unnamed";
  float weight = 1.5f;
  int completed = 0;
  BRIMFUL_JSON_FIELDS(RowCfg, key, name, weight)
};

class OtherCfg : public AbstractConfig {
 public:
  static constexpr std::string_view kTableName = "OtherCfg";
  int Key() const override { return id; }
  int id = 0;
  BRIMFUL_JSON_FIELDS(OtherCfg, id)
};

class CountingCfg : public AbstractConfig {
 public:
  static constexpr std::string_view kTableName = "CountingCfg";
  int Key() const override { return key; }
  void OnComplete() override { ++completions; }
  // Static because a row dropped as a duplicate can't be reached through the table afterwards; a
  // test has to reset it before counting.
  static inline int completions = 0;
  int key = 0;
  BRIMFUL_JSON_FIELDS(CountingCfg, key)
};

// Builds a resource the way the manager expects it: UTF-8 to UTF-16, scrambled unit by unit, then
// two little-endian bytes per unit. The result therefore has an even number of bytes, and the text
// is binary rather than readable.
std::string Scrambled(std::string_view json) {
  const engine::Bytes bytes =
      engine::Utf16ToLeBytes(engine::ScrambleText(engine::Utf8ToUtf16(json), brimful::kScrambleKey));
  return engine::ToText(bytes);
}

// A config manager over in-memory resources that counts how often each path is read.
class ConfigMgrTest : public ::testing::Test {
 protected:
  // Created on first call because the constructor already reads the message table, so a test must
  // add Data/MessageCfg before calling this. Other tables may be added until they are first asked
  // for.
  ConfigMgr& Manager() {
    if (!manager) {
      manager = std::make_unique<ConfigMgr>(
          [this](const std::string& path) -> std::optional<std::string> {
            ++reads[path];
            auto found = files.find(path);
            if (found == files.end()) return std::nullopt;
            return found->second;
          },
          std::u16string(brimful::kScrambleKey));
    }
    return *manager;
  }
  void AddTable(const std::string& name, std::string_view json) { files["Data/" + name] = Scrambled(json); }

  static std::vector<std::string> Names(const std::vector<std::shared_ptr<RowCfg>>& rows) {
    std::vector<std::string> names;
    for (const auto& row : rows) names.push_back(std::to_string(row->key) + row->name);
    return names;
  }

  framework_testing::LogCapture log;
  std::map<std::string, std::string> files;
  std::map<std::string, int> reads;
  std::unique_ptr<ConfigMgr> manager;
};

constexpr std::string_view kThreeOneThree =
    R"([{"key":3,"name":"a"},{"key":1,"name":"b"},{"key":3,"name":"c"}])";

TEST_F(ConfigMgrTest, ABuiltInTableKeepsTheFirstRowOfADuplicatedKeyInFileOrder) {
  AddTable("RowCfg", kThreeOneThree);
  EXPECT_EQ(Names(Manager().GetAllConfig<RowCfg>()), (std::vector<std::string>{"3a", "1b"}));
  EXPECT_EQ(Manager().GetConfig<RowCfg>(3)->name, "a");
  EXPECT_TRUE(log.HasError("RowCfg.json中，id=3，有重复"));
  EXPECT_EQ(reads["Data/RowCfg"], 1);
}

// Injection resolves duplicates the other way round from a built-in table: the later row supplies
// the content, but the key keeps its first position, so 3a, 1b, 3c ends as 3c, 1b. The old table
// is replaced as a whole, which is why key 7 is gone.
TEST_F(ConfigMgrTest, AnInjectedTableKeepsTheLastRowOfADuplicatedKeyInTheFirstPlace) {
  AddTable("RowCfg", R"([{"key":7}])");
  ASSERT_NE(Manager().GetConfig<RowCfg>(7), nullptr);
  Manager().InitCoinfig<RowCfg>(kThreeOneThree);
  EXPECT_EQ(Names(Manager().GetAllConfig<RowCfg>()), (std::vector<std::string>{"3c", "1b"}));
  EXPECT_EQ(Manager().GetConfig<RowCfg>(7), nullptr);  // the injected table replaced the loaded one
  EXPECT_TRUE(log.HasError("RowCfg.json中，id=3，注入新数据"));

  // Injecting into a table never loaded needs no resource.
  Manager().InitCoinfig<RowCfg>(R"([{"key":5,"name":"x"}])", "Remote");
  EXPECT_EQ(Names(Manager().GetAllConfig<RowCfg>("Remote")), std::vector<std::string>{"5x"});
  EXPECT_EQ(reads.count("Data/Remote"), 0u);
}

TEST_F(ConfigMgrTest, AFailingInjectionIsLoggedWithItsTextAndKeepsThePreviousTable) {
  Manager().InitCoinfig<RowCfg>(R"([{"key":1,"name":"kept"}])");
  // The array with one good row followed by "x" matters most: the whole text must be rejected,
  // without key 2 slipping into the table that is kept.
  const std::string_view bad[] = {"not json", R"({"key":2})", "[1,2]", R"([{"key":2},"x"])", ""};
  for (std::string_view json : bad) {
    log.errors.clear();
    Manager().InitCoinfig<RowCfg>(json);
    EXPECT_TRUE(log.HasError("RowCfg注入数据源有误:\"" + std::string(json) + "\"")) << json;
    EXPECT_EQ(Names(Manager().GetAllConfig<RowCfg>()), std::vector<std::string>{"1kept"}) << json;
  }
}

TEST_F(ConfigMgrTest, AMissingRowGivesNoneAndKeepsTheTableLoaded) {
  AddTable("RowCfg", R"([{"key":1}])");
  EXPECT_EQ(Manager().GetConfig<RowCfg>(9), nullptr);
  EXPECT_TRUE(log.HasError("表RowCfg上没有此数据9"));
  EXPECT_NE(Manager().GetConfig<RowCfg>(1), nullptr);
  EXPECT_EQ(reads["Data/RowCfg"], 1);
}

TEST_F(ConfigMgrTest, AMissingTableIsLoggedOnceAndHasNoRows) {
  EXPECT_EQ(Manager().GetConfig<RowCfg>(1), nullptr);
  EXPECT_TRUE(log.HasError("load json config file fail! path=Data/RowCfg"));
  EXPECT_TRUE(Manager().GetAllConfig<RowCfg>().empty());
  // The failure is remembered as an empty table, so the second request does not go back to the
  // resources.
  EXPECT_EQ(reads["Data/RowCfg"], 1);  // not looked for again
}

TEST_F(ConfigMgrTest, ATableThatIsNotAnArrayOfRowsLoadsEmpty) {
  const std::pair<const char*, std::string> cases[] = {
      {"Object", Scrambled(R"({"key":1})")},
      {"Numbers", Scrambled("[1,2]")},
      {"Broken", Scrambled(R"([{"key":1},)")},
      {"Plain", R"([{"key":1}])"},  // never scrambled
      {"OddBytes", Scrambled(R"([{"key":1}])") + "x"},
  };
  // Every case has its own name because a table, even one that loaded empty, is not read again.
  // "Plain" is 11 bytes long and "OddBytes" has one byte extra, so neither divides into 16-bit
  // units.
  for (const auto& [name, file] : cases) {
    files["Data/" + std::string(name)] = file;
    EXPECT_TRUE(Manager().GetAllConfig<RowCfg>(name).empty()) << name;
    EXPECT_TRUE(log.HasError(std::string(name) + ".json is not a JSON array of rows")) << name;
  }
}

TEST_F(ConfigMgrTest, RowsTakeTheirFieldsByNameAndKeepDefaultsForTheRest) {
  AddTable("RowCfg", R"([{"key":1,"weight":2,"extra":true},{"key":2,"name":7},{"name":"zero"}])");
  std::vector<std::shared_ptr<RowCfg>> rows = Manager().GetAllConfig<RowCfg>();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]->name, "unnamed");
  EXPECT_EQ(rows[0]->weight, 2.0f);
  EXPECT_EQ(rows[1]->name, "unnamed");  // wrong type: default kept, reported
  EXPECT_EQ(rows[2]->key, 0);
  for (const auto& row : rows) EXPECT_EQ(row->completed, 1);
  // The mismatched name in row 2 is reported below error level, so it lands in the others list and
  // the row itself stays in the table.
  EXPECT_FALSE(log.others.empty());
}

TEST_F(ConfigMgrTest, EveryReadRowIsCompletedOnceEvenWhenItIsDropped) {
  AddTable("CountingCfg", kThreeOneThree);
  CountingCfg::completions = 0;
  EXPECT_EQ(Manager().GetAllConfig<CountingCfg>().size(), 2u);
  Manager().GetAllConfig<CountingCfg>();
  // Three rows are read and two kept, yet all three were completed. The second call finds the
  // table loaded and completes nothing, or the count would be higher.
  EXPECT_EQ(CountingCfg::completions, 3);
}

TEST_F(ConfigMgrTest, FiltersSelectRowsInTableOrder) {
  AddTable("RowCfg", R"([{"key":4},{"key":2},{"key":9}])");
  auto even = [](const IConfig& row) { return row.Key() % 2 == 0; };
  // The empty first argument selects the table named by the type's kTableName.
  EXPECT_EQ(Names(Manager().GetAllConfig<RowCfg>({}, even)), (std::vector<std::string>{"4unnamed", "2unnamed"}));
  EXPECT_TRUE(Manager().GetAllConfig<RowCfg>({}, [](const IConfig&) { return false; }).empty());
}

TEST_F(ConfigMgrTest, NamedTablesComeFromTheirOwnResourceOrAGivenText) {
  AddTable("RowCfg", R"([{"key":1,"name":"own"}])");
  AddTable("Spare", R"([{"key":1,"name":"spare"}])");
  EXPECT_EQ(Manager().GetConfigByTable<RowCfg>("Spare", 1)->name, "spare");
  EXPECT_EQ(Manager().GetConfig<RowCfg>(1)->name, "own");

  // This overload takes scrambled text, whereas InitCoinfig takes plain JSON. It also uses the
  // text only while no table of that name is loaded; InitCoinfig replaces one that is.
  const std::string text = Scrambled(R"([{"key":2,"name":"given"}])");
  EXPECT_EQ(Names(Manager().GetAllConfig<RowCfg>(text, "Given")), std::vector<std::string>{"2given"});
  EXPECT_EQ(reads.count("Data/Given"), 0u);
  // Once loaded, the table stays what it was.
  EXPECT_EQ(Names(Manager().GetAllConfig<RowCfg>(Scrambled("[]"), "Given")), std::vector<std::string>{"2given"});
}

TEST_F(ConfigMgrTest, ATableNameStaysBoundToTheTypeItWasLoadedWith) {
  AddTable("RowCfg", R"([{"key":1}])");
  ASSERT_NE(Manager().GetConfig<RowCfg>(1), nullptr);
  // The stored rows are RowCfg objects, so handing them out as OtherCfg would reinterpret them.
  // The manager answers with no row and an error instead.
  EXPECT_EQ(Manager().GetConfigByTable<OtherCfg>("RowCfg", 1), nullptr);
  EXPECT_TRUE(Manager().GetAllConfig<OtherCfg>("RowCfg").empty());
  EXPECT_TRUE(log.HasError("RowCfg"));
}

TEST_F(ConfigMgrTest, ScrambledTextsDescrambleAndMapToRows) {
  const std::string plain = R"([{"key":1,"name":"点击瓶子 🎁"}])";
  EXPECT_EQ(*Manager().DecryptJson(Scrambled(plain)), plain);
  EXPECT_FALSE(Manager().DecryptJson("odd").Ok());

  // This path only parses: duplicates stay, OnComplete is not called, and the rows are returned by
  // value without being entered into any table.
  std::vector<RowCfg> rows = Manager().DecryptJsonMapperToObject<RowCfg>(Scrambled(kThreeOneThree));
  ASSERT_EQ(rows.size(), 3u);  // neither indexed nor completed
  EXPECT_EQ(rows[2].name, "c");
  EXPECT_EQ(rows[2].completed, 0);
  EXPECT_TRUE(Manager().DecryptJsonMapperToObject<RowCfg>("odd").empty());
}

TEST(ConfigScrambleTest, TheKeyRepeatsEveryEightUnitsAndTwiceGivesTheTextBack) {
  const std::u16string key = u"abcdefgh";
  const std::u16string zeros(20, u'\0');
  // XOR with zero gives the key itself, which makes its repetition visible: 20 units are two full
  // rounds of eight plus "abcd". XOR being its own inverse, the same call both scrambles and
  // descrambles.
  EXPECT_EQ(ConfigMgr::TextDecrypt(zeros, key), u"abcdefghabcdefghabcd");
  const std::u16string text = u"[{\"key\":1,\"message\":\"Привет\"}]";
  const std::u16string once = ConfigMgr::TextDecrypt(text, key);
  EXPECT_NE(once, text);
  EXPECT_EQ(ConfigMgr::TextDecrypt(once, key), text);
  EXPECT_EQ(ConfigMgr::TextDecrypt(text, u""), text);
}

TEST_F(ConfigMgrTest, MessagesKeepTheFirstRowOfAKeyAndLogMisses) {
  AddTable("MessageCfg",
           R"([{"key":"hi","message":"Hello","de":"Hallo"},{"key":"hi","message":"Again"},{"key":"bye","message":"Bye"}])");
  const MessageCfg* hi = Manager().GetMessageCfg("hi");
  ASSERT_NE(hi, nullptr);
  EXPECT_EQ(hi->Message(), "Hello");
  EXPECT_EQ(hi->De(), "Hallo");
  EXPECT_EQ(hi->Fr(), "");
  EXPECT_TRUE(log.HasError("MessageCfg.json中，key=hi，有重复"));
  EXPECT_EQ(Manager().GetMessageCfg(""), nullptr);
  EXPECT_TRUE(log.HasError("key不能为空"));
  EXPECT_EQ(Manager().GetMessageCfg("nope"), nullptr);
  EXPECT_TRUE(log.HasError("MessageCfg.json中，key=nope，不存在"));

  // Later messages are merged in, unlike InitCoinfig, which replaces its table: "plain" is added,
  // but "bye" keeps the text it was loaded with.
  Manager().InitMessageConfig(R"([{"key":"plain","message":"Plain"},{"key":"bye","message":"Other"}])");
  EXPECT_EQ(Manager().GetMessageCfg("plain")->Message(), "Plain");
  EXPECT_EQ(Manager().GetMessageCfg("bye")->Message(), "Bye");
}

TEST_F(ConfigMgrTest, AMissingOrEmptyMessageTableLeavesNoMessages) {
  EXPECT_EQ(Manager().GetMessageCfg("wait_loading"), nullptr);
  EXPECT_TRUE(log.HasError("load json config file fail! path=Data/MessageCfg"));
  EXPECT_TRUE(log.HasError("没有配置Message表"));

  files["Data/MessageCfg"] = "";
  // The first manager logged the same message, so the list must be emptied for the next checks to
  // mean anything.
  log.errors.clear();
  // Construction alone triggers the message load. The resource exists but holds nothing, so only
  // the missing table is reported, not a failed file load.
  ConfigMgr empty([this](const std::string& path) { return std::optional<std::string>(files[path]); },
                  std::u16string(brimful::kScrambleKey));
  EXPECT_TRUE(log.HasError("没有配置Message表"));
  EXPECT_FALSE(log.HasError("load json config file fail!"));
}

}  // namespace
