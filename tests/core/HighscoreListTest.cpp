// The list of best scores without any window: reading, the insertion rule, OK and its writes.
#include "Refusal.h"
#include "core/records/HighscoreList.h"
#include "core/records/IniStore.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace parzella {
namespace {

using Entries = std::vector<std::pair<std::string, std::int32_t>>; // top to bottom

std::string key(int i) {
    return "common/player" + std::to_string(i);
}

// A store holding the given entries as "score,name" in player0.. upward.
MemoryIniStore storeWith(const Entries& entries) {
    MemoryIniStore ini;
    for (std::size_t i = 0; i < entries.size(); ++i)
        ini.values[key(static_cast<int>(i))] = std::to_string(entries[i].second) + "," + entries[i].first;
    return ini;
}

Entries entriesOf(const HighscoreList& list) {
    Entries e;
    for (std::size_t i = 0; i < HighscoreList::Size; ++i)
        e.emplace_back(list.FNames[i], list.FScores[i]);
    return e;
}

// Ten entries: the given ones on top, the rest empty.
Entries padded(Entries top) {
    while (top.size() < HighscoreList::Size)
        top.emplace_back("Mr. Brain", 0);
    return top;
}

const Entries fullList = {{"Anna", 900},  {"Bert", 800}, {"Cleo", 700}, {"Dora", 600}, {"Emil", 500},
                          {"Fritz", 400}, {"Gina", 300}, {"Hugo", 200}, {"Ida", 100},  {"Jan", 50}};

struct OfferCase {
    const char* what;
    Entries stored;
    std::int32_t score;
    int newRank; // -1: does not make the list
    Entries after;
};

void PrintTo(const OfferCase& c, std::ostream* os) {
    *os << c.what;
}

class Offering : public ::testing::TestWithParam<OfferCase> {};

TEST_P(Offering, PutsTheScoreInFrontOfTheFirstEntryItBeats) {
    const OfferCase& c = GetParam();
    MemoryIniStore ini = storeWith(c.stored);
    ini.values["common/player"] = "Zoe";
    HighscoreList list;
    list.load(ini);
    const auto storedBefore = ini.values;

    EXPECT_EQ(list.offer(c.score), c.newRank >= 0);
    EXPECT_EQ(list.FNewRank, c.newRank);
    EXPECT_EQ(entriesOf(list), c.after);
    EXPECT_EQ(ini.values, storedBefore) << "offering alone writes nothing";
}

INSTANTIATE_TEST_SUITE_P(
    HighscoreList, Offering,
    ::testing::Values(OfferCase{"zero_to_an_empty_list", {}, 0, -1, padded({})},
                      OfferCase{"one_to_an_empty_list", {}, 1, 0, padded({{"Zoe", 1}})},
                      OfferCase{"one_goes_to_the_first_row_holding_zero",
                                {{"Anna", 5}, {"Bert", 3}},
                                1,
                                2,
                                padded({{"Anna", 5}, {"Bert", 3}, {"Zoe", 1}})},
                      OfferCase{"one_beats_a_negative_entry",
                                {{"Anna", 5}, {"Neg", -3}},
                                1,
                                1,
                                padded({{"Anna", 5}, {"Zoe", 1}, {"Neg", -3}})},
                      OfferCase{"an_equal_score_goes_below_all_its_equals",
                                {{"Anna", 9}, {"Bert", 7}, {"Cleo", 7}, {"Dora", 4}},
                                7,
                                3,
                                padded({{"Anna", 9}, {"Bert", 7}, {"Cleo", 7}, {"Zoe", 7}, {"Dora", 4}})},
                      OfferCase{"beating_entry_0_moves_all_down_and_drops_the_last",
                                fullList,
                                1000,
                                0,
                                {{"Zoe", 1000},
                                 {"Anna", 900},
                                 {"Bert", 800},
                                 {"Cleo", 700},
                                 {"Dora", 600},
                                 {"Emil", 500},
                                 {"Fritz", 400},
                                 {"Gina", 300},
                                 {"Hugo", 200},
                                 {"Ida", 100}}},
                      OfferCase{"beating_only_entry_9_replaces_it",
                                fullList,
                                51,
                                9,
                                {{"Anna", 900},
                                 {"Bert", 800},
                                 {"Cleo", 700},
                                 {"Dora", 600},
                                 {"Emil", 500},
                                 {"Fritz", 400},
                                 {"Gina", 300},
                                 {"Hugo", 200},
                                 {"Ida", 100},
                                 {"Zoe", 51}}},
                      OfferCase{"equal_to_the_last_of_a_full_list_does_not_qualify", fullList, 50, -1,
                                fullList},
                      OfferCase{"a_list_stored_out_of_order_is_not_sorted",
                                {{"Low", 10}, {"High", 500}, {"Mid", 200}},
                                20,
                                0,
                                padded({{"Zoe", 20}, {"Low", 10}, {"High", 500}, {"Mid", 200}})},
                      OfferCase{"out_of_order_the_first_beaten_entry_from_the_top_decides",
                                {{"High", 500}, {"Low", 10}, {"Mid", 200}},
                                300,
                                1,
                                padded({{"High", 500}, {"Zoe", 300}, {"Low", 10}, {"Mid", 200}})}),
    [](const auto& info) { return std::string(info.param.what); });

struct ReadCase {
    const char* what;
    std::string stored;
    std::string name;
    std::int32_t score;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.what;
}

class Reading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(Reading, SplitsAtTheFirstCommaOrGivesTheEmptyEntry) {
    const ReadCase& c = GetParam();
    MemoryIniStore ini;
    ini.values[key(4)] = c.stored;
    HighscoreList list;
    list.load(ini);
    EXPECT_EQ(list.FNames[4], c.name);
    EXPECT_EQ(list.FScores[4], c.score);
    EXPECT_EQ(list.FNames[3], "Mr. Brain");
    EXPECT_EQ(list.FScores[3], 0);
}

INSTANTIATE_TEST_SUITE_P(
    HighscoreList, Reading,
    ::testing::Values(ReadCase{"plain", "120,Bob", "Bob", 120},
                      ReadCase{"commas_in_the_name", "7,Smith, John, Jr.", "Smith, John, Jr.", 7},
                      ReadCase{"empty_name", "3,", "", 3}, ReadCase{"negative", "-15,Neg", "Neg", -15},
                      ReadCase{"largest_32_bit", "2147483647,Max", "Max", 2147483647},
                      ReadCase{"smallest_32_bit", "-2147483648,Min", "Min", -2147483647 - 1},
                      ReadCase{"umlauts_kept", "5,Jürgen Groß", "Jürgen Groß", 5},
                      ReadCase{"empty_value", "", "Mr. Brain", 0},
                      ReadCase{"no_comma", "1234", "Mr. Brain", 0},
                      ReadCase{"not_a_number", "abc,Name", "Mr. Brain", 0},
                      ReadCase{"number_with_trailing_letters", "12x,Name", "Mr. Brain", 0},
                      ReadCase{"nothing_before_the_comma", ",Name", "Mr. Brain", 0},
                      ReadCase{"too_large_for_32_bits", "99999999999,Name", "Mr. Brain", 0},
                      ReadCase{"just_past_32_bits", "2147483648,Name", "Mr. Brain", 0}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(HighscoreList, EmptyStoreGivesTenEmptyEntriesAndTheDefaultName) {
    MemoryIniStore ini;
    HighscoreList list;
    list.load(ini);
    EXPECT_EQ(entriesOf(list), padded({}));
    EXPECT_EQ(list.FPlayer, "Mr. Brain");
    EXPECT_EQ(list.FNewRank, -1);
}

TEST(HighscoreList, StoredNamesAreCutToWhatTheNameBoxTakes) {
    struct Case {
        const char* what;
        std::string stored;
        std::string expected;
    };
    const std::string limit(HighscoreList::MaxNameLength, 'x');
    const std::string euro = "\xE2\x82\xAC";      // one UTF-16 unit
    const std::string clef = "\xF0\x9D\x84\x9E"; // two UTF-16 units
    const std::vector<Case> cases = {
        {"exactly the limit", limit, limit},
        {"one megabyte", std::string(1 << 20, 'x'), limit},
        {"three-byte characters count once", std::string(limit.size() - 1, 'x') + euro + "yz",
         std::string(limit.size() - 1, 'x') + euro},
        {"a pair is never split", std::string(limit.size() - 1, 'x') + clef, std::string(limit.size() - 1, 'x')},
        {"short names stay", "Jürgen Weiß", "Jürgen Weiß"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryIniStore ini;
        ini.values[key(0)] = "42," + c.stored;
        ini.values["common/player"] = c.stored;
        HighscoreList list;
        list.load(ini);
        EXPECT_EQ(list.FNames[0], c.expected);
        EXPECT_EQ(list.FScores[0], 42);
        EXPECT_EQ(list.FPlayer, c.expected);
    }
}

// The eleven values OK writes, in the order written.
struct RecordingStore : MemoryIniStore {
    std::vector<std::string> written;
    int refuseAt = -1; // the index of the first write to refuse
    void WriteString(const std::string& section, const std::string& k, const std::string& value) override {
        if (static_cast<int>(written.size()) == refuseAt)
            return refuse("Cannot write the value \"" + k + "\"");
        written.push_back(k + "=" + value);
        MemoryIniStore::WriteString(section, k, value);
    }
};

TEST(HighscoreList, OkWritesThePlayerThenAllTenEntriesInOrder) {
    RecordingStore ini;
    ini.values = storeWith({{"Anna", 30}, {"Bert", 20}}).values;
    ini.values["common/player"] = "Bert";
    HighscoreList list;
    list.load(ini);
    ASSERT_TRUE(list.offer(25));
    list.confirm(ini, false, "Carla, the 2nd");

    EXPECT_EQ(ini.written,
              (std::vector<std::string>{
                  "player=Carla, the 2nd", "player0=30,Anna", "player1=25,Carla, the 2nd", "player2=20,Bert",
                  "player3=0,Mr. Brain", "player4=0,Mr. Brain", "player5=0,Mr. Brain", "player6=0,Mr. Brain",
                  "player7=0,Mr. Brain", "player8=0,Mr. Brain", "player9=0,Mr. Brain"}));
}

TEST(HighscoreList, OkWithoutANewEntryStillWritesAllElevenValuesUnchanged) {
    RecordingStore ini;
    ini.values = storeWith(fullList).values;
    ini.values["common/player"] = "Ida";
    HighscoreList list;
    list.load(ini);
    list.confirm(ini, false, "whatever the box holds");

    ASSERT_EQ(ini.written.size(), 11u);
    EXPECT_EQ(ini.written[0], "player=Ida");
    EXPECT_EQ(ini.written[10], "player9=50,Jan");
    EXPECT_EQ(entriesOf(list), fullList);
}

TEST(HighscoreList, NamesWithCommasAndTheEmptyNameSurviveARestart) {
    MemoryIniStore ini;
    HighscoreList first;
    first.load(ini);
    ASSERT_TRUE(first.offer(10));
    first.confirm(ini, false, "O'Neil, Kim");
    ASSERT_TRUE(first.offer(5));
    first.confirm(ini, false, "");
    EXPECT_EQ(ini.values["common/player1"], "5,");

    HighscoreList second;
    second.load(ini);
    EXPECT_EQ(entriesOf(second), padded({{"O'Neil, Kim", 10}, {"", 5}}));
    EXPECT_EQ(second.FPlayer, "");
}

TEST(HighscoreList, ClearingWhileANewEntryIsEnteredEmptiesAllAndWritesAll) {
    RecordingStore ini;
    ini.values = storeWith(fullList).values;
    ini.values["common/player"] = "Ida";
    HighscoreList list;
    list.load(ini);
    ASSERT_TRUE(list.offer(650));
    list.confirm(ini, true, "Typed Name");

    EXPECT_EQ(entriesOf(list), padded({}));
    EXPECT_EQ(list.FPlayer, "Mr. Brain");
    EXPECT_EQ(list.FNewRank, -1);
    ASSERT_EQ(ini.written.size(), 11u);
    EXPECT_EQ(ini.written[0], "player=Mr. Brain");
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(ini.written[static_cast<std::size_t>(i + 1)],
                  "player" + std::to_string(i) + "=0,Mr. Brain");
}

TEST(HighscoreList, OkAgainWithoutANewOfferWritesTheSameNameIntoTheSameEntry) {
    MemoryIniStore ini;
    HighscoreList list;
    list.load(ini);
    ASSERT_TRUE(list.offer(8));
    list.confirm(ini, false, "Uta");
    const auto after = ini.values;
    list.confirm(ini, false, "Uta");
    EXPECT_EQ(ini.values, after);
    EXPECT_EQ(list.FNewRank, 0);
}

TEST(HighscoreList, AScoreThatDoesNotQualifyEndsTheNameEntryOfTheLastOne) {
    MemoryIniStore ini = storeWith(fullList);
    HighscoreList list;
    list.load(ini);
    ASSERT_TRUE(list.offer(999));
    EXPECT_FALSE(list.offer(1));
    list.confirm(ini, false, "Late Name");
    EXPECT_EQ(list.FNames[0], "Mr. Brain") << "the box no longer names an entry";
}

// Another running copy of the game writes to the same store between this list's offer and its OK:
// OK reads the stored list again and puts this list's own new entries into it, so no score is lost.
TEST(HighscoreList, OkMergesWhatAnotherCopyWroteMeanwhile) {
    MemoryIniStore ini = storeWith({{"Anna", 90}, {"Bert", 40}});
    HighscoreList list;
    list.load(ini);
    ASSERT_TRUE(list.offer(60));
    ASSERT_EQ(list.FNewRank, 1);

    // The other copy put in 70 and 65 meanwhile.
    ini.values = storeWith({{"Anna", 90}, {"Otto", 70}, {"Pia", 65}, {"Bert", 40}}).values;
    list.confirm(ini, false, "Zoe");
    EXPECT_EQ(entriesOf(list), padded({{"Anna", 90}, {"Otto", 70}, {"Pia", 65}, {"Zoe", 60}, {"Bert", 40}}));
    EXPECT_EQ(list.FNewRank, 3) << "the name box names the entry where it now stands";
    EXPECT_EQ(ini.values["common/player3"], "60,Zoe");

    // It writes again and moves this entry down; OK again renames it there and keeps the other's.
    ini.values = storeWith({{"Anna", 90}, {"Otto", 70}, {"Pia", 65}, {"Quin", 62}, {"Zoe", 60}, {"Bert", 40}}).values;
    list.confirm(ini, false, "Zoe Z.");
    EXPECT_EQ(entriesOf(list),
              padded({{"Anna", 90}, {"Otto", 70}, {"Pia", 65}, {"Quin", 62}, {"Zoe Z.", 60}, {"Bert", 40}}));
    EXPECT_EQ(list.FNewRank, 4);
}

TEST(HighscoreList, AnEntryPushedOutMeanwhileIsNotWrittenBack) {
    MemoryIniStore ini = storeWith({{"Anna", 90}});
    HighscoreList list;
    list.load(ini);
    ASSERT_TRUE(list.offer(30));
    ASSERT_TRUE(list.offer(20));

    // Ten better scores arrive from the other copy before OK.
    ini.values = storeWith(fullList).values;
    list.confirm(ini, false, "Zoe");
    EXPECT_EQ(entriesOf(list), fullList);
    EXPECT_EQ(list.FNewRank, -1);
    EXPECT_EQ(ini.values["common/player9"], "50,Jan");
}

TEST(HighscoreList, ARefusedWriteStopsTheWritesAfterItAndKeepsTheListInMemory) {
    for (int refuseAt : {0, 1, 5, 10}) {
        SCOPED_TRACE("refused write " + std::to_string(refuseAt));
        RecordingStore ini;
        ini.refuseAt = refuseAt;
        HighscoreList list;
        list.load(ini);
        ASSERT_TRUE(list.offer(77));
        EXPECT_TRUE(refusalOf(ini, [&] { list.confirm(ini, false, "Kai"); }));
        EXPECT_EQ(ini.written.size(), static_cast<std::size_t>(refuseAt));
        EXPECT_EQ(ini.values.size(), static_cast<std::size_t>(refuseAt));
        EXPECT_EQ(list.FNames[0], "Kai");
        EXPECT_EQ(list.FScores[0], 77);
        EXPECT_EQ(list.FPlayer, "Kai");
    }
}

TEST(HighscoreList, EntriesWhoseWriteWasRefusedAreWrittenWithTheNext) {
    RecordingStore ini;
    ini.values = storeWith({{"Anna", 90}}).values;
    HighscoreList list;
    list.load(ini);
    ASSERT_TRUE(list.offer(50));
    ini.refuseAt = 0;
    ASSERT_TRUE(refusalOf(ini, [&] { list.confirm(ini, false, "Kai"); }));

    // Another game ends before the store takes writes again; its OK writes both new entries.
    ASSERT_TRUE(list.offer(40));
    ini.refuseAt = -1;
    ini.written.clear();
    EXPECT_FALSE(refusalOf(ini, [&] { list.confirm(ini, false, "Kai"); }));
    EXPECT_EQ(ini.values[key(0)], "90,Anna");
    EXPECT_EQ(ini.values[key(1)], "50,Kai");
    EXPECT_EQ(ini.values[key(2)], "40,Kai");
    EXPECT_EQ(list.FNewRank, 2);
}

} // namespace
} // namespace parzella
