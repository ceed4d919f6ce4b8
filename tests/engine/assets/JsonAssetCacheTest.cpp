// Assets read from JSON files and cached by path: what is kept, what is logged, what clears it.
#include "engine/assets/JsonAssetCache.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Prefab.h"
#include "engine/core/Debug.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Material.h"
#include "tests/engine/anim/AnimTestSupport.h"

namespace oto {
namespace {

// Loads small notes through the JSON asset cache and checks when a file is read again, when null
// comes back and what is logged. LoadNote wraps the cache with a builder that counts its calls in
// g_Builds, so a cached answer shows as a count that did not rise. Files are written through the
// fixture's temporary resources, and each write also clears the caches, which the tests use to
// force a reload. The last test runs the engine's own asset types through the same checks.
struct Note {
    nlohmann::json json;
};
// A second asset type, there only to be loaded from the same path as Note.
struct OtherNote {};

// The suffix is added to the path asked for, so "N/a" reads N/a.note.json; the second string opens
// the log line.
constexpr detail::JsonAssetKind kNote{".note.json", "Note"};
// Same suffix and label with needsObject set, so one file can be loaded under both rules.
constexpr detail::JsonAssetKind kObjectNote{".note.json", "Note", true};

int g_Builds = 0;

// The builder counts before it decides, so a refused build raises g_Builds too. A refusal is a
// null result from the builder, although the file itself parsed.
std::shared_ptr<Note> LoadNote(std::string_view path, const detail::JsonAssetKind& kind = kNote,
                               bool refuse = false) {
    return detail::JsonAssetCache<Note>::Load(path, kind, [refuse](nlohmann::json json) {
        ++g_Builds;
        return refuse ? nullptr : std::make_shared<Note>(Note{std::move(json)});
    });
}

class JsonAssetCacheTest : public testing::Test {
  protected:
    // The counter is a global and would otherwise carry over from the test before.
    void SetUp() override { g_Builds = 0; }
    test::TempResources resources;
};

// A missing file and a path that climbs out with ".." give null silently, while a file that fails
// to parse logs one line. The list is valid JSON, so it is refused only where an object is needed.
TEST_F(JsonAssetCacheTest, FilesThatAreMissingOrDoNotParseGiveNull) {
    resources.Write("N/list.note.json", "[1, 2]");
    resources.Write("N/broken.note.json", "{ \"a\": ");
    struct Case {
        const char* path;
        const detail::JsonAssetKind* kind;
        bool built;
        const char* logged;  // the one line logged, "" for none
    };
    const Case cases[] = {
        {"N/missing", &kNote, false, ""},
        {"N/broken", &kNote, false, "Note N/broken does not parse as JSON"},
        {"N/broken", &kObjectNote, false, "Note N/broken does not parse as a JSON object"},
        {"N/list", &kObjectNote, false, "Note N/list does not parse as a JSON object"},
        {"N/list", &kNote, true, ""},
        {"../N/list", &kNote, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.kind->needsObject ? " as an object" : ""));
        LogCapture log;
        const auto note = LoadNote(c.path, *c.kind);
        EXPECT_EQ(note != nullptr, c.built);
        if (*c.logged == '\0') {
            EXPECT_TRUE(log.Lines().empty());
        } else {
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_TRUE(log.Contains(c.logged)) << log.Lines().front();
        }
        // Starts each case with empty caches, so that no result comes from an earlier load of the
        // same path.
        Resources::ClearCache();
    }
}

TEST_F(JsonAssetCacheTest, AnAssetIsBuiltOnceUntilTheResourceCachesAreCleared) {
    resources.Write("N/a.note.json", R"({"v": 1})");
    const auto first = LoadNote("N/a");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->json["v"], 1);
    // Compares the shared pointers, so an equal but separately built note would fail.
    EXPECT_EQ(LoadNote("N/a"), first);
    EXPECT_EQ(g_Builds, 1);

    const auto other = detail::JsonAssetCache<OtherNote>::Load(
        "N/a", kNote, [](const nlohmann::json&) { return std::make_shared<OtherNote>(); });
    EXPECT_NE(other, nullptr) << "each type has its own cache under the same path";
    // Loading the other type has neither replaced nor dropped the note under this path.
    EXPECT_EQ(LoadNote("N/a"), first);

    resources.Write("N/a.note.json", R"({"v": 2})");  // clears the caches
    const auto again = LoadNote("N/a");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, first);
    EXPECT_EQ(again->json["v"], 2);
    EXPECT_EQ(g_Builds, 2);
}

// A null result must not be remembered. The count of 2 is one refused build and one accepted.
TEST_F(JsonAssetCacheTest, ARefusedBuildIsNotKept) {
    resources.Write("N/a.note.json", R"({"v": 1})");
    EXPECT_EQ(LoadNote("N/a", kNote, true), nullptr);
    EXPECT_NE(LoadNote("N/a"), nullptr) << "the next load tries the file again";
    EXPECT_EQ(g_Builds, 2);
}

// The engine's own JSON assets: each is cached, and each names itself in its log line.
TEST_F(JsonAssetCacheTest, EngineAssetsAreCachedAndNameThemselvesWhenBroken) {
    struct Case {
        const char* file;
        std::function<bool(std::string_view)> loadsTheSameTwice;  // false when nothing loads
        const char* brokenLine;
    };
    // Wraps a loader into a check that two loads give the same object. The null test comes first
    // and short-circuits, so a broken file is loaded once only; a second try could log the line
    // again and upset the count of 1 below.
    auto same = [](auto load) {
        return [load](std::string_view path) {
            const auto a = load(path);
            return a != nullptr && load(path) == a;
        };
    };
    const Case cases[] = {
        {"A/x.anim.json", same([](std::string_view p) { return AnimationClip::Load(p); }),
         "AnimationClip A/x does not parse as JSON"},
        {"A/x.controller.json", same([](std::string_view p) { return AnimatorController::Load(p); }),
         "AnimatorController A/x does not parse as JSON"},
        {"A/x.mat.json", same([](std::string_view p) { return Material::Load(p); }),
         "Material A/x does not parse as a JSON object"},
        {"A/x.prefab.json", same([](std::string_view p) { return Prefab::Load(p); }),
         "Template A/x does not parse as a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // An empty object is enough for each of these types to load.
        resources.Write(c.file, "{}");
        EXPECT_TRUE(c.loadsTheSameTwice("A/x"));
        // Writing also clears the caches; without that the good asset would still be returned and
        // the broken text never read.
        resources.Write(c.file, "{");
        // Created after the successful loads, so only lines from the broken file are counted.
        LogCapture log;
        EXPECT_FALSE(c.loadsTheSameTwice("A/x"));
        EXPECT_EQ(log.Count(c.brokenLine), 1)
            << (log.Lines().empty() ? "nothing logged" : log.Lines().front());
    }
}

}  // namespace
}  // namespace oto
