/*
 * Supplies the HUD tests with resources small enough to reason about: JSON templates held as
 * strings, sprites cut from one shared texture, and CSV tables. SetUp() writes the templates and
 * sprites, LoadTables() writes the tables and loads them into GameData, and MakeHud() or
 * MakeDialogManager() then instantiates from what was written. A test that needs models or levels
 * therefore loads the tables before it creates the HUD or a button. The names in the templates are
 * a contract, because fields are wired by object path and item templates are loaded by file name.
 */
#include "tests/src/hud/HudFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace {

// References are paths from the object that carries the component, such as Day/Items. The order of
// UnlockModelTips matters: tests read index 0 as the tip for something affordable and index 1 as
// its opposite.
constexpr const char* kHudTemplate = R"({
  "name": "Hud",
  "components": [
    {"type": "RectTransform"},
    {"type": "GameUiControl",
     "LevelItemParent": {"ref": "Day/Items"}, "DayText": {"ref": "Day/Text"},
     "CertUiParent": {"ref": "Certs"}, "UnlockModelBtnParent": {"ref": "Models"},
     "UnlockModelTips": [{"ref": "Area/TipYes"}, {"ref": "Area/TipNo"}],
     "UnlockModelBtnTip": {"ref": "Area/BtnTip"}, "BannerShieldUi": {"ref": "Shield"}}
  ],
  "children": [
    {"name": "Day", "children": [
      {"name": "Items", "components": [{"type": "RectTransform"}]},
      {"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
    {"name": "Certs", "components": [{"type": "RectTransform"}]},
    {"name": "Models", "components": [{"type": "RectTransform"}]},
    {"name": "Area", "children": [{"name": "TipYes"}, {"name": "TipNo"}, {"name": "BtnTip"}]},
    {"name": "Shield"}
  ]
})";

// The reference "." is the object itself, so NormalImage is the Image on the marker's root.
// StatusSprites is positional: plain to do, plain done, gift to do, gift done. SetUp() writes
// those four sprites under T/.
constexpr const char* kMarkerTemplate = R"({
  "name": "MainLevelItem",
  "components": [
    {"type": "RectTransform"}, {"type": "Image"},
    {"type": "GameMainLevelItem", "NormalImage": {"ref": "."}, "GiftImage": {"ref": "Gift/Icon"},
     "CurTagUi": {"ref": "Tag"}, "UnlockToolText": {"ref": "Name"},
     "StatusSprites": ["T/todo", "T/done", "T/gift_todo", "T/gift_done"]}
  ],
  "children": [
    {"name": "Gift", "children": [{"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
    {"name": "Tag"},
    {"name": "Name", "components": [{"type": "RectTransform"}, {"type": "Text"}]}
  ]
})";

// The three children are named after the fields they fill. The certificate backgrounds and borders
// are separate sprites that SetUp() writes at the top of the resource folder.
constexpr const char* kCertTemplate = R"({
  "name": "CertificationUiPrefab",
  "components": [
    {"type": "RectTransform"},
    {"type": "GameCertificationUiItem", "BgImage": {"ref": "Bg"}, "FrameImage": {"ref": "Frame"},
     "NameText": {"ref": "Name"}}
  ],
  "children": [
    {"name": "Frame", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
    {"name": "Bg", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
    {"name": "Name", "components": [{"type": "RectTransform"}, {"type": "Text"}]}
  ]
})";

// Offer and Done are the two UiRoots, in that order. The price text sits inside a Price object,
// which tests reach through the text's parent to see whether the whole price is shown. BgImage,
// IconImage and LevelBgImage are left unwired, so the button has to work without them here.
constexpr const char* kModelBtnTemplate = R"({
  "name": "GameUnlockModelBtn",
  "components": [
    {"type": "RectTransform"},
    {"type": "GameUnlockModelBtn", "RvBtn": {"ref": "Rv"}, "PriceText": {"ref": "Offer/Price/Text"},
     "ProgressBar": {"ref": "Progress"},
     "CompleteUi": {"ref": "Complete"}, "UiRoots": [{"ref": "Offer"}, {"ref": "Done"}],
     "LevelText": {"ref": "Level"}, "InfoText": {"ref": "Info"}, "HandTip": {"ref": "Hand"}}
  ],
  "children": [
    {"name": "Offer", "children": [
      {"name": "Price", "children": [{"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]},
    {"name": "Done"}, {"name": "Complete"}, {"name": "Hand"},
    {"name": "Rv", "components": [{"type": "RectTransform"}, {"type": "NuvAdsBtnRv", "buttonName": "ModelRvBtn"}]},
    {"name": "Progress", "components": [{"type": "RectTransform"}, {"type": "Image", "imageType": "Filled"}]},
    {"name": "Level", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
    {"name": "Info", "components": [{"type": "RectTransform"}, {"type": "Text"}]}
  ]
})";

// Link is a sibling of Root and not its child, so scaling Root does not affect it. ChangePrites is
// positional: waiting, finished, selected.
constexpr const char* kToolStepTemplate = R"({
  "name": "ToolStepPrefab",
  "components": [
    {"type": "RectTransform"},
    {"type": "GameToolUiHandler", "ScaleRoot": {"ref": "Root"}, "BgImage": {"ref": "Root/Bg"},
     "IconImage": {"ref": "Root/Icon"}, "FinishedUi": {"ref": "Root/Check"}, "LinkUi": {"ref": "Link"},
     "ChangePrites": ["T/wait", "T/finished", "T/selected"]}
  ],
  "children": [
    {"name": "Link"},
    {"name": "Root", "children": [
      {"name": "Bg", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
      {"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
      {"name": "Check"}]}
  ]
})";

constexpr const char* kCoinTemplate = R"({
  "name": "ComFlyIconTool",
  "components": [{"type": "RectTransform"}, {"type": "ComFlyIconTool"}]
})";

// Screen stands at (400, 700, 0) instead of the origin, so a position relative to this layer
// differs from one relative to the dialog root.
constexpr const char* kDialogTemplate = R"({
  "name": "Dialogs",
  "components": [{"type": "NuvDialogManager", "uiParent": {"ref": "Popups"}, "ScreenParent": {"ref": "Screen"}}],
  "children": [{"name": "Popups"}, {"name": "Screen", "transform": {"localPosition": [400, 700, 0]}}]
})";

}  // namespace

// The base launch comes first, then the resource copy, and the writes after that, because they add
// to the copy. The listed files are the shipped ones the tests still need: a language table, the
// coin texture, and the pieces of the tip message.
void HudFixture::SetUp() {
    GameTestFixture::SetUp();
    UseResourceCopy({"language_en.txt", "UI/coin.png", "NuvTipMessage.prefab.json",
                     "UI/NuvTipMessage.controller.json", "UI/tip_bg.png", "UI/tip_bg.sprite.json"});
    // The sprites all show the same 8 by 8 corner of the coin texture. Tests tell them apart by
    // path, through SpritePath(), so the picture does not matter.
    for (const char* name : {"todo", "done", "gift_todo", "gift_done", "wait", "finished", "selected",
                             "ico_s_icoB_001", "ico_s_spoon_001"}) {
        WriteResource(std::string("T/") + name + ".sprite.json",
                      R"({"texture": "UI/coin", "rect": [0, 0, 8, 8]})");
    }
    for (const char* name :
         {"bg_gold_cert", "bg_normal_cert", "bg_gold_cert_border", "bg_normal_cert_border"}) {
        WriteResource(std::string(name) + ".sprite.json",
                      R"({"texture": "UI/coin", "rect": [0, 0, 30, 22]})");
    }
    WriteResource("ico_s_icoB_001.sprite.json", R"({"texture": "UI/coin", "rect": [0, 0, 8, 8]})");
    // This icon is 30 by 20 while the one above is 8 by 8, which gives the tests both a wide and a
    // square shape.
    WriteResource("ico_s_spoon_001.sprite.json", R"({"texture": "UI/coin", "rect": [0, 0, 30, 20]})");
    WriteResource("HudTest.prefab.json", kHudTemplate);
    WriteResource("MainLevelItem.prefab.json", kMarkerTemplate);
    WriteResource("CertificationUiPrefab.prefab.json", kCertTemplate);
    WriteResource("GameUnlockModelBtn.prefab.json", kModelBtnTemplate);
    WriteResource("ToolStepPrefab.prefab.json", kToolStepTemplate);
    WriteResource("ComFlyIconTool.prefab.json", kCoinTemplate);
    WriteResource("Dialogs.prefab.json", kDialogTemplate);
}

// Integer division groups the levels by five: levels 1 to 5 give (lv - 1) / 5 + 1 = 1, and level 6
// gives 5 / 5 + 1 = 2. The reward range is quoted because it contains a comma. The last column
// stays empty, so no level unlocks a tool. With zero levels just the header is returned.
std::string HudFixture::LevelTableOf(int pLevels) {
    std::string table = "关卡,大关,工具组合1,工具组合2,奖励随机范围,奖励金钱,解锁工具组合\n";
    for (int lv = 1; lv <= pLevels; ++lv) {
        table += std::to_string(lv) + "," + std::to_string((lv - 1) / 5 + 1) + ",A,,\"30,60\",10,\n";
    }
    return table;
}

// The files must be written before InitGLD(), which reads them. The tool combination table is
// fixed, so a custom level table may name only the combinations A, B and C.
void HudFixture::LoadTables(const std::string& pLevel, const std::string& pModel) {
    WriteResource("_GLD/CombGLD_Android.csv", kCombTable);
    WriteResource("_GLD/LevelGLD_Android.csv", pLevel);
    WriteResource("_GLD/ModelGld.csv", pModel);
    GameData::Instance().InitGLD();
}

// Records a failure and returns null when the template cannot be built. Otherwise it runs one
// frame first, so the caller gets a component that has already started.
GameUiControl* HudFixture::MakeHud() {
    oto::GameObject* go = oto::Instantiate(oto::Prefab::Load("HudTest"));
    if (go == nullptr) {
        ADD_FAILURE() << "no HUD template";
        return nullptr;
    }
    Step();
    return go->GetComponent<GameUiControl>();
}

// No frame is run here, so a test that needs the manager started has to step the world itself.
oto::GameObject* HudFixture::MakeDialogManager() {
    return oto::Instantiate(oto::Prefab::Load("Dialogs"));
}

// Returns an empty string for a null object, for one without an Image, and for an Image without a
// sprite, so a test can compare the result directly without checking each stage.
std::string HudFixture::SpritePath(const oto::GameObject* pObject) {
    const auto* image = pObject != nullptr ? pObject->GetComponent<oto::Image>() : nullptr;
    return image != nullptr && image->sprite() ? image->sprite()->path : std::string();
}
