#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace oto {
namespace {

// A "name" that is not a string (a number, a list, an object) in a template node or a scene is
// not a name: the node is built under its default name and the scene under its path, instead of
// the load throwing out of the game.
TEST(PrefabNodeNamesTest, NamesOfAnotherKindFallBackToTheDefaults) {
    World world;
    LogCapture log;
    const Prefab prefab("Odd", nlohmann::json::parse(R"({
        "name": 5,
        "children": [{"name": ["x"]}, {"prefab": "No/Such", "name": {"a": 1}}, {"name": "Kept"}]
    })"));
    GameObject* copy = Instantiate(prefab);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Odd(Clone)");
    ASSERT_EQ(copy->transform()->childCount(), 3);
    EXPECT_EQ(copy->transform()->GetChild(0)->gameObject()->name(), "GameObject");
    EXPECT_EQ(copy->transform()->GetChild(1)->gameObject()->name(), "No/Such");
    EXPECT_EQ(copy->transform()->GetChild(2)->gameObject()->name(), "Kept");
    EXPECT_TRUE(log.Contains("no template No/Such for No/Such"));

    std::string pattern = (std::filesystem::temp_directory_path() / "oto_scene_names_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path root = pattern;
    std::filesystem::create_directories(root / "Scenes");
    std::ofstream(root / "Scenes" / "Odd.scene.json") << R"({"name": 7, "objects": [{"name": 8}]})";
    const std::filesystem::path before = Resources::Root();
    Resources::SetRoot(root);
    SceneManager::SetBuildScenes({"Scenes/Odd"});
    SceneManager::Attach(world);
    EXPECT_TRUE(SceneManager::LoadSceneNow(0));
    EXPECT_EQ(SceneManager::activeSceneName(), "Scenes/Odd");
    SceneManager::Detach(world);
    SceneManager::SetBuildScenes({});
    Resources::SetRoot(before);
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

}  // namespace
}  // namespace oto
