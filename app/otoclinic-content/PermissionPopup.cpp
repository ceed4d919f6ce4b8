// The storage-permission popup "AndroindPermissionPopup": opened by the album picker after the
// player refused the storage permission for good, it says how to grant it in the system
// settings. A plain popup of the UI framework: title band, the explanation, an "OK" button and
// the corner close button, both closing it.
#include "ContentParts.h"
#include "HudWidgets.h"

namespace content {

using namespace hud;

void BuildPermissionPopup(ContentOut& out) {
    Node root = Ui("AndroindPermissionPopup", Stretch());
    root.Add({{"type", "Canvas"}, {"overrideSorting", true}, {"sortingOrder", 90}});
    root.Add({{"type", "CanvasScaler"},
              {"uiScaleMode", "ScaleWithScreenSize"},
              {"referenceResolution", Json::array({768, 1366})},
              {"matchWidthOrHeight", 0}});
    root.Add({{"type", "GraphicRaycaster"}});
    root.Add({{"type", "NuvPopupBase"},
              {"popupKey", "AndroindPermissionPopup"},
              {"bgCanvas", {{"ref", "Bg"}}},
              {"scaleParent", {{"ref", "Body"}}}});

    Node bg = Ui("Bg", Stretch());
    bg.Add(ImageJson("", "#1B2140A0", false, true));
    bg.Add({{"type", "CanvasGroup"}});
    root.Child(bg);

    Node body = Ui("Body", At({0.5f, 0.5f}, {0, 0}, {620, 640}));
    body.Add({{"type", "CanvasGroup"}});
    body.Child(Picture("Panel", Stretch(), "UI/panel_white", kWhite, true));
    Node band = Picture("TitleBand", At({0.5f, 1}, {0, -4}, {420, 100}), "UI/title_band", kWhite, true);
    band.Child(Label("Title", Stretch(24, 10, 24, 8), "txt_permission_title", 40, kWhite));
    body.Child(band);
    Node content = Picture("Content", Stretch(48, 170, 48, 96), "UI/panel_inner", kWhite, true);
    content.Child(Label("Message", Stretch(24, 20, 24, 20), "txt_permission_body", 32, "#4A5270"));
    body.Child(content);
    body.Child(WideButton("OkBtn", At({0.5f, 0}, {0, 90}, {280, 112}), "UI/btn_green", "txt_permission_ok",
                          38, "BaseClosePop"));
    Node close = Ui("CloseBtn", At({1, 1}, {-26, -26}, {88, 88}));
    close.Add(ImageJson("UI/btn_close", kWhite, false, true));
    close.Add(ButtonJson("BaseClosePop"));
    body.Child(close);
    root.Child(body);

    out.WriteJson("AndroindPermissionPopup.prefab.json", root.ToJson());
}

}  // namespace content
