// The table of texts both front ends read.
#include "core/text/Texts.h"

#include "core/game/Tongue.h"
#include "core/records/IniStore.h"
#include "core/text/ErrorMessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

namespace parzella::text {
namespace {

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool isUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) return false;
        std::uint32_t cp = len == 1 ? b : b & (0xFF >> (len + 1));
        for (std::size_t k = 1; k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        static constexpr std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < least[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

TEST(Texts, EveryTextHasBothLanguagesInUtf8) {
    for (int i = 0; i < static_cast<int>(Id::Count); ++i) {
        const Pair& p = pair(static_cast<Id>(i));
        ASSERT_NE(p.german, nullptr) << "text " << i;
        ASSERT_NE(p.english, nullptr) << "text " << i;
        EXPECT_GT(std::strlen(p.german), 0u) << "text " << i;
        EXPECT_GT(std::strlen(p.english), 0u) << "text " << i;
        EXPECT_TRUE(isUtf8(p.german)) << "text " << i << ": " << p.german;
        EXPECT_TRUE(isUtf8(p.english)) << "text " << i << ": " << p.english;
    }
}

// How often "%1", "%2" ... stand in a text: the front end fills them in whichever language is chosen.
std::string placeholders(const std::string& s) {
    std::string found;
    for (std::size_t i = 0; i + 1 < s.size(); ++i)
        if (s[i] == '%' && s[i + 1] >= '1' && s[i + 1] <= '9') found += s[i + 1];
    return found;
}

TEST(Texts, BothLanguagesHaveTheSamePlaceholders) {
    for (int i = 0; i < static_cast<int>(Id::Count); ++i) {
        const Pair& p = pair(static_cast<Id>(i));
        auto g = placeholders(p.german), e = placeholders(p.english);
        std::sort(g.begin(), g.end());
        std::sort(e.begin(), e.end());
        EXPECT_EQ(g, e) << "text " << i << ": " << p.german << " / " << p.english;
    }
}

TEST(Texts, TheChosenLanguageGivesItsText) {
    const std::int32_t before = Tongue;
    Tongue = 1;
    EXPECT_STREQ(get(Id::NextLevel), "Nächste Stufe!");
    Tongue = 2;
    EXPECT_STREQ(get(Id::NextLevel), "Next level!");
    Tongue = 0; // any value but 1 is English
    EXPECT_STREQ(get(Id::Yes), "Yes");
    Tongue = before;
}

TEST(Texts, FilledPutsEachValueInItsPlaceOnce) {
    struct Case {
        const char* text;
        std::initializer_list<std::string_view> values;
        const char* expected;
    };
    const Case cases[] = {
        {"\"%1=%2\" in %3", {"sound", "0", "here"}, "\"sound=0\" in here"},
        {"%2 before %1", {"one", "two"}, "two before one"},
        // A value is never read again for placeholders: a name may hold "%2" or "%1".
        {"%1 and %2", {"50%2", "%1"}, "50%2 and %1"},
        // Too few values: the placeholder stays; a % without a digit stays.
        {"%1 of %2", {"3"}, "3 of %2"},
        {"100% (%1)", {"sure"}, "100% (sure)"},
        {"ends in %", {}, "ends in %"},
        {"Jürgen %1", {"Weiß"}, "Jürgen Weiß"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(filled(c.text, c.values), c.expected) << c.text;
}

// The error box's message for each kind of failure follows the language chosen when it is shown.
TEST(Texts, ErrorMessagesFollowTheChosenLanguage) {
    const SettingsWriteError refused("Der Wert \"sound=0\" lässt sich nicht speichern");
    const std::bad_alloc memory;
    const std::runtime_error other("disk on fire");
    struct Case {
        const std::exception& e;
        int tongue;
        const char* expected;
    };
    const Case cases[] = {
        // A refused write says what the store said, in the language it was written in.
        {refused, 2, "Der Wert \"sound=0\" lässt sich nicht speichern"},
        {memory, 1, "Parzella hat keinen Speicher mehr; der letzte Schritt wurde nicht ausgeführt."},
        {memory, 2, "Parzella ran out of memory; the last action was not completed."},
        {other, 1,
         "Parzella ist auf einen unerwarteten Fehler gestoßen; der letzte Schritt wurde nicht ausgeführt: "
         "disk on fire"},
        {other, 2, "Parzella met an unexpected error; the last action was not completed: disk on fire"},
    };
    const std::int32_t before = Tongue;
    for (const Case& c : cases) {
        Tongue = c.tongue;
        EXPECT_EQ(errorMessage(c.e), c.expected) << "tongue " << c.tongue;
    }
    Tongue = before;
}

} // namespace
} // namespace parzella::text
