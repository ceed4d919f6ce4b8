// The settings popup ("GameSettingPopup") and the policy popup ("GamePolicyPopup"): a white panel
// over the dimmed scene with its title ribbon and its close button.
//
// Settings: three round switches (music, sounds, vibration: the "off" look greys the face and
// crosses the glyph), the privacy-policy and terms links ("PolicyBtn", "ServiceBtn"), the Oppo
// channel's contact area ("ContactUi"), the version line (a tap series on it shows the build's
// details), and, in debug builds only, the level list ("NuvDebugBtn") and the data wipe
// ("NuvResetButton") under the panel.
#include <string>

#include "ContentParts.h"
#include "RewardScreens.h"
#include "SettingsScreens.h"

namespace content {

namespace menus {

namespace {

using namespace hud;
using rewards::Ref;

constexpr int kSettingSorting = 80;
// Higher than the settings popup's number, so the policy popup draws over it when both are open.
constexpr int kPolicySorting = 96;
constexpr const char* kInk = "#2F4A86";
constexpr const char* kSoftInk = "#7C86A2";

// The centre is fixed at 20 above the screen's middle, so a change of height moves both edges: 900
// covers y -430 to 470. Children anchored to the top or bottom follow, centred ones do not.
Node Panel(float height) {
    return Picture("Panel", At({0.5f, 0.5f}, {0, 20}, {640, height}), "UI/panel_white", kWhite, true);
}

Node TitleRibbon(const std::string& key) {
    Node title = Picture("Title", At({0.5f, 1}, {0, 36}, {540, 124}), "UI/title_band", kWhite, true);
    title.Child(Label("Text", Stretch(40, 16, 40, 12), key, 50, kWhite));
    return title;
}

// Uses the name "BaseClosePop" for its button and, unlike the link and answer buttons, is not
// passed through ReportToScreen.
Node CloseButton() {
    Node close = Ui("CloseBtn", At({1, 1}, {-26, -26}, {92, 92}));
    close.Add(ImageJson("UI/btn_close", kWhite, false, true));
    close.Add(ButtonJson("BaseClosePop"));
    return close;
}

// A round switch with its caption: `component` is the switch's own component, which gets the
// two looks as references from `path` (the switch's path in the template).
Node Switch(const std::string& name, float x, const std::string& icon, const std::string& key, Json component,
            const std::string& path) {
    // All switches share y = 290. At 150 wide, the x positions -190, 0 and 190 leave gaps of 40
    // between them.
    Node n = Ui(name, At({0.5f, 0.5f}, {x, 290}, {150, 150}));
    n.Add(ImageJson("UI/Hud/btn_round_blue", kWhite, false, true));
    component["buttonName"] = name;
    // The path counts from the popup's root, so `path` must end in this switch's own name. A
    // mismatch would leave the component pointing at nodes that are not there.
    component["enableUi"] = Ref(path + "/On");
    component["disableUi"] = Ref(path + "/Off");
    n.Add(component);
    // The "on" look needs no face of its own: the blue button image on the switch itself shows
    // through.
    Node on = Ui("On", Stretch());
    on.Child(Picture("Icon", At({0.5f, 0.5f}, {0, 4}, {92, 92}), icon));
    n.Child(on);
    Node off = Ui("Off", Stretch());
    // Lies over the blue face and hides it with the same shape in grey, while the image underneath
    // goes on taking the taps.
    off.Child(Picture("Face", Stretch(), "UI/Hud/btn_round_blue", "#A9B1C4"));
    off.Child(Picture("Icon", At({0.5f, 0.5f}, {0, 4}, {92, 92}), icon, "#E9ECF3"));
    off.Child(Picture("Slash", At({0.5f, 0.5f}, {0, 4}, {104, 104}), kIconSlash));
    // The template starts in the "on" look. Exactly one of the two should be active, as they
    // overlap completely.
    off.active = false;
    n.Child(off);
    // Belongs to the switch itself, not to either look, so it stays when the looks change.
    n.Child(Label("Caption", At({0.5f, 0}, {0, -34}, {200, 48}), key, 30, kInk));
    return n;
}

// A wide link button with an icon at its left, reporting `argument` to the popup.
Node LinkButton(const std::string& name, float y, const std::string& icon, const std::string& key,
                const std::string& argument) {
    Node n = WideButton(name, At({0.5f, 0.5f}, {0, y}, {500, 104}), "UI/btn_blue", key, 36);
    rewards::ReportToScreen(n, argument);
    // WideButton has already made its label, and children are held as Json, so the label is
    // changed in place here. It also means that a node must be finished before it is passed to
    // Child: later changes to the Node would not reach the stored copy.
    for (Json& child : n.children) {
        if (child.value("name", "") != "Text") continue;
        for (Json& c : child["components"]) {
            // Replaces the whole rect and leaves the label's other components alone. The icon, 60
            // wide and centred at x = 60, ends at 90, so the text starts at 96 to clear it.
            if (c.value("type", "") == "RectTransform") c = RectJson(Stretch(96, 18, 24, 8));
        }
    }
    n.Child(Picture("Icon", At({0, 0.5f}, {60, 6}, {60, 60}), icon));
    return n;
}

Node Contact() {
    Node contact =
        Picture("ContactUi", At({0.5f, 0.5f}, {0, -270}, {520, 96}), "UI/panel_inner", "#EEF3FF", true);
    contact.Child(Picture("Icon", At({0, 0.5f}, {52, 0}, {56, 56}), kIconMail));
    contact.Child(Label("Title", Stretch(96, 46, 16, 8), "txt_contact_us", 28, kInk, "MiddleLeft"));
    // A plain label, because the address is literal text and not a text key like the title above
    // it.
    Node address = PlainLabel("Address", Stretch(96, 8, 16, 46), "support@otoclinic.example", 26, kSoftInk);
    // Counts on the text being the component right after the RectTransform. If PlainLabel changed
    // that order, the alignment would land on another component.
    address.components[1]["alignment"] = "MiddleLeft";
    contact.Child(address);
    // Hidden in the template; the popup holds the ContactUi reference through which it can be
    // shown.
    contact.active = false;
    return contact;
}

Node Version() {
    Node version = Ui("Version", At({0.5f, 0}, {0, 44}, {520, 64}));
    Node line = Ui("VersionText", At({0.5f, 0.5f}, {0, 12}, {520, 34}));
    line.Add(TextJson("v", 24, kSoftInk, "MiddleCenter", false));
    line.Add({{"type", "NuvVersionText"}});
    version.Child(line);
    // The whole line takes the taps of the hidden detail view; the details show under it.
    Node details = Ui("Details", At({0.5f, 0.5f}, {0, -18}, {560, 30}));
    details.Add(TextJson("", 20, kSoftInk, "MiddleCenter", false));
    version.Child(details);
    version.Add(ImageJson("", "#FFFFFF00", false, true));
    // The path is written out in full from the popup's root, so it must be changed if this node
    // moves or is put on another panel.
    version.Add({{"type", "NuvVersionView"}, {"VersionText", Ref("Body/Panel/Version/Details")}});
    return version;
}

Node DebugRow() {
    // Exactly as wide as its buttons need: three of 190 at -205, 0 and 205 run from -300 to 300
    // with gaps of 15. A fourth needs a wider row or narrower buttons.
    Node row = Ui("DebugRow", At({0.5f, 0.5f}, {0, -552}, {600, 80}));
    // `component` comes by value, so the name can be filled in here and the component's buttonName
    // cannot drift from its node's name.
    auto debugButton = [](const std::string& name, float x, Json component, const std::string& text) {
        Node n = Ui(name, At({0.5f, 0.5f}, {x, 0}, {190, 76}));
        n.Add(ImageJson("UI/btn_grey", kWhite, true, true));
        component["buttonName"] = name;
        n.Add(component);
        n.Child(PlainLabel("Text", Stretch(10, 14, 10, 6), text, 26, kNavy));
        return n;
    };
    row.Child(debugButton("NuvDebugBtn", -205, {{"type", "NuvDebugBtn"}}, "Levels"));
    // The same component type as the level list's button; DialogPath is what sets this one apart.
    row.Child(debugButton("VibrationTestBtn", 0,
                          {{"type", "NuvDebugBtn"}, {"DialogPath", "_Test/TestVibrationScreen"}},
                          "Vibration"));
    row.Child(debugButton("NuvResetButton", 205, {{"type", "NuvResetButton"}}, "Wipe data"));
    return row;
}

}  // namespace

// Assembles the settings template: references first, then the panel's rows from top to bottom. The
// rows are placed by hand and fit closely: policy link y 24 to 128, terms -90 to 14, skip button
// -211 to -101, contact area -318 to -222. A taller row means moving those below it.
void BuildSettingPopup(ContentOut& out) {
    const std::string p = "Body/Panel/";
    Node root = rewards::PopupRoot("GameSettingPopup", kSettingSorting);
    root.Add({{"type", "GameSettingPopup"},
              {"popupKey", "GameSettingPopup"},
              {"bgCanvas", Ref("Bg")},
              {"scaleParent", Ref("Body")},
              {"ContactUi", Ref(p + "ContactUi")},
              {"SkipRvBtn", Ref(p + "SettingSkipRvBtn")}});
    root.Child(rewards::DimBackground());
    Node body = Ui("Body", Stretch());
    body.Add({{"type", "CanvasGroup"}});
    Node panel = Panel(900);
    panel.Child(TitleRibbon("txt_settings"));
    panel.Child(CloseButton());
    panel.Child(Switch("MusicBtn", -190, kIconMusic, "txt_music",
                       {{"type", "NuvAudioToggleBtn"}, {"selfLayer", "Music"}}, p + "MusicBtn"));
    // Differs from the music switch only in selfLayer, which names the audio layer it is for.
    panel.Child(Switch("SoundBtn", 0, kIconSound, "txt_sound",
                       {{"type", "NuvAudioToggleBtn"}, {"selfLayer", "Main"}}, p + "SoundBtn"));
    panel.Child(Switch("ShakeBtn", 190, kIconVibrate, "txt_vibration", {{"type", "GameShakeToogleBtn"}},
                       p + "ShakeBtn"));
    panel.Child(Picture("Line", At({0.5f, 0.5f}, {0, 150}, {520, 4}), "", "#E3E8F4"));
    panel.Child(LinkButton("PolicyBtn", 76, kIconShield, "txt_privacy_policy", "PolicyBtn"));
    panel.Child(LinkButton("ServiceBtn", -38, kIconDoc, "txt_terms_of_use", "ServiceBtn"));
    // Its own video key: the result must not also reach the in-game skip button.
    panel.Child(rewards::VideoButton("SettingSkipRvBtn", At({0.5f, 0.5f}, {0, -156}, {500, 110}),
                                     "txt_skip_level",
                                     {"SettingSkipLevel", "SkipLevel", "Level", p + "SettingSkipRvBtn"}));
    panel.Child(Contact());
    panel.Child(Version());
    body.Child(panel);
    // Under Body and not the panel: it lies below the panel's edge but still scales with the rest
    // of the content.
    body.Child(DebugRow());
    root.Child(body);
    out.WriteJson("GameSettingPopup.prefab.json", root.ToJson());
}

// Has no CloseButton, unlike the settings popup, so the panel offers agreeing or declining,
// besides the two links. It reuses LinkButton with the same names and arguments as the settings.
void BuildPolicyPopup(ContentOut& out) {
    const std::string p = "Body/Panel/";
    Node root = rewards::PopupRoot("GamePolicyPopup", kPolicySorting);
    root.Add({{"type", "GamePolicyPopup"},
              {"popupKey", "GamePolicyPopup"},
              {"bgCanvas", Ref("Bg")},
              {"scaleParent", Ref("Body")}});
    root.Child(rewards::DimBackground());
    Node body = Ui("Body", Stretch());
    body.Add({{"type", "CanvasGroup"}});
    Node panel = Panel(820);
    panel.Child(TitleRibbon("txt_policy_title"));
    Node text = Label("Text", At({0.5f, 0.5f}, {0, 160}, {540, 300}), "txt_policy_body", 30, kInk);
    // Relies, as in Contact, on the text being the second component. The long body text should
    // begin at the top left of its box, not be centred in it.
    text.components[1]["alignment"] = "UpperLeft";
    panel.Child(text);
    panel.Child(LinkButton("PolicyBtn", -40, kIconShield, "txt_privacy_policy", "PolicyBtn"));
    panel.Child(LinkButton("ServiceBtn", -154, kIconDoc, "txt_terms_of_use", "ServiceBtn"));
    // The two answers stand side by side: 250 wide at x 130 and -130 leaves 10 units between them.
    Node agree =
        WideButton("AgreeBtn", At({0.5f, 0}, {130, 90}, {250, 110}), "UI/btn_green", "txt_agree", 40);
    rewards::ReportToScreen(agree);
    panel.Child(agree);
    Node cancel =
        WideButton("CancelBtn", At({0.5f, 0}, {-130, 90}, {250, 110}), "UI/btn_grey", "txt_disagree", 40);
    rewards::ReportToScreen(cancel);
    panel.Child(cancel);
    body.Child(panel);
    root.Child(body);
    out.WriteJson("GamePolicyPopup.prefab.json", root.ToJson());
}

}  // namespace menus

// The entry point for callers outside `menus`: the sprites, then five screens, all written through
// the same output.
void BuildSettingsScreens(ContentOut& out) {
    menus::BuildSprites(out);
    menus::BuildSettingPopup(out);
    menus::BuildLevelList(out);
    menus::BuildPolicyPopup(out);
    menus::BuildTutorial(out);
    menus::BuildVibrationTest(out);
}

}  // namespace content
