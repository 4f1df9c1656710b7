// Reading stored values the same way from any store: whole numbers, switches as 0/1, defaults for
// what is missing or damaged.
#include "Refusal.h"
#include "core/records/IniStore.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace parzella {
namespace {

TEST(StoredValues, NumbersAndSwitchesReadWholeNumbersOrTheDefault) {
    // A switch is on for every whole number but 0; a value that holds no whole number (damaged,
    // or missing) reads as the default.
    struct Case {
        const char* stored; // nullptr: the value is missing
        std::optional<std::int32_t> number;
    };
    const std::vector<Case> cases = {
        {"0", {0}},
        {"1", {1}},
        {"2", {2}}, // any whole number but 0 is on
        {"-7", {-7}},
        {" 12\t", {12}}, // blanks around it, as a hand-edited file may have
        {"+3", {3}},
        {"0 ", {0}},
        {"2147483647", {2147483647}},
        {"-2147483648", {-2147483647 - 1}},
        {"2147483648", std::nullopt}, // past 32 bits: damaged, the default
        {"99999999999", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"yes", std::nullopt},
        {"true", std::nullopt},
        {"12abc", std::nullopt},
        {"1.5", std::nullopt},
        {"0x10", std::nullopt},
        {"1 2", std::nullopt},
        {"+-1", std::nullopt},
        {nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::string what = c.stored ? std::string("stored [").append(c.stored).append("]") : "missing";
        MemoryIniStore ini;
        if (c.stored) ini.values["common/v"] = c.stored;
        EXPECT_EQ(ini.ReadInteger("common", "v", 10), c.number.value_or(10)) << what;
        EXPECT_EQ(ini.ReadBool("common", "v", true), c.number ? *c.number != 0 : true) << what;
        EXPECT_EQ(ini.ReadBool("common", "v", false), c.number ? *c.number != 0 : false) << what;
    }
}

TEST(StoredValues, SwitchesAndNumbersAreWrittenAsPlainWholeNumbers) {
    MemoryIniStore ini;
    ini.WriteBool("common", "sound", true);
    ini.WriteBool("common", "landing", false);
    ini.WriteInteger("common", "back", -3);
    EXPECT_EQ(ini.values["common/sound"], "1");
    EXPECT_EQ(ini.values["common/landing"], "0");
    EXPECT_EQ(ini.values["common/back"], "-3");
    EXPECT_EQ(ini.ReadString("common", "player", "Mr. Brain"), "Mr. Brain");
    EXPECT_EQ(ini.ReadString("other", "sound", "none"), "none") << "sections are kept apart";
}

TEST(StoredValues, ARefusedWriteIsReportedNamingTheValue) {
    MemoryIniStore ini;
    ini.refuseWrites = true;
    const auto refusal = refusalOf(ini, [&] { ini.WriteBool("common", "sound", true); });
    ASSERT_TRUE(refusal) << "the write was not refused";
    EXPECT_NE(refusal->find("sound"), std::string::npos) << *refusal;
    EXPECT_TRUE(ini.values.empty());
    EXPECT_EQ(ini.refusals(), 1u);
    EXPECT_FALSE(ini.takeRefusal()) << "a refusal is reported once";
}

TEST(StoredValues, SeveralValuesAreWrittenUpToTheFirstRefusedOne) {
    struct RefusingSecond : MemoryIniStore {
        int writes = 0;
        void WriteString(const std::string& section, const std::string& key, const std::string& value) override {
            refuseWrites = ++writes == 2;
            MemoryIniStore::WriteString(section, key, value);
        }
    } ini;
    const auto refusal = refusalOf(ini, [&] { ini.WriteStrings("common", {{"a", "1"}, {"b", "2"}, {"c", "3"}}); });
    ASSERT_TRUE(refusal);
    EXPECT_NE(refusal->find("\"b\""), std::string::npos) << *refusal;
    EXPECT_EQ(ini.writes, 2) << "no value is written after the refused one";
    EXPECT_EQ(ini.values, (std::map<std::string, std::string>{{"common/a", "1"}}));
}

} // namespace
} // namespace parzella
