// The HUD's item templates (tool-bar step, coin, certificate, day-bar marker, decoration button)
// and its animator controllers (VIP panel, hand hint).
#include "HudItems.h"

#include <array>
#include <initializer_list>
#include <string>

#include "HudWidgets.h"

namespace content::hud {

namespace {

// In these templates a path starts at the template's root node, even when the component holding it
// sits further down, and "." is the root itself.
Json Ref(const std::string& path) {
    return {{"ref", path}};
}

// Each key is a time in seconds followed by x, y and z. A single key, as in the "hidden" clip,
// holds one constant value.
Json Keys3(std::initializer_list<std::array<float, 4>> keys) {
    Json a = Json::array();
    for (const auto& k : keys) a.push_back(Json::array({Num(k[0]), Num(k[1]), Num(k[2]), Num(k[3])}));
    return a;
}

// The path is relative to the node with the Animator; an empty path animates that node itself.
Json Curve(const std::string& path, const std::string& property, Json keys) {
    return {{"path", path}, {"property", property}, {"keys", std::move(keys)}};
}

// The length is given apart from the keys. In the moving clips here the last key lies exactly at
// the length, so a change to one needs the other changed too.
Json Clip(float length, bool loop, Json curves) {
    return {{"length", Num(length)}, {"loop", loop}, {"curves", std::move(curves)}};
}

// Builds a transition that is taken when the integer CurStatus equals the given status. The
// condition goes on holding after the change, so canTransitionToSelf is off; otherwise the state
// could be entered again from itself and its clip would keep restarting.
Json ToStatus(const std::string& state, int status) {
    return {{"to", state},
            {"canTransitionToSelf", false},
            {"conditions",
             Json::array({{{"parameter", "CurStatus"}, {"mode", "Equals"}, {"threshold", status}}})}};
}

// One icon of the tool bar. All that should grow or shrink together lies under "Root", the
// handler's ScaleRoot, while the link stays outside it and keeps its size.
void WriteToolStep(ContentOut& out) {
    Node root = Ui("ToolStepPrefab", At({0.5f, 0.5f}, {0, 0}, {96, 116}));
    // The three sprites have no keys, only their order: waiting, done, selected. Keep that order
    // when replacing art.
    root.Add({{"type", "GameToolUiHandler"},
              {"ScaleRoot", Ref("Root")},
              {"BgImage", Ref("Root/Bg")},
              {"IconImage", Ref("Root/IconBox/Icon")},
              {"FinishedUi", Ref("Root/Check")},
              {"LinkUi", Ref("Link")},
              {"ChangePrites", Json::array({"UI/Hud/tool_step_wait", "UI/Hud/tool_step_done",
                                            "UI/Hud/tool_step_selected"})}});
    // The connector reaches across the gap to the next icon, behind both.
    root.Child(Picture("Link", At({1, 0.5f}, {9, 0}, {34, 14}), "UI/Hud/tool_link"));
    // The visible step is 104 wide on a root of 96, so it stands out by 4 at each side and the
    // bar's gap of 18 looks like 10.
    Node scaled = Ui("Root", At({0.5f, 0.5f}, {0, 0}, {104, 104}));
    scaled.Child(Picture("Bg", At({0.5f, 0.5f}, {0, 0}, {104, 104}), "UI/Hud/tool_step_wait"));
    // Small tool icons are drawn at about 96 pixels; the box fits them into the step.
    Node box = Ui("IconBox", At({0.5f, 0.5f}, {0, 2}, {96, 96}));
    // The scale is on the box, so the icon keeps a scale of one and its natural 96 units; on
    // screen it is 96 * 0.72, about 69 units, within the 104 of the background.
    box.Scale({0.72f, 0.72f, 1});
    // Shown once a level gives the step its tool's icon.
    Node icon = Picture("Icon", At({0.5f, 0.5f}, {0, 0}, {96, 96}), "");
    // Index 1 is the Image, which Picture adds after the RectTransform. It has no sprite yet and
    // an Image without one draws a plain white square, so the component is off until an icon is
    // set.
    icon.components[1]["enabled"] = false;
    box.Child(icon);
    scaled.Child(box);
    // Added after the icon box, so that the tick is drawn over the icon once the step is finished.
    Node check = Picture("Check", At({0.5f, 0.5f}, {0, 2}, {64, 64}), "UI/Hud/tool_check");
    check.active = false;
    scaled.Child(check);
    root.Child(scaled);
    out.WriteJson("ToolStepPrefab.prefab.json", root.ToJson());
}

// The image is on the root itself and the component gets no references, so the template is a
// single node.
void WriteCoin(ContentOut& out) {
    Node coin = Ui("ComFlyIconTool", At({0.5f, 0.5f}, {0, 0}, {64, 64}));
    coin.Add(ImageJson("UI/coin"));
    coin.Add({{"type", "ComFlyIconTool"}});
    out.WriteJson("ComFlyIconTool.prefab.json", coin.ToJson());
}

void WriteCertificate(ContentOut& out) {
    // The certificate art is drawn at its full size for the day reward screen; the wall shows it small.
    Node root = Ui("CertificationUiPrefab", At({0.5f, 0.5f}, {0, 0}, {66, 48}));
    root.Add({{"type", "GameCertificationUiItem"},
              {"BgImage", Ref("Scale/Bg")},
              {"FrameImage", Ref("Scale/Frame")},
              {"NameText", Ref("Scale/Bg/Name")}});
    // The art keeps its layout at 300 by 220 and is shrunk as a whole: 300 * 0.22 = 66 and 220 *
    // 0.22 = 48.4, which fills the root of 66 by 48. The grid on the wall sizes only the root, so
    // without this inner node the art would show at full size.
    Node scale = Ui("Scale", At({0.5f, 0.5f}, {0, 0}, {300, 220}));
    scale.Scale({0.22f, 0.22f, 1});
    Node bg = Picture("Bg", At({0.5f, 0.5f}, {0, 0}, {300, 220}), "bg_normal_cert");
    // The empty key means no localisation component is added, so nothing competes with the name
    // written in later. The label is a child of Bg, and the frame, added afterwards, is drawn over
    // both.
    bg.Child(Label("Name", At({0.5f, 0.5f}, {0, 39}, {150, 34}), "", 26, kNavy));
    scale.Child(bg);
    scale.Child(Picture("Frame", At({0.5f, 0.5f}, {0, 0}, {300, 220}), "bg_normal_cert_border"));
    root.Child(scale);
    out.WriteJson("CertificationUiPrefab.prefab.json", root.ToJson());
}

// One marker of the day bar. The root's 64 units are what the bar's layout counts; the badge and
// the tag reach past it and take up no room in the row.
void WriteLevelMarker(ContentOut& out) {
    Node root = Ui("MainLevelItem", At({0.5f, 0.5f}, {0, 0}, {64, 64}));
    // StatusSprites holds two pairs, to do and done for a plain level and then the same for a
    // gift. Only the position tells them apart.
    root.Add({{"type", "GameMainLevelItem"},
              {"NormalImage", Ref("Marker")},
              {"GiftImage", Ref("Gift/Icon")},
              {"CurTagUi", Ref("Tag")},
              {"UnlockToolText", Ref("Name")},
              {"StatusSprites", Json::array({"UI/Hud/level_todo", "UI/Hud/level_done", "UI/Hud/gift_todo",
                                             "UI/Hud/gift_done"})}});
    root.Child(Picture("Marker", At({0.5f, 0.5f}, {0, 0}, {58, 58}), "UI/Hud/level_todo"));
    // The combination a level unlocks, as a badge on the marker's corner.
    Node gift = Picture("Gift", At({0.5f, 0.5f}, {24, 22}, {110, 110}), "UI/Hud/btn_round_yellow");
    // The badge is laid out at 110 units and shown at 110 * 0.36, about 40. Its icon shrinks with
    // it, from 96 to about 35.
    gift.Scale({0.36f, 0.36f, 1});
    Node giftIcon = Picture("Icon", At({0.5f, 0.5f}, {0, 2}, {96, 96}), "");
    giftIcon.components[1]["enabled"] = false;
    gift.Child(giftIcon);
    root.Child(gift);
    // The current level's tag points up at it from below, clear of the day's title.
    Node tag = Picture("Tag", At({0.5f, 0.5f}, {0, -39}, {26, 20}), "UI/Hud/level_cur");
    // The half turn makes the tag point up at the marker. With centred pivots its top edge is at
    // -39 + 10 = -29, exactly the lower edge of the 58-unit marker.
    tag.Turn({0, 0, 180});
    tag.active = false;
    root.Child(tag);
    // The name takes up nearly the same strip as the tag, so the two would overlap if shown
    // together; both start inactive.
    Node name = Label("Name", At({0.5f, 0.5f}, {0, -42}, {120, 22}), "", 14, kNavy);
    name.active = false;
    root.Child(name);
    out.WriteJson("MainLevelItem.prefab.json", root.ToJson());
}

// One card of the decoration grid, with its root the same 224 by 214 as the grid's cell. It holds
// two alternative contents, Offer and Done, listed in that order in UiRoots; Done starts inactive,
// so a new card shows its offer.
void WriteModelButton(ContentOut& out) {
    Node root = Ui("GameUnlockModelBtn", At({0.5f, 0.5f}, {0, 0}, {224, 214}));
    root.Add(ImageJson("bg_board_01"));
    root.Add({{"type", "GameUnlockModelBtn"},
              {"BgImage", Ref(".")},
              {"IconImage", Ref("IconBox/Icon")},
              {"InfoText", Ref("Info")},
              {"LevelBgImage", Ref("LevelBg")},
              {"LevelText", Ref("LevelBg/Text")},
              {"UiRoots", Json::array({Ref("Offer"), Ref("Done")})},
              {"PriceText", Ref("Offer/BuyBtn/Text")},
              {"RvBtn", Ref("Offer/RvBtn")},
              {"ProgressBar", Ref("Progress/Fill")},
              {"CompleteUi", Ref("Done/Complete")},
              {"HandTip", Ref("Offer/Hand")}});
    // From the top: the level badge, the group's icon, its name, and the offer.
    Node level = Picture("LevelBg", At({0.5f, 1}, {0, -28}, {120, 44}), "bg_level_up");
    level.Child(Label("Text", Stretch(8, 4, 8, 4), "", 22, kWhite));
    root.Child(level);
    // How much of the group is bought: a slim bar under the badge.
    Node progress = Picture("Progress", At({0.5f, 1}, {0, -58}, {128, 12}), "UI/panel_white", "#00000026", true);
    Node fill = Ui("Fill", Stretch(2, 2, 2, 2));
    // Written out by hand because ImageJson only knows sliced images. A filled image needs a
    // sprite to honour fillAmount; the bar starts empty at 0 and grows from the left, fill origin
    // 0, up to 1.
    fill.Add({{"type", "Image"},
              {"sprite", "UI/panel_white"},
              {"color", "#5BC46AFF"},
              {"imageType", "Filled"},
              {"fillMethod", "Horizontal"},
              {"fillOrigin", 0},
              {"fillAmount", 0},
              {"raycastTarget", false}});
    progress.Child(fill);
    root.Child(progress);
    Node box = Ui("IconBox", At({0.5f, 0.5f}, {0, 12}, {96, 96}));
    box.Scale({0.76f, 0.76f, 1});
    box.Child(Picture("Icon", At({0.5f, 0.5f}, {0, 0}, {96, 96}), "ico_decorate_01"));
    root.Child(box);
    root.Child(Label("Info", At({0.5f, 0}, {0, 78}, {200, 28}), "", 22, kNavy));

    Node offer = Ui("Offer", Stretch());
    Json action = {{"method", "ClickChildBtn"}};
    // The buy button and the video button share one rectangle, so just one of them should be
    // active at a time. The video button starts inactive.
    Node buy = Picture("BuyBtn", At({0.5f, 0}, {0, 6}, {176, 60}, {0.5f, 0}), "UI/btn_yellow", kWhite, true);
    // Picture takes no raycast argument, so the flag is set on the Image at index 1; the button
    // needs a graphic that receives touches.
    buy.components[1]["raycastTarget"] = true;
    Json button = ButtonJson("BuyBtn");
    // Copies of the card all carry the same button name, so a press sent out by name couldn't tell
    // which card it came from. The press calls ClickChildBtn through targetEvent instead.
    button["handleNameSignal"] = false;
    button["handleEvent"] = true;
    button["targetEvent"] = Json::array({action});
    buy.Add(button);
    buy.Child(Picture("Coin", At({0, 0.5f}, {30, 4}, {40, 40}), "UI/coin"));
    buy.Child(Label("Text", Stretch(52, 12, 14, 4), "", 28, "#7A4E0C"));
    offer.Child(buy);
    Node rv = Picture("RvBtn", At({0.5f, 0}, {0, 6}, {176, 60}, {0.5f, 0}), "UI/btn_green", kWhite, true);
    rv.components[1]["raycastTarget"] = true;
    // A rewarded-video button; its request key follows the model on offer. Its name is its own:
    // a press published by name must not reach the video buttons of other screens.
    Json rvButton = ButtonJson("ModelRvBtn");
    // Turns the ordinary button description into a video button by replacing its type, as
    // RvWideButton does, while keeping the button name.
    rvButton["type"] = "NuvAdsBtnRv";
    rvButton["handleNameSignal"] = false;
    rvButton["RvKey"] = "ModelBtnRvKey";
    rvButton["AnalysisKey"] = "ModelBtnRvKey";
    rvButton["RvPlace"] = "Decoration";
    rvButton["RvType"] = "Decoration";
    rvButton["EnableUi"] = Ref("Offer/RvBtn/RvReady");
    rvButton["DisableUi"] = Ref("Offer/RvBtn/RvNotReady");
    rv.Add(rvButton);
    rv.Child(Label("Text", Stretch(14, 12, 14, 4), "txt_get_reward", 24, kWhite));
    // The grey veil comes after the label so that it dims the whole button. Veil and dot both
    // start inactive, so neither state shows until one is switched on.
    Node veil = Ui("RvNotReady", Stretch());
    veil.Add(ImageJson("UI/btn_green", "#8A90A0B0", true));
    veil.active = false;
    rv.Child(veil);
    Node dot = Picture("RvReady", At({1, 1}, {-10, -10}, {30, 30}), "UI/Hud/red_dot");
    dot.active = false;
    rv.Child(dot);
    rv.active = false;
    offer.Child(rv);
    // The fingertip rests on the price's right end.
    Node hand = Picture("Hand", At({1, 0}, {-44, 46}, {96, 122}, {0.5f, 0.95f}), "UI/Hud/hand");
    hand.Turn({0, 0, 28}).Scale({0.5f, 0.5f, 1});
    hand.active = false;
    offer.Child(hand);
    root.Child(offer);

    Node done = Ui("Done", Stretch());
    done.active = false;
    // The tick is inactive inside an inactive parent, so showing Done alone isn't enough; it needs
    // its own switch, which CompleteUi refers to.
    Node complete = Picture("Complete", At({0.5f, 0}, {0, 40}, {60, 60}), "UI/Hud/tool_check");
    complete.active = false;
    done.Child(complete);
    root.Child(done);
    out.WriteJson("GameUnlockModelBtn.prefab.json", root.ToJson());
}

// Drives the VIP offer through the integer CurStatus: 0 is hidden, 1 shows it and 100 plays its
// dismissal. Code that sets the parameter depends on these numbers.
void WriteVipController(ContentOut& out) {
    const Json hidden = Clip(0.1f, false, Json::array({Curve("Panel", "localScale", Keys3({{0, 0, 0, 1}}))}));
    // Pops in from 0.3 of its size, overshoots to 1.08 at 0.22 seconds and settles at 1.
    const Json shown =
        Clip(0.4f, false,
             Json::array({Curve("Panel", "localScale",
                                Keys3({{0, 0.3f, 0.3f, 1}, {0.22f, 1.08f, 1.08f, 1}, {0.4f, 1, 1, 1}}))}));
    // The crown rocks between -6 and 6 degrees. The first and last keys are equal, so the loop has
    // no jump.
    const Json idle = Clip(2.4f, true,
                           Json::array({Curve("Panel/Crown", "localEulerAngles",
                                              Keys3({{0, 0, 0, -6}, {1.2f, 0, 0, 6}, {2.4f, 0, 0, -6}}))}));
    // Swells to 1.08 and then shrinks to zero, the same scale as "hidden", so a later change to
    // that state isn't visible.
    const Json abandon =
        Clip(0.45f, false,
             Json::array({Curve("Panel", "localScale",
                                Keys3({{0, 1, 1, 1}, {0.15f, 1.08f, 1.08f, 1}, {0.45f, 0, 0, 1}}))}));
    Json controller = {
        {"parameters", Json::array({{{"name", "CurStatus"}, {"type", "Int"}, {"default", 0}}})},
        {"layers",
         Json::array(
             {{{"name", "Base Layer"},
               {"defaultState", "hidden"},
               {"states",
                Json::array({{{"name", "hidden"}, {"clip", hidden}},
                             {{"name", "show"},
                              {"clip", shown},
                              {"transitions",
                               Json::array({{{"to", "idle"}, {"hasExitTime", true}, {"exitTime", 1}}})}},
                             {{"name", "idle"}, {"clip", idle}},
                             {{"name", "abandon"}, {"clip", abandon}}})},
               {"anyStateTransitions",
                Json::array({ToStatus("hidden", 0), ToStatus("show", 1), ToStatus("abandon", 100)})}}})}};
    out.WriteJson("UI/Hud/VipPanel.controller.json", controller);
}

// Has no parameters and no transitions, so "press" runs only when it is played by its state name.
// Renaming the state breaks the hint.
void WriteHandController(ContentOut& out) {
    const Json idle = Clip(0.1f, false, Json::array({Curve("", "localScale", Keys3({{0, 1, 1, 1}}))}));
    // A tap: the finger comes down, presses, and lifts again.
    const Json press = Clip(
        1.0f, true,
        Json::array({
            Curve("", "localScale",
                  Keys3({{0, 1, 1, 1}, {0.35f, 0.86f, 0.86f, 1}, {0.55f, 0.86f, 0.86f, 1}, {1, 1, 1, 1}})),
            Curve("", "localPosition",
                  Keys3({{0, 0, 0, 0}, {0.35f, 0, -14, 0}, {0.55f, 0, -14, 0}, {1, 0, 0, 0}})),
        }));
    Json controller = {
        {"layers", Json::array({{{"name", "Base Layer"},
                                 {"defaultState", "idle"},
                                 {"states", Json::array({{{"name", "idle"}, {"clip", idle}},
                                                         {{"name", "press"}, {"clip", press}}})}}})}};
    out.WriteJson("UI/Hud/HandTip.controller.json", controller);
}

}  // namespace

// Writes the five templates and two controllers. They are independent files, so the order of the
// calls doesn't matter.
void WriteHudItems(ContentOut& out) {
    WriteToolStep(out);
    WriteCoin(out);
    WriteCertificate(out);
    WriteLevelMarker(out);
    WriteModelButton(out);
    WriteVipController(out);
    WriteHandController(out);
}

}  // namespace content::hud
