// What the best-scores dialog writes when it closes: the typed name at the new entry's row, the list
// merged with what another running copy wrote meanwhile, and a refused write reported, not lost.
#include "windows/dialogs/ScoreEntry.h"
#include "core/records/IniStore.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using parzella::MemoryIniStore;
using parzella::win::ScoreEntry;

namespace {

// The store as "player0".."player9", then "player".
std::vector<std::string> stored(MemoryIniStore& ini) {
    std::vector<std::string> out;
    for (int i = 0; i < 10; ++i)
        out.push_back(ini.ReadString("common", "player" + std::to_string(i), "-"));
    out.push_back(ini.ReadString("common", "player", "-"));
    return out;
}

class ScoreEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ini.values["common/player0"] = "300,Anna";
        ini.values["common/player1"] = "100,Bernd";
        ini.values["common/player"] = "Jörg";
    }
    MemoryIniStore ini;
};

TEST_F(ScoreEntryTest, OkWritesTheTypedNameAtTheNewRowAndAllElevenValues) {
    ScoreEntry entry(ini);
    ASSERT_TRUE(entry.begin(150, 1));
    EXPECT_TRUE(entry.entering());
    EXPECT_EQ(entry.list().FNewRank, 1);
    EXPECT_EQ(entry.list().FNames[1], "Jörg"); // offered under the last name until typed
    EXPECT_EQ(entry.finish(true, false, "Zoë, die Erste"), std::nullopt);
    const std::vector<std::string> want{"300,Anna",    "150,Zoë, die Erste", "100,Bernd",     "0,Mr. Brain",
                                        "0,Mr. Brain", "0,Mr. Brain",        "0,Mr. Brain",   "0,Mr. Brain",
                                        "0,Mr. Brain", "0,Mr. Brain",        "Zoë, die Erste"};
    EXPECT_EQ(stored(ini), want);
}

TEST_F(ScoreEntryTest, EntriesAnotherCopyWroteMeanwhileAreMergedBeforeTheNewOne) {
    ScoreEntry entry(ini);
    ASSERT_TRUE(entry.begin(150, 1));
    // While the dialog is open, another running copy of the game writes its own best score.
    ini.values["common/player0"] = "500,Carla";
    ini.values["common/player1"] = "300,Anna";
    ini.values["common/player2"] = "100,Bernd";
    ASSERT_EQ(entry.finish(true, false, "Zoë"), std::nullopt);
    const auto s = stored(ini);
    EXPECT_EQ(s[0], "500,Carla");
    EXPECT_EQ(s[1], "300,Anna");
    EXPECT_EQ(s[2], "150,Zoë");
    EXPECT_EQ(s[3], "100,Bernd");
    EXPECT_EQ(entry.list().FNewRank, 2);
}

TEST_F(ScoreEntryTest, ARefusedWriteIsReportedByNameAndTheEntryIsWrittenWithTheNextOk) {
    ScoreEntry entry(ini);
    ASSERT_TRUE(entry.begin(150, 1));
    ini.refuseWrites = true;
    const auto refused = entry.finish(true, false, "Zoë");
    ASSERT_TRUE(refused.has_value());
    EXPECT_NE(refused->find("player"), std::string::npos) << *refused; // names the value
    EXPECT_EQ(ini.values["common/player1"], "100,Bernd");              // nothing half written
    EXPECT_EQ(entry.list().FNames[1], "Zoë");                          // the list keeps it
    // The store takes writes again: the list, only looked at, still offers the entry's name box with
    // the name typed, and OK brings the entry along.
    ini.refuseWrites = false;
    ASSERT_TRUE(entry.begin(0, 0));
    ASSERT_TRUE(entry.entering());
    EXPECT_EQ(entry.list().FNewRank, 1);
    EXPECT_EQ(entry.offeredName(), "Zoë");
    EXPECT_EQ(entry.finish(true, false, entry.offeredName()), std::nullopt);
    EXPECT_EQ(ini.values["common/player1"], "150,Zoë");
    // Written now: the next look shows no name box.
    ASSERT_TRUE(entry.begin(0, 0));
    EXPECT_FALSE(entry.entering());
}

struct Closing {
    const char* what;
    int score;
    int mode;
    bool ok;
    bool clearAll;
    bool shown;
    std::vector<std::string> store; // player0, player1, player2, player
};

void PrintTo(const Closing& c, std::ostream* os) {
    *os << c.what;
}

class ScoreEntryClosing : public ScoreEntryTest, public ::testing::WithParamInterface<Closing> {};

TEST_P(ScoreEntryClosing, StoreHoldsWhatTheWayOfClosingMeans) {
    const Closing& c = GetParam();
    ScoreEntry entry(ini);
    ASSERT_EQ(entry.begin(c.score, c.mode), c.shown) << c.what;
    if (c.shown) {
        EXPECT_EQ(entry.finish(c.ok, c.clearAll, "Zoë"), std::nullopt);
    }
    const auto s = stored(ini);
    EXPECT_EQ((std::vector<std::string>{s[0], s[1], s[2], s[10]}), c.store) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ScoreEntryClosing,
    ::testing::Values(
        // Closed by the close box while a name is entered: the entry is kept under the typed name,
        // and the clear box needs OK.
        Closing{"close box while entering",
                150,
                1,
                false,
                true,
                true,
                {"300,Anna", "150,Zoë", "100,Bernd", "Zoë"}},
        // Only looked at and closed: nothing is written.
        Closing{"close box, looking only", 0, 0, false, false, true, {"300,Anna", "100,Bernd", "-", "Jörg"}},
        // Looked at and left with OK: all eleven values are written as they are.
        Closing{
            "ok, looking only", 0, 0, true, false, true, {"300,Anna", "100,Bernd", "0,Mr. Brain", "Jörg"}},
        // Clear with OK empties everything, the new entry too, and the name goes back to the default.
        Closing{"clear with ok",
                150,
                1,
                true,
                true,
                true,
                {"0,Mr. Brain", "0,Mr. Brain", "0,Mr. Brain", "Mr. Brain"}},
        // An equal score goes below the entry it ties with; one that beats none is not shown.
        Closing{"tie goes below", 100, 1, true, false, true, {"300,Anna", "100,Bernd", "100,Zoë", "Zoë"}},
        Closing{"no entry made", 0, 1, true, false, false, {"300,Anna", "100,Bernd", "-", "Jörg"}}));

} // namespace
