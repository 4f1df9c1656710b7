// The settings store in the registry: values as texts, damaged values, refused writes, and two
// running copies of the game writing best scores at once.
#include "windows/store/RegistryStore.h"
#include "TestKey.h"
#include "core/game/Tongue.h"
#include "core/records/HighscoreList.h"
#include "windows/WideText.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace parzella::win {
namespace {

using testing::TestKey;

std::string testName() {
    return ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

class RegistryStoreTest : public ::testing::Test {
protected:
    RegistryStoreTest() : key(widen(testName())), store(key.root()) {}
    ~RegistryStoreTest() override { Tongue = 1; }
    TestKey key;
    RegistryStore store;
};

// The message of the refusal a write met, or nothing.
template <typename F> std::optional<std::string> refusalOf(F write) {
    try {
        write();
    } catch (const SettingsWriteError& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

TEST_F(RegistryStoreTest, TextsComeBackAsWrittenAndLieInTheRegistryAsUtf16Texts) {
    const std::string longest = HighscoreList::cutName(std::string(40000, 'x'));
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"player", "Jürgen Groß"},
        {"player0", "15,Ärger, Öl und Übermut"},
        {"player1", ""},
        {"player2", "7,\xF0\x9F\x8E\xB2 Würfel"}, // a character outside the basic plane
        {"player3", "3," + longest},
        {"left", "-12"},
    };
    for (const auto& [name, value] : cases)
        store.WriteString("common", name, value);
    for (const auto& [name, value] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(store.readValue("common", name), value);
        // As another program (the registry editor, an older copy) sees it: REG_SZ, UTF-16, the size
        // counting the terminating zero.
        const auto raw = key.get(widen(name));
        ASSERT_TRUE(raw.exists);
        EXPECT_EQ(raw.type, static_cast<DWORD>(REG_SZ));
        EXPECT_EQ(raw.text(), widen(value) + L'\0');
    }
    EXPECT_EQ(key.get(L"player").text(), std::wstring(L"J\u00fcrgen Gro\u00df") + L'\0');
}

TEST_F(RegistryStoreTest, ValuesWrittenByHandReadAsTheirText) {
    // No terminating zero, as a hand-made value may lack it; an INI file's reading of the numbers.
    key.put(L"back", REG_SZ, L"13", 2 * sizeof(wchar_t));
    key.putText(L"sound", L"2");
    EXPECT_EQ(store.readValue("common", "back"), "13");
    EXPECT_EQ(store.ReadInteger("common", "back", 0), 13);
    EXPECT_TRUE(store.ReadBool("common", "sound", false));
}

TEST_F(RegistryStoreTest, ReadingAMissingStoreGivesTheDefaultsAndCreatesNothing) {
    EXPECT_EQ(store.readValue("common", "sound"), std::nullopt);
    EXPECT_TRUE(store.ReadBool("common", "sound", true));
    EXPECT_EQ(store.ReadString("common", "player", "Mr. Brain"), "Mr. Brain");
    store.DeleteValue("common", "MainFormColor");
    EXPECT_FALSE(key.sectionExists());

    store.WriteString("common", "back", "3");
    EXPECT_EQ(store.readValue("common", "sound"), std::nullopt);
    EXPECT_EQ(store.readValue("other", "back"), std::nullopt);
}

TEST_F(RegistryStoreTest, DeleteRemovesTheValueOnly) {
    store.WriteString("common", "MainForm", "200,0,1,10,10,530,400");
    store.WriteString("common", "MainFormFont", "x");
    store.DeleteValue("common", "MainFormFont");
    store.DeleteValue("common", "MainFormColor");
    EXPECT_FALSE(key.get(L"MainFormFont").exists);
    EXPECT_EQ(store.readValue("common", "MainForm"), "200,0,1,10,10,530,400");
}

struct Damage {
    const char* what;
    DWORD type;
    std::vector<BYTE> bytes;
};

std::vector<BYTE> bytesOf(const std::wstring& text, bool terminated = true) {
    const auto* p = reinterpret_cast<const BYTE*>(text.c_str());
    return std::vector<BYTE>(p, p + (text.size() + (terminated ? 1 : 0)) * sizeof(wchar_t));
}

TEST_F(RegistryStoreTest, AValueOfAnotherTypeOrSizeReadsAsTheDefault) {
    const DWORD one = 1;
    const std::vector<Damage> cases = {
        {"a number", REG_DWORD,
         std::vector<BYTE>(reinterpret_cast<const BYTE*>(&one),
                           reinterpret_cast<const BYTE*>(&one) + sizeof one)},
        {"bytes", REG_BINARY, {'1', 0}},
        {"an expandable text", REG_EXPAND_SZ, bytesOf(L"1")},
        {"a list of texts", REG_MULTI_SZ, bytesOf(std::wstring(L"1\0", 2))},
        {"a text with a zero inside", REG_SZ,
         bytesOf(std::wstring(L"1\0"
                              L"2",
                              3))},
        {"a text longer than any the game writes", REG_SZ,
         bytesOf(std::wstring(RegistryStore::MaxValueChars + 1, L'7'))},
        {"a 10 MB text", REG_SZ, bytesOf(std::wstring(5u << 20, L'7'))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        key.put(L"back", c.type, c.bytes.data(), static_cast<DWORD>(c.bytes.size()));
        key.put(L"player0", c.type, c.bytes.data(), static_cast<DWORD>(c.bytes.size()));
        EXPECT_FALSE(store.readValue("common", "back").has_value());
        EXPECT_EQ(store.ReadInteger("common", "back", 0), 0);
        HighscoreList list;
        list.load(store);
        EXPECT_EQ(list.FScores[0], 0);
        EXPECT_EQ(list.FNames[0], HighscoreList::EmptyName);
    }
    // The longest text the game could write is no damage.
    const std::wstring longest(RegistryStore::MaxValueChars, L'7');
    key.put(L"back", REG_SZ, longest.c_str(), static_cast<DWORD>((longest.size() + 1) * sizeof(wchar_t)));
    EXPECT_EQ(store.readValue("common", "back")->size(), longest.size());
}

TEST_F(RegistryStoreTest, BestScoresComeBackAfterARestart) {
    {
        HighscoreList list;
        list.load(store);
        ASSERT_TRUE(list.offer(42));
        list.confirm(store, false, "Zoë, die Größte");
        ASSERT_TRUE(list.offer(7));
        list.confirm(store, false, "");
    }
    RegistryStore again(key.root());
    HighscoreList list;
    list.load(again);
    EXPECT_EQ(list.FNames[0], "Zoë, die Größte");
    EXPECT_EQ(list.FScores[0], 42);
    EXPECT_EQ(list.FNames[1], "");
    EXPECT_EQ(list.FScores[1], 7);
    EXPECT_EQ(list.FPlayer, "");
    EXPECT_EQ(key.get(L"player0").text(), widen("42,Zoë, die Größte") + L'\0');
    EXPECT_EQ(key.get(L"player1").text(), std::wstring(L"7,") + L'\0');
    EXPECT_EQ(key.get(L"player9").text(), std::wstring(L"0,Mr. Brain") + L'\0');
}

TEST_F(RegistryStoreTest, ARefusedWriteNamesTheValueAndTheKeyInTheCurrentLanguage) {
    store.WriteString("common", "back", "2");
    key.makeReadOnly();
    const std::string where = "HKEY_CURRENT_USER\\" + narrow(key.root()) + "\\common";
    for (const std::int32_t tongue : {1, 2}) {
        Tongue = tongue;
        SCOPED_TRACE(tongue);
        const auto write = refusalOf([&] { store.WriteString("common", "sound", "0"); });
        ASSERT_TRUE(write);
        EXPECT_NE(write->find("\"sound\""), std::string::npos) << *write;
        EXPECT_NE(write->find("\"0\""), std::string::npos) << *write;
        EXPECT_NE(write->find(where), std::string::npos) << *write;
        EXPECT_NE(write->find(tongue == 1 ? "lässt sich nicht" : "Cannot write"), std::string::npos)
            << *write;

        const auto del = refusalOf([&] { store.DeleteValue("common", "back"); });
        ASSERT_TRUE(del);
        EXPECT_NE(del->find("\"back\""), std::string::npos) << *del;
        EXPECT_NE(del->find(where), std::string::npos) << *del;
    }
    EXPECT_EQ(store.refusals(), 4u);
    // Deleting what is not there asks nothing of the registry, and nothing was changed.
    EXPECT_EQ(refusalOf([&] { store.DeleteValue("common", "MainFormColor"); }), std::nullopt);
    EXPECT_EQ(store.readValue("common", "back"), "2");
    EXPECT_EQ(store.readValue("common", "sound"), std::nullopt);
}

TEST_F(RegistryStoreTest, ASectionThatCannotBeCreatedIsNamedInTheRefusal) {
    // Under a key that lives only until the next start of the system no lasting key can be made.
    HKEY k = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, key.root().c_str(), 0, nullptr, REG_OPTION_VOLATILE,
                              KEY_READ, nullptr, &k, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(k);
    Tongue = 2;
    const auto refused = refusalOf([&] { store.WriteInteger("common", "back", 5); });
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->find("HKEY_CURRENT_USER\\" + narrow(key.root()) + "\\common"), std::string::npos)
        << *refused;
    EXPECT_NE(refused->find("\"back\""), std::string::npos) << *refused;
}

TEST_F(RegistryStoreTest, AListRefusedPartWayKeepsTheOldValuesWhole) {
    store.WriteString("common", "player", "Alt");
    store.WriteString("common", "player0", "9,Alt");
    // The registry takes no value name longer than 16383 characters.
    const std::string tooLong(16384, 'n');
    const auto refused = refusalOf([&] {
        store.WriteStrings("common", {{"player", "Neu"},
                                      {"player0", "12,Neu"},
                                      {"player1", "9,Alt"},
                                      {tooLong, "x"},
                                      {"player2", "0,Mr. Brain"}});
    });
    ASSERT_TRUE(refused);
    std::string named = "\"";
    named += tooLong.substr(0, 50);
    EXPECT_NE(refused->find(named), std::string::npos);
    EXPECT_EQ(store.readValue("common", "player"), "Alt");
    EXPECT_EQ(store.readValue("common", "player0"), "9,Alt");
    EXPECT_FALSE(key.get(L"player1").exists);
    EXPECT_FALSE(key.get(L"player2").exists);
}

// Whether another thread could take the store's mutex now.
DWORD otherThreadWaits(const std::wstring& root) {
    DWORD result = 0;
    std::thread([&] {
        HANDLE m = OpenMutexW(SYNCHRONIZE, FALSE, RegistryStore::mutexName(root).c_str());
        if (!m) {
            result = WAIT_OBJECT_0; // nobody holds a mutex that does not exist
            return;
        }
        result = WaitForSingleObject(m, 0);
        if (result == WAIT_OBJECT_0 || result == WAIT_ABANDONED) ReleaseMutex(m);
        CloseHandle(m);
    }).join();
    return result;
}

TEST_F(RegistryStoreTest, UpdatesNestAndHoldTheMutexUntilTheOutermostEnds) {
    store.beginUpdate();
    EXPECT_EQ(otherThreadWaits(key.root()), static_cast<DWORD>(WAIT_TIMEOUT));
    store.beginUpdate();
    store.endUpdate();
    EXPECT_EQ(otherThreadWaits(key.root()), static_cast<DWORD>(WAIT_TIMEOUT));
    store.endUpdate();
    EXPECT_EQ(otherThreadWaits(key.root()), static_cast<DWORD>(WAIT_OBJECT_0));
}

TEST_F(RegistryStoreTest, AMutexLeftByACopyThatDiedIsTakenOver) {
    // A thread that ends while holding a mutex abandons it, as a killed copy of the game does.
    std::thread([&] {
        HANDLE m = CreateMutexW(nullptr, TRUE, RegistryStore::mutexName(key.root()).c_str());
        (void)m; // neither released nor closed
    }).join();
    store.beginUpdate();
    store.WriteString("common", "player", "Überlebender");
    EXPECT_EQ(otherThreadWaits(key.root()), static_cast<DWORD>(WAIT_TIMEOUT));
    store.endUpdate();
    EXPECT_EQ(otherThreadWaits(key.root()), static_cast<DWORD>(WAIT_OBJECT_0));
    EXPECT_EQ(store.readValue("common", "player"), "Überlebender");
}

// Two running copies of the game, each a process of its own, each inserting scores through the
// best-score list's own read-merge-write. The store reads slowly here, so that the copies'
// updates would interleave if nothing kept them apart.
class SlowStore : public RegistryStore {
public:
    using RegistryStore::RegistryStore;
    std::optional<std::string> readValue(const std::string& section, const std::string& key) override {
        auto v = RegistryStore::readValue(section, key);
        Sleep(1);
        return v;
    }
};

constexpr int ScoresPerCopy = 25;

void insertScores(const std::wstring& root, int first, const std::string& name) {
    SlowStore store(root);
    HighscoreList list;
    list.load(store);
    for (int i = 0; i < ScoresPerCopy; ++i) {
        if (list.offer(first + 2 * i)) list.confirm(store, false, name);
    }
}

std::wstring environment(const wchar_t* name) {
    wchar_t buffer[1024];
    const DWORD n = GetEnvironmentVariableW(name, buffer, 1024);
    return n > 0 && n < 1024 ? std::wstring(buffer, n) : std::wstring();
}

// The second copy: started by the test below as a process of this exe.
TEST(RegistryStoreSecondCopy, DISABLED_InsertsScores) {
    const std::wstring root = environment(L"PARZELLA_STORE_ROOT");
    if (root.empty()) GTEST_SKIP() << "started by RegistryStoreTest.TwoRunningCopiesLoseNoScore only";
    HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, environment(L"PARZELLA_STORE_READY").c_str());
    HANDLE go = OpenEventW(SYNCHRONIZE, FALSE, environment(L"PARZELLA_STORE_GO").c_str());
    ASSERT_TRUE(ready && go);
    SetEvent(ready);
    ASSERT_EQ(WaitForSingleObject(go, 60000), static_cast<DWORD>(WAIT_OBJECT_0));
    insertScores(root, 1001, "Zweite Kopie");
}

TEST_F(RegistryStoreTest, TwoRunningCopiesLoseNoScore) {
    const std::wstring tag = std::to_wstring(GetCurrentProcessId());
    const std::wstring readyName = L"Local\\ParzellaStoreTestReady" + tag,
                       goName = L"Local\\ParzellaStoreTestGo" + tag;
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, readyName.c_str());
    HANDLE go = CreateEventW(nullptr, TRUE, FALSE, goName.c_str());
    SetEnvironmentVariableW(L"PARZELLA_STORE_ROOT", key.root().c_str());
    SetEnvironmentVariableW(L"PARZELLA_STORE_READY", readyName.c_str());
    SetEnvironmentVariableW(L"PARZELLA_STORE_GO", goName.c_str());

    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(exe) +
                           L"\" --gtest_filter=RegistryStoreSecondCopy.DISABLED_InsertsScores "
                           L"--gtest_also_run_disabled_tests";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(CreateProcessW(exe, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
    SetEnvironmentVariableW(L"PARZELLA_STORE_ROOT", nullptr);
    const DWORD childReady = WaitForSingleObject(ready, 60000);
    SetEvent(go);
    if (childReady == WAIT_OBJECT_0) insertScores(key.root(), 1000, "Erste Kopie");
    ASSERT_EQ(childReady, static_cast<DWORD>(WAIT_OBJECT_0));
    ASSERT_EQ(WaitForSingleObject(pi.hProcess, 120000), static_cast<DWORD>(WAIT_OBJECT_0));
    DWORD code = 1;
    GetExitCodeProcess(pi.hProcess, &code);
    EXPECT_EQ(code, 0u);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    CloseHandle(ready);
    CloseHandle(go);

    // Each copy offered 25 rising scores, one even, one odd: the list holds the ten best of all 50.
    HighscoreList list;
    list.load(store);
    for (int i = 0; i < HighscoreList::Size; ++i) {
        const int expected = 1049 - i;
        EXPECT_EQ(list.FScores[static_cast<std::size_t>(i)], expected) << "entry " << i;
        EXPECT_EQ(list.FNames[static_cast<std::size_t>(i)], expected % 2 ? "Zweite Kopie" : "Erste Kopie");
    }
}

} // namespace
} // namespace parzella::win
