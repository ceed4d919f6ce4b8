/*
 * Exercises the static GameLocalization through its public calls: looking keys up in a
 * per-language text or in a column of the multi-language table, choosing the language, and filling
 * parameters into texts. Most tests swap the resource loader for an in-memory map that notes the
 * names asked for, so a test can check both the answer and what was read to get it. The language,
 * the loaded texts and the stored preference are shared static state, so the fixture resets the
 * localization around each test and loops over cases clear what they need. The last group reads
 * the shipped resources instead and compares the languages with each other and with the keys built
 * from the game's tables.
 */
#include "src/data/GameLocalization.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/device/Application.h"
#include "engine/device/PlayerPrefs.h"
#include "src/data/GameGldBase.h"
#include "tests/support/GameTestFixture.h"

namespace {

using oto::SystemLanguage;

// These resource names double as language names for SetLanguage. The shipped-text comparison walks
// this list, so a language left out of it is not compared with English.
const std::vector<std::string> kShippedLanguages = {
    "language_en", "language_zh_hans", "language_ja", "language_ko", "language_ru",
    "language_fr", "language_it",      "language_de", "language_es", "language_pt"};

// Resets on both sides of a test because GameLocalization and Application hold static state that
// would otherwise carry over into the next one.
class GameLocalizationTest : public GameTestFixture {
  protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        GameLocalization::Reset();
        // Pins the device language, so a test that picks none starts from "language_en" whatever
        // machine it runs on.
        oto::Application::SetSystemLanguage(SystemLanguage::English);
    }
    void TearDown() override {
        // Comes before the base teardown, mirroring SetUp. The loader set by Serve captures this
        // fixture, so it must not be called once the fixture is gone.
        GameLocalization::Reset();
        oto::Application::SetSystemLanguage(SystemLanguage::English);
        GameTestFixture::TearDown();
    }

    // Text resources served from memory; every name asked for is recorded.
    void Serve(std::map<std::string, std::string> resources) {
        m_Served = std::move(resources);
        // Looks into m_Served at each call instead of copying it, so a test may add a resource
        // after Serve and the next load finds it.
        GameLocalization::loadFunction = [this](std::string_view name) -> std::optional<std::string> {
            // Noted before the search, so a request for a missing resource counts as well.
            m_Fetched.emplace_back(name);
            auto it = m_Served.find(std::string(name));
            // No value means the resource does not exist, which differs from an existing resource
            // with empty text.
            if (it == m_Served.end()) return std::nullopt;
            return it->second;
        };
    }
    // Every shipped language name served as "k = <its name>".
    void ServeNamedLanguages() {
        std::map<std::string, std::string> all;
        // The text under "k" is the name of its own resource, so Get("k") tells which resource
        // answered: "language_fr" means the French one was read.
        for (const auto& name : kShippedLanguages) all[name] = "k = " + name;
        Serve(all);
    }

    // Resource name to content; the loader reads it live.
    std::map<std::string, std::string> m_Served;
    // Names in the order asked for, repeats included. Serve does not clear it, so a loop that
    // checks it has to.
    std::vector<std::string> m_Fetched;
};

// ---- Lookups in a per-language text

struct LookupCase {
    // Shown in the failure trace only.
    const char* name;
    // The whole content of the "language_en" resource, which may hold several lines.
    std::string text;
    std::string key;
    // Equals the key itself where no record answers.
    std::string expected;
};

// Get and Localize have to agree in each case. A record named with the key plus " Mobile" is
// preferred to the plain one: with both present, "txt_rv_tip_not_ready" gives "Not ready yet", and
// with the plain record alone the plain text is used.
TEST_F(GameLocalizationTest, LooksKeysUpInThePerLanguageText) {
    const std::vector<LookupCase> cases = {
        {"a text", "txt_a = Hello", "txt_a", "Hello"},
        {"a missing key comes back unchanged", "txt_a = Hello", "txt_missing", "txt_missing"},
        {"the empty key", "txt_a = Hello", "", ""},
        {"the Mobile variant wins",
         "txt_rv_tip_not_ready = Not ready\ntxt_rv_tip_not_ready Mobile = Not ready yet",
         "txt_rv_tip_not_ready", "Not ready yet"},
        {"a Mobile variant alone", "txt_a Mobile = Phone", "txt_a", "Phone"},
        {"the Mobile variant by its own name", "txt_a Mobile = Phone", "txt_a Mobile", "Phone"},
        {"keys are exact", "txt_a = Hello", "TXT_A", "TXT_A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A loaded text is kept for later lookups, so without this the second case would still be
        // answered from the first case's text.
        GameLocalization::Reset();
        Serve({{"language_en", c.text}});
        EXPECT_EQ(GameLocalization::Get(c.key), c.expected);
        EXPECT_EQ(GameLocalization::Localize(c.key), c.expected);
    }
}

TEST_F(GameLocalizationTest, AMissingLanguageResourceShowsKeysWithoutComplaint) {
    // With nothing served every request fails, which also keeps the shipped English text from
    // answering.
    Serve({});
    // Starts before the first lookup, so a message logged while loading would be caught too.
    oto::LogCapture capture;
    EXPECT_EQ(GameLocalization::Get("txt_coin_not_enough"), "txt_coin_not_enough");
    EXPECT_EQ(GameLocalization::Get("txt_coin_not_enough"), "txt_coin_not_enough");
    EXPECT_TRUE(capture.Lines().empty());
    // Comparing the whole list also shows that the lookup does not go on to ask for the
    // multi-language table.
    EXPECT_EQ(m_Fetched, std::vector<std::string>{"language_en"}) << "the missing resource is asked for once";
}

// ---- The multi-language table

const char* const kTable =
    "KEY,English,French\n"
    "txt_a,Hello,Bonjour\n"
    "txt_short,Only English\n"
    "txt_b,Bee,Abeille\n"
    "txt_b Mobile,Phone bee,Abeille mobile\n"
    "txt_c,See,Voir\n"
    "txt_c Mobile,Short\n"
    "\"txt_q\",\"a, \"\"b\"\"\",\"c\"\n";

// The header's cells after the first name the languages, and their position picks the cell in each
// record. Quoted cells follow the CSV rules: the English cell of "txt_q" holds a comma and doubled
// quotes and reads as a, "b".
TEST_F(GameLocalizationTest, LooksKeysUpInTheTableColumnOfTheLanguage) {
    // Only the table is served, so "French" can be found as one of its columns but not as a
    // resource of that name.
    Serve({{"GameLocalization", kTable}});
    GameLocalization::SetLanguage("French");
    ASSERT_EQ(GameLocalization::language(), "French");
    EXPECT_EQ(oto::PlayerPrefs::GetString("Language"), "French");
    // The first header cell heads the keys and is not offered as a language.
    EXPECT_EQ(GameLocalization::knownLanguages(), (std::vector<std::string>{"English", "French"}));

    const std::vector<std::pair<std::string, std::string>> lookups = {
        {"txt_a", "Bonjour"},
        {"txt_short", "txt_short"},  // the record has no French cell
        {"txt_b", "Abeille mobile"},
        {"txt_c", "Voir"},  // the Mobile record lacks the column: the plain record answers
        {"txt_q", "c"},
        {"txt_missing", "txt_missing"},
        {"KEY", "French"},  // the header is a record too
    };
    for (const auto& [key, text] : lookups) EXPECT_EQ(GameLocalization::Get(key), text) << key;

    // Same table, other column: "txt_short" had no cell for French and came back as its key, while
    // its single cell answers for English.
    GameLocalization::SetLanguage("English");
    EXPECT_EQ(GameLocalization::Get("txt_q"), "a, \"b\"");
    EXPECT_EQ(GameLocalization::Get("txt_short"), "Only English");
    EXPECT_TRUE(GameLocalization::Exists("txt_b"));
    EXPECT_FALSE(GameLocalization::Exists("txt_missing"));
}

// At most one source answers at a time. A per-language text in use hides the table, and selecting
// a table column discards that text.
TEST_F(GameLocalizationTest, TableAndPerLanguageTextReplaceEachOther) {
    Serve({{"GameLocalization", kTable}, {"language_fr", "txt_a = Salut\ntxt_only = Seulement ici"}});
    // Set takes the text directly and makes it current under the given name, with no lookup of a
    // resource needed.
    GameLocalization::Set("language_fr", "txt_a = Salut\ntxt_only = Seulement ici");
    EXPECT_EQ(GameLocalization::Get("txt_a"), "Salut");

    // A per-language text made current is read, whatever table is loaded.
    ASSERT_TRUE(GameLocalization::LoadCSV(kTable));
    EXPECT_EQ(GameLocalization::Get("txt_a"), "Salut");

    // Selecting a table column drops the per-language text.
    GameLocalization::SetLanguage("English");
    EXPECT_EQ(GameLocalization::Get("txt_a"), "Hello");
    // This key stood only in the discarded French text. Getting it back unchanged proves the old
    // text is not kept as a fallback behind the table.
    EXPECT_EQ(GameLocalization::Get("txt_only"), "txt_only");
}

TEST_F(GameLocalizationTest, LoadsTheTableRecordByRecord) {
    // Keeps shipped resources out, so the dictionary can hold only what LoadCSV is given.
    Serve({});
    oto::LogCapture capture;
    ASSERT_TRUE(
        GameLocalization::LoadCSV("ignored,en,de\n"
                                  "a,1,eins\n"
                                  "lonely\n"
                                  ",no key,kein\n"
                                  "a,2,zwei\n"));
    const auto& table = GameLocalization::dictionary();
    // The header is stored under the fixed key "KEY" whatever its first cell says, here "ignored".
    EXPECT_EQ(table.at("KEY"), (std::vector<std::string>{"en", "de"}));
    // The later record wins: {"1", "eins"} is replaced by {"2", "zwei"}, and the repeat is logged
    // once.
    EXPECT_EQ(table.at("a"), (std::vector<std::string>{"2", "zwei"}));
    // Five records go in, and two entries remain: the header and "a".
    EXPECT_EQ(table.size(), 2u) << "a record of one cell and one without a key are skipped";
    EXPECT_EQ(capture.Count("Localization key 'a' is already present"), 1);
    EXPECT_EQ(GameLocalization::knownLanguages(), (std::vector<std::string>{"en", "de"}));
}

// A refused table must leave the loaded one in place, so the header has to be judged before the
// old dictionary is given up.
TEST_F(GameLocalizationTest, ATableWithoutTwoHeaderCellsIsRefusedAndChangesNothing) {
    Serve({});
    ASSERT_TRUE(GameLocalization::LoadCSV("KEY,en\na,1"));
    // In turn: no text, a header of one cell, blank lines only, and a quoted cell that is not
    // closed.
    for (const char* bad : {"", "KEY\na,1", "\n\n", "\"open"}) {
        EXPECT_FALSE(GameLocalization::LoadCSV(bad)) << bad;
    }
    EXPECT_EQ(GameLocalization::dictionary().at("a"), std::vector<std::string>{"1"});
}

// SetLanguage with an unknown name is not an error for the caller: the column in use stays, and
// the log tells of it.
TEST_F(GameLocalizationTest, ANameTheTableLacksKeepsTheSelectedColumn) {
    Serve({{"GameLocalization", kTable}});
    GameLocalization::SetLanguage("French");
    // Created after French is selected, so only messages from the failing switch are counted.
    oto::LogCapture capture;
    GameLocalization::SetLanguage("Klingon");
    EXPECT_EQ(GameLocalization::Get("txt_a"), "Bonjour");
    EXPECT_EQ(GameLocalization::language(), "French");
    EXPECT_EQ(capture.Count("no language 'Klingon'"), 1);

    // A per-language text of that name is read instead.
    m_Served["language_de"] = "txt_a = Hallo";
    // The table has no such column, so this succeeds through the resource that was just added to
    // the served map.
    GameLocalization::SetLanguage("language_de");
    EXPECT_EQ(GameLocalization::Get("txt_a"), "Hallo");
    EXPECT_EQ(GameLocalization::language(), "language_de");
    EXPECT_FALSE(GameLocalization::dictionary().empty()) << "the table stays loaded";
}

// ---- Choosing the language

struct SystemCase {
    SystemLanguage system;
    // What gameLanguage must hold after the first lookup.
    GameLanguage game;
    // The resource to be read, which is also the expected language() and the stored preference.
    std::string resource;
};

// The first Get maps the device language to one of the game's languages. The mapping is not one to
// one: three Chinese settings share "language_zh_hans", and Unknown and Other fall back to
// English.
TEST_F(GameLocalizationTest, TheFirstLookupReadsTheSystemLanguagesText) {
    const std::vector<SystemCase> cases = {
        {SystemLanguage::English, GameLanguage::English, "language_en"},
        {SystemLanguage::Chinese, GameLanguage::ChineseSimplified, "language_zh_hans"},
        {SystemLanguage::ChineseSimplified, GameLanguage::ChineseSimplified, "language_zh_hans"},
        {SystemLanguage::ChineseTraditional, GameLanguage::ChineseSimplified, "language_zh_hans"},
        {SystemLanguage::Japanese, GameLanguage::Japanese, "language_ja"},
        {SystemLanguage::Korean, GameLanguage::Korean, "language_ko"},
        {SystemLanguage::Russian, GameLanguage::Russia, "language_ru"},
        {SystemLanguage::French, GameLanguage::French, "language_fr"},
        {SystemLanguage::Italian, GameLanguage::Italien, "language_it"},
        {SystemLanguage::German, GameLanguage::German, "language_de"},
        {SystemLanguage::Spanish, GameLanguage::Spanish, "language_es"},
        {SystemLanguage::Portuguese, GameLanguage::Portuguese, "language_pt"},
        {SystemLanguage::Unknown, GameLanguage::English, "language_en"},
        {SystemLanguage::Other, GameLanguage::English, "language_en"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resource + " for system language " + std::to_string(static_cast<int>(c.system)));
        // Each case has to look like a first start. The previous one left a loaded text, a stored
        // preference and a list of fetched names, and the device language must be set before the
        // first Get because that is the call that reads it.
        GameLocalization::Reset();
        oto::PlayerPrefs::DeleteAll();
        m_Fetched.clear();
        oto::Application::SetSystemLanguage(c.system);
        ServeNamedLanguages();

        EXPECT_EQ(GameLocalization::Get("k"), c.resource);
        EXPECT_EQ(GameLocalization::gameLanguage, c.game);
        EXPECT_EQ(GameLanguageResource(c.game), c.resource);
        EXPECT_EQ(GameLocalization::language(), c.resource);
        EXPECT_EQ(oto::PlayerPrefs::GetString("Language"), c.resource);
        // The table is not read on this path, and the text only once.
        EXPECT_EQ(GameLocalization::Get("k"), c.resource);
        // Two lookups but one entry: the second Get is answered from the loaded text.
        EXPECT_EQ(m_Fetched, std::vector<std::string>{c.resource});
    }
}

// Holds when Get is the first call. Exists as the first call goes by the stored name instead,
// which FirstCallsOtherThanGetAlsoFindTheTexts checks.
TEST_F(GameLocalizationTest, TheSystemLanguageDecidesOverTheStoredOne) {
    oto::PlayerPrefs::SetString("Language", "language_fr");
    oto::Application::SetSystemLanguage(SystemLanguage::German);
    ServeNamedLanguages();
    EXPECT_EQ(GameLocalization::Get("k"), "language_de");
}

TEST_F(GameLocalizationTest, ALanguageSetByNameStaysForLaterLookups) {
    ServeNamedLanguages();
    // Called before any lookup. The first Get would otherwise choose by the device language, which
    // SetUp made English, so this shows that an explicit choice switches that step off.
    GameLocalization::SetLanguage("language_fr");
    EXPECT_EQ(GameLocalization::Get("k"), "language_fr");
    EXPECT_EQ(GameLocalization::Get("k"), "language_fr");
    EXPECT_EQ(GameLocalization::language(), "language_fr");

    // After the system choice, too.
    EXPECT_EQ(GameLocalization::Get("k"), "language_fr");
    GameLocalization::SetLanguage("language_it");
    EXPECT_EQ(GameLocalization::Get("k"), "language_it");
    EXPECT_EQ(oto::PlayerPrefs::GetString("Language"), "language_it");
}

TEST_F(GameLocalizationTest, ALanguageThatCannotLoadKeepsTheTextsInUse) {
    ServeNamedLanguages();
    // Also loads the English text, so there is something in use for the failing switch to keep.
    ASSERT_EQ(GameLocalization::Get("k"), "language_en");
    // The loader has no resource of this name and there is no table either, so neither source can
    // supply the language.
    GameLocalization::SetLanguage("language_xx");
    EXPECT_EQ(GameLocalization::Get("k"), "language_en");
    EXPECT_EQ(GameLocalization::language(), "language_en");
}

// Exists, knownLanguages and language can each be the call that triggers loading. Each block
// resets and serves again so that a different one comes first, and the Get after it must agree
// with what that call loaded.
TEST_F(GameLocalizationTest, FirstCallsOtherThanGetAlsoFindTheTexts) {
    // On a fresh install nothing is stored: the system language's text is read.
    oto::Application::SetSystemLanguage(SystemLanguage::Japanese);
    ServeNamedLanguages();
    EXPECT_TRUE(GameLocalization::Exists("k"));
    EXPECT_FALSE(GameLocalization::Exists("nothing"));
    EXPECT_EQ(GameLocalization::Get("k"), "language_ja");

    GameLocalization::Reset();
    ServeNamedLanguages();
    // With a per-language text in use, its own name is the one known language.
    EXPECT_EQ(GameLocalization::knownLanguages(), std::vector<std::string>{"language_ja"});
    EXPECT_EQ(GameLocalization::Get("k"), "language_ja");

    GameLocalization::Reset();
    ServeNamedLanguages();
    EXPECT_EQ(GameLocalization::language(), "language_ja");
    EXPECT_EQ(GameLocalization::Get("k"), "language_ja");

    // A stored language is what these calls read.
    GameLocalization::Reset();
    ServeNamedLanguages();
    // The device is still set to Japanese here, so the two sources disagree and the result shows
    // which one was used.
    oto::PlayerPrefs::SetString("Language", "language_ko");
    EXPECT_TRUE(GameLocalization::Exists("k"));
    // Had Get come first, it would have picked the Japanese text. Since Exists has already loaded
    // Korean, Get stays with it and does not choose again.
    EXPECT_EQ(GameLocalization::Get("k"), "language_ko");
}

TEST_F(GameLocalizationTest, LoadsAPerLanguageTextResourceByName) {
    // No Serve here, so the shipped resource itself is read; "Weiter" is its German text.
    EXPECT_TRUE(GameLocalization::Load("language_de"));
    EXPECT_EQ(GameLocalization::language(), "language_de");
    EXPECT_EQ(GameLocalization::Get("txt_continue"), "Weiter");
    EXPECT_FALSE(GameLocalization::Load("language_none"));
    // The failed Load must not have dropped the German text.
    EXPECT_EQ(GameLocalization::Get("txt_continue"), "Weiter");
}

// ---- Formatting

struct FormatCase {
    std::string text;
    // The number in braces is an index into this list.
    std::vector<GameLocalization::FormatArg> args;
    // The filled text in the first test that uses this struct, and part of the logged reason in
    // the malformed one.
    std::string expected;
};

TEST_F(GameLocalizationTest, FormatFillsParametersIntoTheText) {
    using Arg = GameLocalization::FormatArg;
    // A positive width pads on the left and a negative one on the right, counted in characters and
    // not in bytes: "耳" takes one place of three and gets two spaces. Doubled braces stand for
    // single ones, surplus arguments are ignored, -0.2 with F0 loses its sign, and a number format
    // on a string has no effect.
    const std::vector<FormatCase> cases = {
        {"Day {0}", {Arg(3)}, "Day 3"},
        {"{1} and {0}", {Arg("a"), Arg(std::string("b"))}, "b and a"},
        {"{0}{0}", {Arg(1)}, "11"},
        {"{{0}} is {0}, }}", {Arg(5)}, "{0} is 5, }"},
        {"no parameters", {}, "no parameters"},
        {"unused {0}", {Arg(1), Arg(2)}, "unused 1"},
        {"cert_{0:D3}", {Arg(7)}, "cert_007"},
        {"{0:D3}", {Arg(-7)}, "-007"},
        {"{0:d1}", {Arg(1234)}, "1234"},
        {"[{0,4}]", {Arg(7)}, "[   7]"},
        {"[{0,-3}]", {Arg("耳")}, "[耳  ]"},
        {"[{0 , 3 :D2}]", {Arg(5)}, "[ 05]"},
        {"{0:X}", {Arg(255)}, "FF"},
        {"{0:x4}", {Arg(255u)}, "00ff"},
        {"{0:X}", {Arg(-1)}, "FFFFFFFF"},
        {"{0:N0}", {Arg(1234567)}, "1,234,567"},
        {"{0:N2}", {Arg(-1234.5)}, "-1,234.50"},
        {"{0:F1}", {Arg(1.26)}, "1.3"},
        {"{0:F0}", {Arg(-0.2)}, "0"},
        {"{0}", {Arg(0.5)}, "0.5"},
        {"{0}", {Arg(2.0f)}, "2"},
        {"{0} {1}", {Arg(true), Arg('A')}, "True A"},
        {"{0:D3}", {Arg("text")}, "text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Replaces the whole English text, so no reset is needed between cases.
        GameLocalization::Set("language_en", "txt_f = " + c.text);
        oto::LogCapture capture;
        EXPECT_EQ(GameLocalization::FormatList("txt_f", c.args), c.expected);
        // A correct format must be silent, surplus arguments included.
        EXPECT_TRUE(capture.Lines().empty());
    }
    GameLocalization::Set("language_en", "txt_day = Day {0} of {1}");
    EXPECT_EQ(GameLocalization::Format("txt_day", 2, "ten"), "Day 2 of ten");
    // FormatText takes the format itself and looks nothing up, which suits building keys from a
    // number.
    EXPECT_EQ(GameLocalization::FormatText("txt_doctor_title_{0:D3}", 7), "txt_doctor_title_007");
    // Get hands the unknown key back, and its {0} is then filled like that of any other text.
    EXPECT_EQ(GameLocalization::Format("txt_missing {0}", 1), "txt_missing 1")
        << "a missing key is its own format";
}

// A bad format must neither throw nor show half a result: the player sees the raw text, and one
// log line names the key and the reason.
TEST_F(GameLocalizationTest, AMalformedFormatIsLoggedAndShownAsItIs) {
    using Arg = GameLocalization::FormatArg;
    // Parsing is strict at the start of a parameter: a space or minus before the number is
    // refused, though spaces after it are accepted. A number too large for an int counts as an
    // argument that was not given instead of wrapping around. D needs an integer, so 1.5 is
    // refused.
    const std::vector<FormatCase> cases = {
        {"Day {1}", {Arg(1)}, "not given"},
        {"Day {0}", {}, "not given"},
        {"Day {99999999999}", {Arg(1)}, "not given"},
        {"Day {0", {Arg(1)}, "not closed"},
        {"Day {0:D3", {Arg(1)}, "not closed"},
        {"Day 0}", {Arg(1)}, "closes nothing"},
        {"Day { 0}", {Arg(1)}, "no parameter number"},
        {"Day {x}", {Arg(1)}, "no parameter number"},
        {"Day {}", {Arg(1)}, "no parameter number"},
        {"Day {-1}", {Arg(1)}, "no parameter number"},
        {"Day {0:Q}", {Arg(1)}, "does not apply"},
        {"Day {0:D}", {Arg(1.5)}, "does not apply"},
        {"Day {0:D100}", {Arg(1)}, "does not apply"},
        {"Day {0:00}", {Arg(1)}, "does not apply"},
        {"Day {0,}", {Arg(1)}, "bad width"},
        {"Day {0,99999999}", {Arg(1)}, "bad width"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        GameLocalization::Set("language_en", "txt_f = " + c.text);
        oto::LogCapture capture;
        EXPECT_EQ(GameLocalization::FormatList("txt_f", c.args), c.text);
        // Must be an ASSERT, since the lines below read the first element.
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_TRUE(capture.Contains("'txt_f' is shown unformatted")) << capture.Lines()[0];
        EXPECT_TRUE(capture.Contains(c.expected)) << capture.Lines()[0];
    }
    oto::LogCapture capture;
    // Argument 0 is there but 1 is not. The text comes back whole, with {0} not replaced by
    // "Spoon" either.
    EXPECT_EQ(GameLocalization::FormatText("tool_{0}_{1}", "Spoon"), "tool_{0}_{1}");
    EXPECT_EQ(capture.Count("cannot format"), 1);
}

// ---- The shipped texts

GameByteReader::Dictionary ShippedTexts(const std::string& name) {
    auto reader = GameByteReader::FromResource(name);
    // An EXPECT because GoogleTest's ASSERT macros need a function returning void. The failure is
    // recorded and the caller goes on with an empty dictionary.
    EXPECT_TRUE(reader.has_value()) << name << " is not shipped";
    return reader ? reader->ReadDictionary() : GameByteReader::Dictionary{};
}

// A multiset ignores order but counts repeats: a translation may turn "{0} of {1}" around, but may
// not drop a parameter or use it twice. The format is part of the item, so {0} and {0:D3} differ.
std::multiset<std::string> Parameters(const std::string& text) {
    // Matches a number with an optional format after a colon; a parameter with a width, such as
    // {0,4}, is not matched. Static, so the pattern is compiled once.
    static const std::regex item(R"(\{\d+(:[^}]*)?\})");
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), item); it != std::sregex_iterator(); ++it) {
        found.insert(it->str());
    }
    return found;
}

TEST_F(GameLocalizationTest, EveryShippedLanguageHasEveryTextWithItsParameters) {
    const auto english = ShippedTexts("language_en");
    // Guards against an empty pass: with no English keys the loops below would compare nothing.
    ASSERT_GT(english.size(), 50u);
    // Two arguments are the most a shipped text may use: one asking for {2} would fail TryFormat.
    // Fewer are fine, because surplus arguments are ignored.
    const std::vector<GameLocalization::FormatArg> args = {GameLocalization::FormatArg(1),
                                                           GameLocalization::FormatArg(2)};
    for (const auto& name : kShippedLanguages) {
        SCOPED_TRACE(name);
        const auto texts = ShippedTexts(name);
        for (const auto& [key, text] : english) {
            auto it = texts.find(key);
            if (it == texts.end()) {
                ADD_FAILURE() << key << " has no text";
                // There is no translation to compare, so go on and report the remaining keys in
                // the same run.
                continue;
            }
            EXPECT_EQ(Parameters(it->second), Parameters(text)) << key << " = " << it->second;
            std::string error;
            EXPECT_TRUE(GameLocalization::TryFormat(it->second, args, &error)) << key << ": " << error;
        }
        // The other direction: a key that only the translation has.
        for (const auto& [key, text] : texts)
            EXPECT_TRUE(english.contains(key)) << key << " is not in English";
    }
}

TEST_F(GameLocalizationTest, TheShippedTextsCoverEveryKeyTheGameAsksFor) {
    std::vector<std::string> keys = {
        "txt_rv_tip_not_ready",  "txt_rv_tip_play_failed",
        "txt_coin_not_enough",   "txt_notification_1",
        "txt_notification_2",    "txt_notification_3",
        "txt_notification_4",    "txt_day_red",
        "txt_biglevel_day",      "txt_biglevel_title",
        "txt_biglevel_subtitle", "txt_result_getlevelreward",
        "txt_skin_unlock_day",   "txt_unlock_model_more_1",
        "txt_unlock_level",
    };
    // Builds the keys txt_doctor_title_001 to txt_doctor_title_010.
    for (int level = 1; level <= 10; ++level)
        keys.push_back(GameLocalization::FormatText("txt_doctor_title_{0:D3}", level));

    // Every combination of the combination table has a name, and every decoration group a title.
    GameGldBase combinations;
    combinations.Init("_GLD/CombGLD_Android");
    const int combColumn = combinations.GetStartColumn("工具组合", 0);
    // Stops here when the heading is not found, since the column indexes the cells below.
    ASSERT_GE(combColumn, 0);
    // Row 0 is the header. The first empty name ends the list, whereas the model loop below steps
    // over rows with an empty first cell and goes on.
    for (int row = 1; row < combinations.RowCount() && !combinations.Cell(row, combColumn).empty(); ++row) {
        keys.push_back("tool_name_" + combinations.Cell(row, combColumn));
    }
    GameGldBase models;
    models.Init("_GLD/ModelGld");
    const int groupColumn = models.GetStartColumn("场景分组", 0);
    ASSERT_GE(groupColumn, 0);
    for (int row = 1; row < models.RowCount(); ++row) {
        if (!models.Cell(row, 0).empty()) keys.push_back("txt_unlock_title_" + models.Cell(row, groupColumn));
    }

    // English is enough here, because the comparison above requires the other languages to have
    // the same keys.
    const auto english = ShippedTexts("language_en");
    for (const auto& key : keys) EXPECT_TRUE(english.contains(key)) << key;
}

// Runs the whole path on the shipped texts: device language, resource choice, lookup and
// parameter. "第4天" is the text of "txt_day_red" with its one parameter filled.
TEST_F(GameLocalizationTest, ATraditionalChineseDeviceReadsTheSimplifiedTexts) {
    oto::Application::SetSystemLanguage(SystemLanguage::ChineseTraditional);
    EXPECT_EQ(GameLocalization::Get("txt_continue"), "继续");
    EXPECT_EQ(GameLocalization::Format("txt_day_red", 4), "第4天");
    EXPECT_EQ(GameLocalization::language(), "language_zh_hans");
}

}  // namespace
