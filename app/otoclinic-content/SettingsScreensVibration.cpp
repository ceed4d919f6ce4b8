// The vibration test screen of debug builds ("_Test/TestVibrationScreen"): the address, pattern
// and duration fields, "Hold" (plays the pattern again and again while held), "Once", "Import"
// (fetches the pattern from the address) and the close button. Developer-only: plain texts.
#include <string>

#include "RewardScreens.h"
#include "SettingsScreens.h"

namespace content::menus {

namespace {

using namespace hud;
using rewards::Ref;

constexpr int kSorting = 98;

// As with the test strip's fields, `path` has to lead from the prefab root to this node. No
// character limit is set here, because an address or a whole pattern can be long.
Node Field(const std::string& name, const Rect& r, const std::string& caption, const std::string& path) {
    Node n = Ui(name, r);
    n.Add(ImageJson(kField, kWhite, true, true));
    n.Add({{"type", "InputField"}, {"textComponent", Ref(path + "/Text")}});
    Node text = PlainLabel("Text", Stretch(14, 6, 14, 6), "", 22, kNavy);
    // Relies on PlainLabel putting the text component second in the list; if that order changes,
    // the alignment lands on another component.
    text.components[1]["alignment"] = "MiddleLeft";
    n.Child(text);
    n.Child(PlainLabel("Caption", At({0, 1}, {90, 18}, {180, 30}), caption, 22, "#7C86A2"));
    return n;
}

// The caller passes the component that reacts to touches, so "Hold" can use a TestBtn while the
// others use ordinary buttons with the same look.
Node Button(const std::string& name, const Rect& r, const std::string& text, Json component) {
    Node n = Ui(name, r);
    n.Add(ImageJson("UI/btn_yellow", kWhite, true, true));
    n.Add(std::move(component));
    n.Child(PlainLabel("Text", Stretch(10, 14, 10, 6), text, 30, kNavy));
    return n;
}

// A listener list with a single call: Action("PressDown") calls ClickChildBtn with "PressDown".
// Paths in this prefab start at its root, so "." is the root itself, which holds the popup and the
// manager.
Json Action(const std::string& argument) {
    return Json::array({{{"target", Ref(".")}, {"method", "ClickChildBtn"}, {"argument", argument}}});
}

}  // namespace

void BuildVibrationTest(ContentOut& out) {
    const std::string p = "Body/Panel/";
    Node root = rewards::PopupRoot("TestVibrationScreen", kSorting);
    root.Add({{"type", "NuvPopupBase"},
              {"popupKey", "TestVibrationScreen"},
              {"bgCanvas", Ref("Bg")},
              {"scaleParent", Ref("Body")}});
    root.Add({{"type", "TestVibrationManager"},
              {"UrlText", Ref(p + "UrlText")},
              {"AhapText", Ref(p + "AhapText")},
              {"DurationText", Ref(p + "DurationText")}});
    root.Child(rewards::DimBackground());
    Node body = Ui("Body", Stretch());
    body.Add({{"type", "CanvasGroup"}});
    Node panel = Picture("Panel", At({0.5f, 0.5f}, {0, 0}, {660, 820}), "UI/panel_white", kWhite, true);
    panel.Child(PlainLabel("Title", At({0.5f, 1}, {0, -56}, {560, 60}), "Vibration test", 40, "#2F4A86"));
    Node close = Ui("CloseBtn", At({1, 1}, {-26, -26}, {92, 92}));
    close.Add(ImageJson("UI/btn_close", kWhite, false, true));
    close.Add(ButtonJson("BaseClosePop"));
    panel.Child(close);
    // Captions sit above their fields, so the rows need room for them: the address field ends 202
    // below the panel's top, the pattern's caption spans 217 to 247 and its field starts at 250.
    panel.Child(Field("UrlText", At({0.5f, 1}, {0, -170}, {580, 64}), "Address", p + "UrlText"));
    panel.Child(Field("AhapText", At({0.5f, 1}, {0, -330}, {580, 160}), "Pattern (AHAP)", p + "AhapText"));
    panel.Child(Field("DurationText", At({0.5f, 1}, {-190, -490}, {200, 64}), "Seconds", p + "DurationText"));
    // Holding needs both edges of the touch, so press and release each send their own argument.
    // Neither is the node's name, unlike the two buttons below.
    Node hold =
        Button("PressBtn", At({0.5f, 0}, {-150, 170}, {260, 110}), "Hold",
               {{"type", "TestBtn"}, {"DownEvent", Action("PressDown")}, {"UpEvent", Action("PressUp")}});
    panel.Child(hold);
    // The event entries are added to the finished button JSON before it is handed to Button, which
    // stores its own copy; later changes to `once` would have no effect.
    Json once = ButtonJson("OnceBtn");
    once["handleEvent"] = true;
    once["targetEvent"] = Action("OnceBtn");
    panel.Child(Button("OnceBtn", At({0.5f, 0}, {150, 170}, {260, 110}), "Once", once));
    Json import = ButtonJson("ImportBtn");
    import["handleEvent"] = true;
    import["targetEvent"] = Action("ImportBtn");
    panel.Child(Button("ImportBtn", At({0.5f, 0}, {0, 56}, {300, 90}), "Import", import));
    body.Child(panel);
    root.Child(body);
    out.WriteJson("_Test/TestVibrationScreen.prefab.json", root.ToJson());
}

}  // namespace content::menus
