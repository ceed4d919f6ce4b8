/*
 * Writes the patients' idle animation controller and adds three root objects to the game scene: a
 * touch canvas, a banner object and the game manager. The manager holds no objects itself; its
 * fields are paths of names that point at objects built here, by the scene layout and by the HUD.
 * Those names are the only link, so renaming an object in any of these places means changing its
 * path here too.
 */
#include <fstream>
#include <set>
#include <string>

#include "ContentParts.h"
#include "Shapes.h"

namespace content {

namespace {

// The path runs from a scene root down through child names, joined by slashes: "Canvas/StartPanel"
// is the StartPanel child of the root Canvas.
Json Ref(const std::string& path) {
    return {{"ref", path}};
}

// The touch surface: an invisible full-screen target on a canvas drawn under the HUD, so every
// button stays above it.
Node TouchCanvas() {
    Node canvas = Group("GameTouchCanvas");
    canvas.Add({{"type", "Canvas"}, {"sortingOrder", -10}});
    canvas.Add({{"type", "CanvasScaler"},
                {"uiScaleMode", "ScaleWithScreenSize"},
                {"referenceResolution", Json::array({768, 1366})},
                {"matchWidthOrHeight", 0}});
    canvas.Add({{"type", "GraphicRaycaster"}});
    Node surface = Group("OperationControl");
    // Anchors at opposite corners with a zero size delta stretch the surface over the whole
    // canvas, whatever the screen's shape.
    surface.Add({{"type", "RectTransform"},
                 {"anchorMin", Json::array({0, 0})},
                 {"anchorMax", Json::array({1, 1})},
                 {"sizeDelta", Json::array({0, 0})}});
    // Alpha 0 hides the image, while raycastTarget keeps it there for touches to hit.
    surface.Add({{"type", "Image"}, {"color", Json::array({1, 1, 1, 0})}, {"raycastTarget", true}});
    surface.Add({{"type", "GameOperationControl"}});
    canvas.Child(surface);
    return canvas;
}

// The patients' controller: one idle state, a slow breath through the seated body.
constexpr const char* kPatientController = "Prefabs/PatientIdle.controller.json";

Json PatientController() {
    // Each key is a time followed by x, y and z scale. Height grows by 1.2% at 1.6 s, the sides by
    // 0.4%; the last key equals the first and falls on the clip's length of 3.2 s, so the loop has
    // no jump.
    const Json breath = {
        {"path", "Model"},
        {"property", "localScale"},
        {"keys", Json::array({Json::array({0, 1, 1, 1}), Json::array({1.6, 1.004, 1.012, 1.004}),
                              Json::array({3.2, 1, 1, 1})})}};
    const Json idle = {{"name", "idle"},
                       {"clip", {{"length", 3.2}, {"loop", true}, {"curves", Json::array({breath})}}}};
    return {
        {"layers",
         Json::array({{{"name", "Base Layer"}, {"defaultState", "idle"}, {"states", Json::array({idle})}}})}};
}

Node Manager() {
    Node manager = Group("GameManager");
    // Shared by the fields that need the camera itself, and the stem for the two particle systems,
    // which are the camera's children.
    const std::string cam = "CamRotateRoot/CameraRoot/Main Camera";
    // LightInEars lists the dark set first, then the normal one. AnimController is a plain asset
    // path, not a scene reference, and leaves off the ".controller.json" ending of the file
    // written below.
    manager.Add({{"type", "GameManager"},
                 {"CamRotateRoot", Ref("CamRotateRoot")},
                 {"CamRootTrans", Ref("CamRotateRoot/CameraRoot")},
                 {"m_MainCam", Ref(cam)},
                 {"CamTransTool", Ref(cam)},
                 {"FinishParticle", Ref(cam + "/FinishParticle")},
                 {"ToolCompleteParticle", Ref(cam + "/ToolCompleteParticle")},
                 {"ScreenShotCam", Ref("CamRotateRoot/CameraRoot/ScreenShotCam")},
                 {"EarOutMode", Ref("EarOutMode")},
                 {"EarInModel", Ref("EarInModel")},
                 {"ObstaclesParentOutEar", Ref("ObstaclesParentOutEar")},
                 {"ObstaclesParentInEar", Ref("ObstaclesParentInEar")},
                 {"ToolsParent", Ref("ToolsParent")},
                 {"LightInEars", Json::array({Ref("LightInEarDark"), Ref("LightInEarNormal")})},
                 {"AnimController", "Prefabs/PatientIdle"},
                 {"operationControl", Ref("GameTouchCanvas/OperationControl")},
                 // The HUD's objects.
                 {"UiControl", Ref("Canvas")},
                 {"StartPanel", Ref("Canvas/StartPanel")},
                 {"ToolUiParentCanvas", Ref("Canvas/ToolUiParentCanvas")},
                 {"UiHandTipAnim", Ref("Canvas/HandTip/Hand")},
                 {"TipImages", Json::array({Ref("Canvas/HandTip/TipImage")})},
                 {"VipStartRvBtn", Ref("Canvas/StartPanel/VipPanel/Panel/VipStartBtn")},
                 {"SkipRvImage", Ref("Canvas/SkipRvImage")},
                 {"SkipRvBtn", Ref("Canvas/SkipRvImage/SkipRvBtn")},
                 {"DebugSelectBtn", Ref("Canvas/DebugSelectBtn")}});
    return manager;
}

// Asks for a banner whenever the game manager allows one (levels after the first).
Node AutoBanner() {
    Node banner = Group("GameAutoBanner");
    banner.Add({{"type", "GameAutoBanner"}});
    return banner;
}

}  // namespace

void BuildGameManager(ContentOut& out) {
    out.WriteJson(kPatientController, PatientController());
    std::vector<Json> mine;
    mine.push_back(TouchCanvas().ToJson());
    mine.push_back(AutoBanner().ToJson());
    // Last, so that every object it refers to is already in the scene.
    mine.push_back(Manager().ToJson());

    out.PutSceneRoots(kGameScene, "GameScene", std::move(mine), false);
}

}  // namespace content
