// Creating decoration models in the scene: one per category, the old one destroyed.
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "tests/src/data/GameDataFixture.h"

namespace {

class GameDataModels : public GameDataFixture {
  protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        // The file name is the model's ModelPrefab under _Models, which is how CreateModel finds
        // it. The prefabs stand in for three rows of the model table; the table itself is not
        // written.
        WriteResource("_Models/ChairBasic.prefab.json", R"({ "name": "ChairBasic" })");
        WriteResource("_Models/ChairRed.prefab.json", R"({ "name": "ChairRed" })");
        WriteResource("_Models/LampBasic.prefab.json", R"({ "name": "LampBasic" })");
    }
    // As a member it exists before SetUp runs and until after TearDown.
    oto::World world;
};

// Fills the prefab name and the category, which are what these tests vary; the other fields keep
// their defaults.
ModelGld Model(const char* pPrefab, const char* pCategory) {
    ModelGld model;
    model.ModelPrefab = pPrefab;
    model.Category = pCategory;
    return model;
}

TEST_F(GameDataModels, OneModelPerCategoryUnderTheDecorationRoot) {
    GameData& data = Data();
    oto::GameObject* root = oto::GameObject::Create("DecorationRoot");
    data.SetModelRoot(root);

    oto::GameObject* basic = data.CreateModel(Model("ChairBasic", "Chair"), false);
    ASSERT_NE(basic, nullptr);
    EXPECT_EQ(basic->name(), "ChairBasic(Clone)");
    EXPECT_EQ(basic->transform()->parent(), root->transform());
    // The raw pointer must not be used once the chair is destroyed. The handle can still be
    // compared with null then.
    oto::Handle<oto::GameObject> basicHandle(basic);
    oto::GameObject* lamp = data.CreateModel(Model("LampBasic", "Lamp"), true);
    ASSERT_NE(lamp, nullptr);

    oto::GameObject* red = data.CreateModel(Model("ChairRed", "Chair"), true);
    ASSERT_NE(red, nullptr);
    // Destruction is checked after a step, which gives the world a frame to carry it out.
    world.Step(0.016f);
    EXPECT_EQ(basicHandle, nullptr) << "the chair it replaces is destroyed";
    EXPECT_EQ(data.CreatedModelsDic.at("Chair"), red);
    // Replacing the chair must leave the lamp alone, since each category has its own entry.
    EXPECT_EQ(data.CreatedModelsDic.at("Lamp"), lamp);

    oto::LogCapture log;
    // No prefab was written for Throne, so creation fails with null. The red chair may be given up
    // only once its successor exists.
    EXPECT_EQ(data.CreateModel(Model("Throne", "Chair"), true), nullptr);
    EXPECT_TRUE(log.Contains("no model resource _Models/Throne"));
    world.Step(0.016f);
    EXPECT_EQ(data.CreatedModelsDic.at("Chair"), red) << "a missing model leaves the old one standing";
}

}  // namespace
