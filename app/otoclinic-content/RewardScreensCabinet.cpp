// The tool cabinet ("GameUnlockPopup") and its parts: a page that slides in from the right over
// the dimmed scene, with the title ribbon, the close button and a scroll view of rows. A row
// ("GameUnlockHorList") stands up to three combination cards ("GameUnlockPopItem") on a wooden
// shelf; under the chosen row hangs the skin strip with three skin cards ("GameUnlockPopSkin"),
// for which the skin panel ("GameUnlockHorListSkins") makes room in the list; a spacer
// ("GameUnlockHorListEmpty") ends the list.
//
// Buttons: "ToolsCloseBtn" closes; cards publish "ToolItem_{combination}", skin cards
// "ToolSkin_{combination}_{index}" and their video buttons "SkinRvBtn_{combination}_{index}".
#include <string>

#include "RewardScreens.h"

namespace content::rewards {

namespace {

using namespace hud;

// Three cards and two gaps of 14 take 3 * 206 + 2 * 14 = 646 of the 700 units, so a wider card or
// gap must be checked against the row width.
constexpr float kRowWidth = 700;
constexpr float kRowHeight = 250;
constexpr float kCardWidth = 206;
constexpr float kCardHeight = 214;

// Neither controls nor expands its children, so cards keep the size their own template gives them
// and the group only places them side by side.
Json Horizontal(float spacing, const std::string& alignment, int top = 0) {
    return {{"type", "HorizontalLayoutGroup"},
            {"spacing", Num(spacing)},
            {"childAlignment", alignment},
            {"padding", {{"left", 0}, {"right", 0}, {"top", top}, {"bottom", 0}}},
            {"childControlWidth", false},
            {"childControlHeight", false},
            {"childForceExpandWidth", false},
            {"childForceExpandHeight", false}};
}

// A veil over a card's picture, dark enough for the lock to read.
Node Veil(const Rect& r) {
    return Picture("Veil", r, kCard, "#2B3150B8", true);
}

// Writes the popup's page: the dimmed background, then a body holding the panel with its scroll
// view, ribbon and close button. The list's Content is left empty here; the rows are templates of
// their own, written by the other builders.
void BuildPage(ContentOut& out) {
    const std::string page = "Body/Page/";
    Node root = PopupRoot("GameUnlockPopup", 88);
    // Each Ref is a path of node names starting below the popup's root, so renaming or moving a
    // node such as Scroll or BottomTrans means changing its path here too. The same holds for the
    // ScrollRect's content and viewport.
    root.Add({{"type", "GameUnlockPopup"},
              {"popupKey", "GameUnlockPopup"},
              {"bgCanvas", Ref("Bg")},
              {"scaleParent", Ref("Body")},
              {"useAlpha", false},
              {"scaleShowType", "OutQuad"},
              {"scaleHideType", "InQuad"},
              {"BottomTrans", Ref(page + "BottomTrans")},
              {"ItemVerGroupTrans", Ref(page + "Scroll/Viewport/Content")},
              {"PageUiRoot", Ref("Body/Page")},
              {"HideUis", Json::array({Ref(page + "ToolsCloseBtn")})},
              {"VerScroll", Ref(page + "Scroll")}});
    root.Child(DimBackground());

    Node body = Ui("Body", Stretch());
    body.Add({{"type", "CanvasGroup"}});
    Node pageNode = Picture("Page", Stretch(18, 36, 18, 124), "UI/panel_white", "#F3F7FF", true);
    // Edits the last component on the node, so it has to come right after Picture, before another
    // Add puts something else at the back.
    pageNode.components.back()["raycastTarget"] = true;
    Node title = Picture("Title", At({0.5f, 1}, {0, 46}, {540, 120}), "UI/title_band", kWhite, true);
    title.Child(Label("Text", Stretch(40, 16, 40, 12), "txt_tools_title", 50, kWhite));
    Node close = Picture("ToolsCloseBtn", At({1, 1}, {-14, 22}, {92, 92}), "UI/btn_close");
    // Must stay ahead of the Add below: once the button is on the node, back() would be the button
    // and no longer the picture.
    close.components.back()["raycastTarget"] = true;
    close.Add(ButtonJson("ToolsCloseBtn"));
    // Comes after ButtonJson, since only components already present are changed. The screen is
    // told "CloseBtn", while the button itself keeps the name "ToolsCloseBtn".
    ReportToScreen(close, "CloseBtn");

    // The list starts under the ribbon; the cabinet fits its height down to BottomTrans.
    Node scroll = Ui("Scroll", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -84}, {-24, 1060}});
    scroll.Add({{"type", "ScrollRect"},
                {"content", Ref(page + "Scroll/Viewport/Content")},
                {"viewport", Ref(page + "Scroll/Viewport")},
                {"horizontal", false},
                {"vertical", true},
                {"movementType", "Elastic"}});
    Node viewport = Ui("Viewport", Stretch());
    // A fully transparent image that still takes touches, so a drag starting between two cards
    // also moves the list.
    viewport.Add(ImageJson("", "#FFFFFF00", false, true));
    viewport.Add({{"type", "RectMask2D"}});
    // Anchored along the viewport's top edge with its pivot there and no height of its own: the
    // fitter sets the height from the rows, and the list grows downwards.
    Node content = Ui("Content", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    // Row heights aren't controlled by the group, so a row or skin panel takes exactly the height
    // its own rectangle has. The 18 units on top keep the first row off the viewport's edge.
    content.Add({{"type", "VerticalLayoutGroup"},
                 {"spacing", 0},
                 {"childAlignment", "UpperCenter"},
                 {"padding", {{"left", 0}, {"right", 0}, {"top", 18}, {"bottom", 0}}},
                 {"childControlWidth", false},
                 {"childControlHeight", false},
                 {"childForceExpandWidth", false},
                 {"childForceExpandHeight", false}});
    content.Add({{"type", "ContentSizeFitter"}, {"verticalFit", "PreferredSize"}});
    viewport.Child(content);
    scroll.Child(viewport);
    pageNode.Child(scroll);
    pageNode.Child(Ui("BottomTrans", At({0.5f, 0}, {0, 24}, {10, 10})));
    // The ribbon and the close button follow the scroll view because later siblings draw on top;
    // both reach over the panel's upper edge.
    pageNode.Child(title);
    pageNode.Child(close);
    body.Child(pageNode);
    root.Child(body);
    out.WriteJson("GameUnlockPopup.prefab.json", root.ToJson());
}

// Writes the row and the two plain templates that stand between or after rows. The row's pivot is
// at its top, like that of the templates, so a change of height moves the lower edge only.
void BuildRow(ContentOut& out) {
    Node row = Ui("GameUnlockHorList", At({0.5f, 1}, {0, 0}, {kRowWidth, kRowHeight}, {0.5f, 1}));
    row.Add({{"type", "GameUnlockPopupHorList"},
             {"ToolParent", Ref("Tools")},
             {"SkinRootRect", Ref("Skins")},
             {"SkinParent", Ref("Skins/SkinItems")},
             {"SkinArrow", Ref("Skins/Arrow")}});
    row.Child(
        Picture("Shelf", At({0.5f, 0}, {0, 40}, {kRowWidth - 10, 44}, {0.5f, 0}), kShelf, kWhite, true));
    // The cards hang from the row's top and are 214 high in a row of 250, so they end 36 above its
    // bottom. The shelf spans 40 to 84 and was added first, so the cards' feet stand in front of
    // it.
    Node tools = Ui("Tools", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kCardHeight}});
    tools.Add(Horizontal(14, "UpperCenter"));
    row.Child(tools);
    // Hangs from just above the row's bottom; the row grows it to its height when it shows skins.
    Node skins = Ui("Skins", {{0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {0, 46}, {kRowWidth, 0}});
    // Clips the tray, arrow and skin cards to the strip's current height, so nothing shows past
    // its edge while it is still short.
    skins.Add({{"type", "RectMask2D"}});
    skins.Child(Picture("Tray", Stretch(4, 10, 4, 26), kTray, kWhite, true));
    skins.Child(Picture("Arrow", At({0.5f, 1}, {0, 0}, {50, 30}, {0.5f, 1}), kTrayArrow));
    Node items = Ui("SkinItems", Stretch(8, 18, 8, 36));
    // Three skin cards of 196 with two gaps of 16 take 620 of the 684 units left between the side
    // margins.
    items.Add(Horizontal(16, "MiddleCenter"));
    skins.Child(items);
    skins.active = false;
    row.Child(skins);
    out.WriteJson("GameUnlockHorList.prefab.json", row.ToJson());

    // Made with no height, so it takes no room in the list until it is given one; the spacer below
    // has a fixed 120.
    out.WriteJson("GameUnlockHorListSkins.prefab.json",
                  Ui("GameUnlockHorListSkins", At({0.5f, 1}, {0, 0}, {kRowWidth, 0}, {0.5f, 1})).ToJson());
    out.WriteJson("GameUnlockHorListEmpty.prefab.json",
                  Ui("GameUnlockHorListEmpty", At({0.5f, 1}, {0, 0}, {kRowWidth, 120}, {0.5f, 1})).ToJson());
}

// Writes the combination card. Child order is the drawing order: selection frame, picture, name
// tag, lock, and last the tip, which so lies over the lock.
void BuildItem(ContentOut& out) {
    Node item = Ui("GameUnlockPopItem", At({0.5f, 0.5f}, {0, 0}, {kCardWidth, kCardHeight}));
    item.Add(ImageJson(kCard, kWhite, true, true));
    // The two tag arrays run in step: entry 0 is the plain sprite and text colour, entry 1 the
    // selected ones. Keep them the same length and order.
    item.Add({{"type", "GameUnlockPopItem"},
              {"buttonName", "ToolItem"},
              {"toScale", Json::array({1.06, 1.06, 1})},
              {"IconImage", Ref("IconBox/Icon")},
              {"SelectUi", Ref("Select")},
              {"TagImage", Ref("Tag")},
              {"NameText", Ref("Tag/Name")},
              {"TagBgSprites", Json::array({kTagNormal, kTagSelected})},
              {"TagTextColors", Json::array({"#F4F6FF", "#FFFFFF"})},
              {"LockText", Ref("Lock/Day")},
              {"LockDaycanvas", Ref("LockTip")},
              {"LockDayText", Ref("LockTip/Text")}});
    // Negative margins let the frame stand out 9 units beyond the card on each side. It starts
    // inactive, so a fresh card shows as not chosen.
    Node select = Picture("Select", Stretch(-9, -9, -9, -9), kCardSelect, kWhite, true);
    select.active = false;
    item.Child(select);
    Node box = Ui("IconBox", At({0.5f, 0.5f}, {0, 22}, {150, 150}));
    Node icon = Picture("Icon", At({0.5f, 0.5f}, {0, 0}, {192, 192}), kNoIcon);
    // Scaled and not resized: the 192 unit icon shows at about 142 and so fits the 150 unit box.
    icon.Scale({0.74f, 0.74f, 1});
    box.Child(icon);
    item.Child(box);
    Node tag = Picture("Tag", At({0.5f, 0}, {0, 8}, {190, 56}, {0.5f, 0}), kTagNormal);
    tag.Child(Label("Name", Stretch(12, 8, 12, 4), "", 26, "#F4F6FF"));
    item.Child(tag);

    // The lock badge covers the picture, leaving the name to read.
    Node lock = Ui("Lock", Stretch(0, 58, 0, 0));
    // The lock area starts 58 units above the card's bottom, while the tag reaches from 8 to 64,
    // so the veil covers just the tag's top edge.
    lock.Child(Veil(Stretch(6, 0, 6, 6)));
    Node padlock = Picture("Padlock", At({0.5f, 0.5f}, {0, 20}, {96, 112}), kLock);
    padlock.Scale({0.72f, 0.72f, 1});
    lock.Child(padlock);
    // The badge is the day text's parent: the cabinet hides and shrinks it through the text.
    lock.Child(
        Picture("DayPill", At({0.5f, 0}, {0, 8}, {130, 40}, {0.5f, 0}), "UI/tip_bg", "#141A36C0", true));
    lock.Child(Label("Day", At({0.5f, 0}, {0, 10}, {120, 36}, {0.5f, 0}), "", 26, "#FFE16A"));
    item.Child(lock);

    Node tip = Picture("LockTip", At({0.5f, 0.5f}, {0, 34}, {196, 96}), "UI/tip_bg", "#141A36EE", true);
    // Same start as AddHiddenGroup gives: unseen, and letting touches through to the card beneath,
    // although the tip lies in front of it.
    tip.Add({{"type", "CanvasGroup"}, {"alpha", 0}, {"interactable", false}, {"blocksRaycasts", false}});
    tip.Child(Label("Text", Stretch(12, 8, 12, 8), "", 26, kWhite));
    item.Child(tip);
    out.WriteJson("GameUnlockPopItem.prefab.json", item.ToJson());
}

// A smaller relative of VideoButton, with its own margins for a button of 178 by 76. The last
// placement field repeats the button's path inside the skin card, so it has to agree with where
// BuildSkin hangs the button and with the RvBtn reference there.
Node SkinVideoButton() {
    Node rv = RvWideButton("SkinRvBtn", At({0.5f, 0}, {0, 10}, {178, 76}, {0.5f, 0}), "UI/btn_green", "", 24,
                           {"skin_rv_btn", "Skin", "Unlock", "Locked/SkinRvBtn"});
    for (Json& child : rv.children) {
        if (child.value("name", "") != "Text") continue;
        for (Json& c : child["components"]) {
            // The left margin of 62 keeps the caption clear of the video mark, which is 48 wide
            // around 36 and so ends at 60.
            if (c.value("type", "") == "RectTransform") c = RectJson(Stretch(62, 16, 10, 8));
        }
        // Appending to the components while looping over them could invalidate the loop, so the
        // key is added only once the inner loop is done.
        child["components"].push_back(LocalizeJson("txt_watch_video"));
    }
    rv.Child(Picture("VideoIcon", At({0, 0.5f}, {36, 5}, {48, 33}), kVideo));
    return rv;
}

// Writes the skin card. The Locked group comes last, so its veil dims the stars, icon and state
// text, and hiding that single node uncovers them all.
void BuildSkin(ContentOut& out) {
    Node skin = Ui("GameUnlockPopSkin", At({0.5f, 0.5f}, {0, 0}, {196, 200}));
    skin.Add(ImageJson(kCard, kWhite, true, true));
    // The scale curve's keys are pairs of time and value: 1 at the start, 1.22 half way and 1
    // again at the end, so a full run leaves the size as it was. StarSprites holds the pictures
    // for one to three stars in rising order.
    skin.Add({{"type", "GameUnlockPopSkin"},
              {"buttonName", "ToolSkin"},
              {"toScale", Json::array({1.06, 1.06, 1})},
              {"SelectUi", Ref("Select")},
              {"LockedUi", Ref("Locked")},
              {"IconImage", Ref("Icon")},
              {"StarImage", Ref("Stars")},
              {"StarSprites", Json::array({kStars[0], kStars[1], kStars[2]})},
              {"RvBtn", Ref("Locked/SkinRvBtn")},
              {"StateText", Ref("State")},
              {"ScaleCurve",
               {{"keys", Json::array({Json::array({0, 1}), Json::array({0.5, 1.22}), Json::array({1, 1})})},
                {"interpolation", "Smooth"}}}});
    Node select = Ui("Select", Stretch(-9, -9, -9, -9));
    select.Add(ImageJson(kCardSelect, kWhite, true));
    select.Child(Picture("Check", At({1, 1}, {-6, -6}, {56, 56}), "UI/Hud/tool_check"));
    select.active = false;
    skin.Child(select);
    // kStars[0] is just the starting sprite and equals the first entry of StarSprites above.
    Node stars = Picture("Stars", At({0.5f, 1}, {0, -6}, {156, 52}, {0.5f, 1}), kStars[0]);
    stars.Scale({0.8f, 0.8f, 1});
    skin.Child(stars);
    Node icon = Picture("Icon", At({0.5f, 0.5f}, {0, 4}, {192, 192}), kNoIcon);
    icon.Scale({0.6f, 0.6f, 1});
    skin.Child(icon);
    skin.Child(Label("State", At({0.5f, 0}, {0, 24}, {176, 38}), "", 28, kBlueInk));

    // Left active, unlike Select, so a card straight from the template shows as locked.
    Node locked = Ui("Locked", Stretch());
    locked.Child(Veil(Stretch(4, 6, 4, 4)));
    Node padlock = Picture("Padlock", At({0.5f, 0.5f}, {0, 28}, {96, 112}), kLock);
    padlock.Scale({0.6f, 0.6f, 1});
    locked.Child(padlock);
    // Added after the veil, so the button is drawn above it and stays bright and within reach of
    // touches.
    locked.Child(SkinVideoButton());
    skin.Child(locked);
    out.WriteJson("GameUnlockPopSkin.prefab.json", skin.ToJson());
}

}  // namespace

// The four builders share only the output and each writes its own templates, so their order
// doesn't matter.
void BuildCabinet(ContentOut& out) {
    BuildPage(out);
    BuildRow(out);
    BuildItem(out);
    BuildSkin(out);
}

}  // namespace content::rewards
