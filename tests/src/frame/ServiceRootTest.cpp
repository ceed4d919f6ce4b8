// The persistent root: created once per process, its preloaded objects made before its
// services are initialised, in component order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "src/ads/NuvAdsManager.h"
#include "src/analytics/NuvAnalysisManager.h"
#include "src/data/GameData.h"
#include "src/frame/NuvGameStartRoot.h"
#include "src/frame/NuvMainController.h"
#include "src/platform/NuvPlatformSdkManager.h"
#include "tests/support/GameTestFixture.h"

namespace {

using NuvFramework::NuvMainController;

// The root's children other than the UI root its own template places first.
std::vector<std::string> ChildNames(oto::GameObject* go) {
    // Callers compare the result as a whole vector, so child order and duplicates both count. The
    // filter matches "NuvUiRoot" anywhere in a name, which also drops a copy whose name has a
    // suffix such as "(Clone)".
    std::vector<std::string> names;
    for (oto::Transform* child : go->transform()->children()) {
        const std::string& name = child->gameObject()->name();
        if (name.find("NuvUiRoot") == std::string::npos) names.push_back(name);
    }
    return names;
}

class ServiceRootTest : public GameTestFixture {
  protected:
    // A failed load records a non-fatal failure naming the path and returns null, so a caller that
    // goes on to use the object has to stop on null itself.
    static oto::GameObject* Copy(const char* path) {
        auto prefab = oto::Prefab::Load(path);
        EXPECT_NE(prefab, nullptr) << path;
        return prefab ? oto::Instantiate(prefab) : nullptr;
    }
};

TEST_F(ServiceRootTest, PreloadedObjectsAreMadeInOrderBeforeTheServicesStart) {
    UseResourceCopy({"GlobalSettingData.json", "Prefabs/NuvServiceRoot.prefab.json",
                     "DefaultAnalysisPrefab.prefab.json"});
    // Four entries become three children: Marker is listed twice and no template is written for
    // Missing. The analytics manager's own provider then makes the fourth expected name. The file
    // has to be in place before Copy, because the list is read while the root is being
    // instantiated.
    WriteResource("appInfo.json", R"({
        "PreLoadPrefabs": ["Preload/Marker", "Preload/Analytics", "Preload/Missing", "Preload/Marker"],
        "Brisel": {"chanelIds": [{"id": "b", "rate": 100}], "Umeng": {"appId": "k"}}})");
    // The template's own name differs from its path, so the expected "Preload/Marker" can only
    // come from the list entry.
    WriteResource("Preload/Marker.prefab.json", R"({"name": "Marker"})");
    WriteResource("Preload/Analytics.prefab.json",
                  R"({"name": "Analytics", "components": [{"type": "UmengAnalysisControl"}]})");

    // No frame is stepped in this test, so everything checked below must already have happened
    // when Instantiate returns.
    oto::GameObject* root = Copy("Prefabs/NuvServiceRoot");
    ASSERT_NE(root, nullptr);
    NuvMainController* controller = NuvMainController::Instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->gameObject(), root);
    EXPECT_EQ(root->sceneIndex(), oto::GameObject::kDontDestroyOnLoad);

    // Both copies of the twice-listed template, named by the path; the missing one skipped after
    // its path was logged; the analytics manager's own provider comes after them.
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"Preload/Marker", "Preload/Analytics",
                                                          "Preload/Marker", "DefaultAnalysisPrefab(Clone)"}));
    EXPECT_EQ(log().Count("NuvMainController -> InitPreloadPrefabs : Preload/Marker"), 2);
    EXPECT_EQ(log().Count("NuvMainController -> InitPreloadPrefabs : Preload/Missing"), 1);

    // This must be fatal, since the next lines index elements 0 to 2. Each dynamic_cast gives null
    // for another type, which pins the order: ads, analytics, platform SDK.
    ASSERT_EQ(controller->AllBasicServices.size(), 3u);
    EXPECT_NE(dynamic_cast<NuvAds::NuvAdsManager*>(controller->AllBasicServices[0]), nullptr);
    EXPECT_NE(dynamic_cast<NuvAnalysis::NuvAnalysisManager*>(controller->AllBasicServices[1]), nullptr);
    EXPECT_NE(dynamic_cast<NuvFramework::NuvPlatformSdkManager*>(controller->AllBasicServices[2]), nullptr);
    // The preloaded provider already existed when the analytics manager looked for providers.
    ASSERT_NE(NuvAnalysis::NuvAnalysisManager::Instance(), nullptr);
    // One provider comes from Preload/Analytics and one from DefaultAnalysisPrefab. A count of 1
    // would mean that the manager searched before the preloading was done.
    EXPECT_EQ(NuvAnalysis::NuvAnalysisManager::Instance()->AnalysisBases.size(), 2u);
    EXPECT_EQ(GameData::SessionNum(), 1);
}

TEST_F(ServiceRootTest, AMissingOrMalformedPreloadListPreloadsNothing) {
    UseResourceCopy({"GlobalSettingData.json", "Prefabs/NuvServiceRoot.prefab.json",
                     "DefaultAnalysisPrefab.prefab.json"});
    // All three are valid JSON with the wrong shape: the key is absent, the value is a string
    // instead of an array, or the array holds a number, a null and an object but no string.
    const std::vector<std::string> documents = {R"({"Brisel": {}})",
                                                R"({"PreLoadPrefabs": "Preload/Marker"})",
                                                R"({"PreLoadPrefabs": [7, null, {"path": "x"}]})"};
    for (size_t i = 0; i < documents.size(); ++i) {
        SCOPED_TRACE(documents[i]);
        // The root exists once per process, so each document needs a fresh launch; otherwise the
        // controller of the previous round would still be the root.
        Relaunch();
        WriteResource("appInfo.json", documents[i]);
        oto::GameObject* root = Copy("Prefabs/NuvServiceRoot");
        ASSERT_NE(root, nullptr);
        // The single remaining child is the analytics manager's own provider, and the services
        // still start.
        EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"DefaultAnalysisPrefab(Clone)"}));
        EXPECT_EQ(NuvMainController::Instance()->AllBasicServices.size(), 3u);
    }
}

TEST_F(ServiceRootTest, TheRootIsMadeOncePerProcess) {
    oto::GameObject* first = Copy("Prefabs/GameStartRoot");
    Step();
    NuvMainController* controller = NuvMainController::Instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(NuvFramework::NuvGameStartRoot::Inited);

    // A second start root removes itself and makes no second service object.
    oto::Handle<oto::GameObject> second = Copy("Prefabs/GameStartRoot");
    // The handle turns false once its object is gone, so it can be tested after this frame, where
    // a raw pointer would dangle.
    Step();
    EXPECT_FALSE(second);
    EXPECT_TRUE(oto::Handle<oto::GameObject>(first));
    EXPECT_EQ(world().FindObjectsOfType<NuvMainController>(true).size(), 1u);

    // A second service object's controller removes itself; the first stays the root.
    oto::GameObject* extra = Copy("Prefabs/NuvServiceRoot");
    Step();
    // Only the component is removed here, not its object, so the raw pointer can still be queried
    // after the step. A surplus start root, by contrast, goes as a whole object.
    EXPECT_EQ(extra->GetComponent<NuvMainController>(), nullptr);
    EXPECT_EQ(NuvMainController::Instance(), controller);
    EXPECT_EQ(world().FindObjectsOfType<NuvMainController>(true).size(), 1u);
    // The discarded duplicates must not count as further sessions.
    EXPECT_EQ(GameData::SessionNum(), 1);
}

TEST_F(ServiceRootTest, AnAnalyticsManagerWithoutProvidersSaysSo) {
    oto::GameObject* go = oto::GameObject::Create("Analytics");
    auto* manager = go->AddComponent<NuvAnalysis::NuvAnalysisManager>();
    // The list is replaced before InitAnalysis runs, with a name that matches no template, so
    // neither the scene nor the list yields a provider.
    manager->LoadPrefabs = {"NoSuchAnalysisPrefab"};
    manager->InitAnalysis();
    EXPECT_TRUE(log().Contains("NuvAnalysisManager -> InitAnalysis: 未发现事件组件，注意检查预设"));
    EXPECT_TRUE(manager->AnalysisBases.empty());
    // Sending then reaches nobody and breaks nothing.
    manager->SendEvent("Umeng_Init_OK");
    // Neither send has an expectation; the test passes when both forms return with the provider
    // list empty.
    manager->SendEventByDic("RV_show_fail", {{"Position", "None"}});
}

}  // namespace
