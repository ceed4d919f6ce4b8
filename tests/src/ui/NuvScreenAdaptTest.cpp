// The scene components: the safe-area adaptor with and without a safe area from the device, the
// field-of-view adjuster, the turning and sorting components, the UI camera helper, the
// localized element and the snapping scroll helper.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "src/ui/GameUILocalizeView.h"
#include "src/ui/NuvCameraAdjuster.h"
#include "src/ui/NuvCanvasCameraHelper.h"
#include "src/ui/NuvIphoneXAdaptor.h"
#include "src/ui/NuvRenderSortOrder.h"
#include "src/ui/NuvRotateByAxis.h"
#include "src/ui/NuvScrollRectHelper.h"
#include "tests/src/ui/UiFrameworkFixture.h"

namespace {

using NuvFramework::FitMode;
using NuvFramework::NuvIphoneXAdaptor;
using oto::RuntimePlatform;

// Each test builds a small scene in the fixture's world, sets the screen, platform or fields a
// component reads, lets it start, and checks what it wrote to its neighbours: anchors, field of
// view, sorting order, camera, text or position. Order matters throughout, because these
// components take their settings when they wake or start, so fields are filled in before the
// object is activated or the world is stepped. Screen size, safe area, platform and time scale are
// set through static calls and not through the scene, so tests that loop over cases set what they
// need on each pass.
class NuvScreenAdaptTest : public UiFrameworkFixture {
  protected:
    // A full-screen panel under the UI root, adapted when it starts.
    oto::RectTransform* AdaptedPanel(FitMode mode) {
        oto::GameObject* go = world().CreateGameObject("SafePanel");
        go->transform()->SetParent(uiRoot->transform(), false);
        auto* rt = go->AddComponent<oto::RectTransform>();
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({1, 1});
        rt->SetSizeDelta({0, 0});
        // The mode is assigned before the step because the adaptor works when it starts; a mode
        // set after Step() would come too late for the anchors returned here.
        go->AddComponent<NuvIphoneXAdaptor>()->fitMode = mode;
        Step();
        return rt;
    }
};

// The expected anchors are fractions of the screen. For the iPhone with its own area, y=102 and
// height 2202 on 2436 pixels give a bottom of 102/2436, about 0.0419, and a top of
// (102+2202)/2436, about 0.9458. The tall portrait rows without such an area are inset evenly:
// 0.04803 below and 1 - 0.95197 above. In landscape the even inset moves to the left and right,
// the bottom gets its own, and the top stays at 1.
TEST_F(NuvScreenAdaptTest, TheSafeAreaAdaptorKeepsPanelsOffTheNotch) {
    struct Case {
        const char* name;
        RuntimePlatform platform;
        int w, h;
        bool deviceArea;
        oto::Rect area;  // the device's, when it reports one
        FitMode mode;
        oto::Vector2 min, max;
    };
    // The row with an Android cut-out is chosen so that using it would show: 2250 of 2340 pixels
    // would put the top at about 0.9615 and the bottom at 0, while the expected anchors equal
    // those of the first row.
    const Case cases[] = {
        {"tall Android portrait",
         RuntimePlatform::Android,
         1080,
         2340,
         false,
         {},
         FitMode::All,
         {0, 0.048029557f},
         {1, 0.95197f}},
        {"16:9 Android portrait",
         RuntimePlatform::Android,
         1080,
         1920,
         false,
         {},
         FitMode::All,
         {0, 0},
         {1, 1}},
        {"tall landscape",
         RuntimePlatform::Android,
         2340,
         1080,
         false,
         {},
         FitMode::All,
         {0.048029557f, 0.061333332f},
         {0.95197f, 1}},
        {"only the top is fitted",
         RuntimePlatform::LinuxPlayer,
         1080,
         2340,
         false,
         {},
         FitMode::Top,
         {0, 0},
         {1, 0.95197f}},
        {"an Android device's own cut-out is not used",
         RuntimePlatform::Android,
         1080,
         2340,
         true,
         {0, 0, 1080, 2250},
         FitMode::All,
         {0, 0.048029557f},
         {1, 0.95197f}},
        {"an iPhone uses its own",
         RuntimePlatform::IPhonePlayer,
         1125,
         2436,
         true,
         {0, 102, 1125, 2202},
         FitMode::All,
         {0, 102.0f / 2436.0f},
         {1, 2304.0f / 2436.0f}},
        {"an iPhone with nothing to avoid",
         RuntimePlatform::IPhonePlayer,
         1125,
         2436,
         false,
         {},
         FitMode::All,
         {0, 0},
         {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        oto::Application::SetPlatform(c.platform);
        oto::Screen::SetSize(c.w, c.h);
        // The safe area outlives a pass of the loop, so a row without one has to clear it. The
        // last row has the platform and size of the row before it and would otherwise inherit its
        // 102-pixel bottom inset instead of filling the screen.
        if (c.deviceArea) {
            oto::Screen::SetSafeArea(c.area);
        } else {
            oto::Screen::ClearSafeArea();
        }
        oto::RectTransform* panel = AdaptedPanel(c.mode);
        EXPECT_NEAR(panel->anchorMin().x, c.min.x, 1e-4f);
        EXPECT_NEAR(panel->anchorMin().y, c.min.y, 1e-4f);
        EXPECT_NEAR(panel->anchorMax().x, c.max.x, 1e-4f);
        EXPECT_NEAR(panel->anchorMax().y, c.max.y, 1e-4f);
        oto::Destroy(panel->gameObject());
        Step();
    }
}

// 16:9 and the squarer 1536x2048 both end at 41, so the angle does not shrink below that on wide
// screens; only the 1080x2340 row gets more.
TEST_F(NuvScreenAdaptTest, TallScreensWidenTheCamera) {
    struct Case {
        int w, h;
        float fov;
    };
    for (const Case& c : {Case{1080, 1920, 41.0f}, Case{1080, 2340, 49.944f}, Case{1536, 2048, 41.0f}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        oto::Screen::SetSize(c.w, c.h);
        oto::GameObject* go = world().CreateGameObject("Camera");
        auto* camera = go->AddComponent<oto::Camera>();
        // 60 is none of the expected results, so even the rows that end at 41 prove that the
        // adjuster wrote the value.
        camera->fieldOfView = 60;
        auto* adjuster = go->AddComponent<NuvCameraAdjuster>();
        Step();
        EXPECT_NEAR(camera->fieldOfView, c.fov, 0.01f);
        EXPECT_EQ(adjuster->CurWidth, c.w);
        // The same screen again changes nothing.
        camera->fieldOfView = 10;
        // The adjuster remembers the size it last handled. 10 is a value it would not produce for
        // these screens, so its survival shows that a repeated call returns without writing, and
        // that a field of view set by other code stays until the screen changes.
        adjuster->Adjust();
        EXPECT_FLOAT_EQ(camera->fieldOfView, 10);
        oto::Destroy(go);
        Step();
    }
}

TEST_F(NuvScreenAdaptTest, TheSmallSceneComponentsDoTheirOneThing) {
    // Turning goes on while the game is paused.
    oto::GameObject* glow = world().CreateGameObject("Glow");
    auto* turn = glow->AddComponent<NuvFramework::NuvRotateByAxis>();
    turn->rotateAxis = {0, 0, 1};
    turn->rotateSpeed = 90;
    oto::Time::SetTimeScale(0);
    // 30 steps turn the object 45 degrees at 90 degrees a second, which is half a second of real
    // time. With the time scale at 0, a component using scaled time would stay at 0 degrees.
    Step(30);
    EXPECT_NEAR(glow->transform()->localEulerAngles().z, 45.0f, 0.1f);
    // The scale is put back before the rest of the test, which should run at normal speed.
    oto::Time::SetTimeScale(1);

    // The sorting order is set once, when created.
    oto::GameObject* fx = world().CreateGameObject("Effect");
    // The object is inactive while it is put together so that sortOrder already holds 7 when the
    // component wakes. The order is then read straight after activation, without a step.
    fx->SetActive(false);
    auto* renderer = fx->AddComponent<oto::MeshRenderer>();
    fx->AddComponent<NuvFramework::NuvRenderSortOrder>()->sortOrder = 7;
    fx->SetActive(true);
    EXPECT_EQ(renderer->sortingOrder, 7);

    // A canvas gets the dialog manager's UI camera.
    auto* camera = world().CreateGameObject("UiCamera")->AddComponent<oto::Camera>();
    // The manager needs its camera before the step, since that is when the helper passes it to the
    // canvas.
    manager->UiCamera = camera;
    oto::GameObject* hud = world().CreateGameObject("Hud");
    auto* canvas = hud->AddComponent<oto::Canvas>();
    hud->AddComponent<NuvCanvasCameraHelper>();
    Step();
    EXPECT_EQ(canvas->worldCamera.get(), camera);
}

TEST_F(NuvScreenAdaptTest, ALocalizedElementTakesItsTextOnceAndImagesTheirSprite) {
    // Builds the element inactive, so that the key and the current text are in place when
    // activation triggers the localizing. The results below can therefore be read without a step.
    auto make = [this](const std::string& key, const std::string& current, bool image) {
        oto::GameObject* go = world().CreateGameObject("Element");
        go->transform()->SetParent(uiRoot->transform(), false);
        go->SetActive(false);
        if (image) {
            go->AddComponent<oto::Image>();
        } else {
            go->AddComponent<oto::Text>()->SetText(current);
        }
        auto* view = go->AddComponent<GameUILocalizeView>();
        view->key = key;
        go->SetActive(true);
        return go;
    };
    oto::GameObject* agree = make("txt_agree", "", false);
    EXPECT_EQ(agree->GetComponent<oto::Text>()->text(), "Agree");
    oto::GameObject* own = make("", "txt_disagree", false);
    EXPECT_EQ(own->GetComponent<oto::Text>()->text(), "Disagree") << "no key: its own text is the key";
    // A key without a translation is shown as it is, which leaves a visible trace on screen
    // instead of an empty label.
    oto::GameObject* missing = make("txt_no_such_text", "", false);
    EXPECT_EQ(missing->GetComponent<oto::Text>()->text(), "txt_no_such_text");

    // Once started, being enabled again does not localize again.
    Step();
    // The text is replaced by hand first: if enabling localized again, it would go back to
    // "Agree".
    agree->GetComponent<oto::Text>()->SetText("changed");
    agree->SetActive(false);
    agree->SetActive(true);
    EXPECT_EQ(agree->GetComponent<oto::Text>()->text(), "changed");

    // On an image the text is a sprite path, shown at its size.
    oto::GameObject* coin = make("UI/coin", "", true);
    auto* image = coin->GetComponent<oto::Image>();
    // Stops here when no sprite was loaded, because the next line reads through it.
    ASSERT_TRUE(image->sprite());
    EXPECT_EQ(image->sprite()->path, "UI/coin");
    EXPECT_FLOAT_EQ(coin->GetComponent<oto::RectTransform>()->sizeDelta().x, 96.0f);
}

TEST_F(NuvScreenAdaptTest, TheScrollHelperSnapsToTheNearestPage) {
    oto::GameObject* view = world().CreateGameObject("LevelList");
    view->transform()->SetParent(uiRoot->transform(), false);
    view->AddComponent<oto::RectTransform>()->SetSizeDelta({600, 400});
    oto::GameObject* contentGo = world().CreateGameObject("Content");
    contentGo->transform()->SetParent(view->transform(), false);
    auto* content = contentGo->AddComponent<oto::RectTransform>();
    for (int i = 0; i < 4; ++i) {
        oto::GameObject* page = world().CreateGameObject("Page" + std::to_string(i));
        page->transform()->SetParent(contentGo->transform(), false);
        page->AddComponent<oto::RectTransform>();
        // The pages stand 600 apart, at 0, 600, 1200 and 1800. Showing page i means moving the
        // content to -600 * i, the numbers checked below.
        page->transform()->SetLocalPosition({600.0f * i, 0, 0});
    }
    auto* scroll = view->AddComponent<oto::ScrollRect>();
    scroll->content = content;
    scroll->vertical = false;
    scroll->movementType = oto::ScrollRect::MovementType::Unrestricted;  // the pages are not laid out here
    auto* helper = view->AddComponent<NuvScrollRectHelper>();
    std::vector<int> selected;
    // Set before InitScroll because the first selection is reported too: the 2 at the head of the
    // final list comes from there.
    helper->curItemChangeAc = [&selected](int i) { selected.push_back(i); };

    // The opening page is placed at once, without a glide: -1200 is already there before any step.
    helper->InitScroll(2);
    EXPECT_FLOAT_EQ(contentGo->transform()->localPosition().x, -1200);
    EXPECT_EQ(helper->lastIndex(), 3);

    helper->MovePos(5);  // clamped to the last page
    // The index changes as soon as the move is asked for, while the content is still on its way to
    // -1800.
    EXPECT_EQ(helper->curIndex(), 3);
    StepSeconds(1.5f);
    EXPECT_NEAR(contentGo->transform()->localPosition().x, -1800, 0.01f);
    EXPECT_FALSE(helper->isGliding());

    // Let go near page 1 (within sqrt(1000) of it): it glides there; far from every page, it stays.
    oto::PointerEventData data(oto::EventSystem::current());
    contentGo->transform()->SetLocalPosition({-620, 0, 0});
    // The content is 20 away from page 1, and 20 squared is 400, below the limit of 1000, so the
    // page is taken. The scroll view's own inertia is switched off so that it does not push
    // against the glide.
    helper->OnEndDrag(data);
    EXPECT_EQ(helper->curIndex(), 1);
    EXPECT_FALSE(scroll->inertia);
    StepSeconds(1.5f);
    EXPECT_NEAR(contentGo->transform()->localPosition().x, -600, 0.01f);
    contentGo->transform()->SetLocalPosition({-900, 0, 0});
    // -900 lies 300 from both page 1 and page 2; 300 squared is 90000, far over the limit, so the
    // index stays at 1.
    helper->OnEndDrag(data);
    EXPECT_EQ(helper->curIndex(), 1);
    // One entry per selection: 2 from InitScroll, 3 from the clamped request for 5, 1 from the
    // first drag. The second drag adds none.
    EXPECT_EQ(selected, (std::vector<int>{2, 3, 1}));
}

}  // namespace
