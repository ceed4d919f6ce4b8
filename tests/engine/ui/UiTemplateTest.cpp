// UI components built from an object template: every field set by name, references inside the
// template, sprites by resource path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "UiFixture.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace oto::test {
namespace {

// The first bytes of a PNG of the given size: all that is read of it here.
std::string PngHeader(int w, int h) {
    // The eight signature bytes hold no zero byte, so a plain literal is enough here.
    std::string b = "\x89PNG\r\n\x1A\n";
    // The explicit length keeps the three leading zero bytes, which would otherwise end the string
    // at once. 0x0D is 13, the size of the header data: width and height of 4 bytes each and 5
    // more.
    b += std::string("\0\0\0\x0D", 4) + "IHDR";
    // Width comes first, then height, each with its highest byte first: 64 becomes 00 00 00 40.
    for (int v : {w, h}) {
        b += static_cast<char>((v >> 24) & 0xFF);
        b += static_cast<char>((v >> 16) & 0xFF);
        b += static_cast<char>((v >> 8) & 0xFF);
        b += static_cast<char>(v & 0xFF);
    }
    // Zeros stand in for the last 5 bytes of header data and the 4 bytes of checksum, which makes
    // 33 bytes in all.
    b += std::string(9, '\0');
    return b;
}

// Gives each test its own small resource folder on disk and points the resource root at it for as
// long as the test runs.
class UiTemplateTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The root is shared by the whole process, so the old one must be read before SetRoot
        // replaces it below.
        m_OldRoot = Resources::Root();
        // The process id keeps test processes that run at the same time from writing into, or
        // deleting, each other's folder.
        m_Dir = std::filesystem::temp_directory_path() / ("oto_ui_template_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_Dir / "UI");
        Write("UI/coin.png", PngHeader(64, 32));
        Write("UI/atlas.png", PngHeader(256, 128));
        // A sprite described by its own file is loaded as "UI/star", without the ending. It cuts a
        // part out of the atlas written above, so the atlas size enters into its texture
        // coordinates.
        Write(
            "UI/star.sprite.json",
            R"({"texture": "UI/atlas", "rect": [10, 20, 30, 40], "border": [4, 5, 6, 7], "pixelsPerUnit": 200})");
        // Malformed on purpose: loading it has to fail with a log line and a null sprite.
        Write("UI/broken.sprite.json", "{ not json");
        Resources::SetRoot(m_Dir);
    }
    void TearDown() override {
        // The root is put back before the folder goes, so it doesn't point at a deleted directory
        // in between.
        Resources::SetRoot(m_OldRoot);
        std::filesystem::remove_all(m_Dir);
        UiFixture::TearDown();
    }
    void Write(const std::string& path, const std::string& bytes) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and can be read right after. Binary mode keeps the newline bytes of the PNG
        // signature as they are. The folder in the path must already exist; the setup creates only
        // "UI".
        std::ofstream(m_Dir / path, std::ios::binary) << bytes;
    }
    std::filesystem::path m_OldRoot, m_Dir;
};

// Builds one object tree from a template and reads the fields back from the live components. Most
// values are given as text or arrays, so the checks cover the conversion of enum names, colours,
// vectors, sprite paths and references.
TEST_F(UiTemplateTest, EveryComponentReadsItsFieldsByName) {
    // In a component entry "type" picks the component and the other keys name its fields. A "ref"
    // is a path that starts below the root object, so the star's button names itself as
    // "TopBar/Star" and not as "Hud/TopBar/Star".
    const auto json = nlohmann::json::parse(R"({
      "name": "Hud",
      "components": [
        {"type": "Canvas", "sortingOrder": 3},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [768, 1366],
         "matchWidthOrHeight": 0.5},
        {"type": "GraphicRaycaster"}
      ],
      "children": [
        {"name": "TopBar",
         "components": [
           {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
            "sizeDelta": [0, 120], "anchoredPosition": [0, -10]},
           {"type": "Image", "color": "#FF000080", "sprite": "UI/coin", "imageType": "Filled",
            "fillMethod": "Radial360", "fillOrigin": "Top", "fillAmount": 0.25, "raycastTarget": false},
           {"type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": false}
         ],
         "children": [
           {"name": "Coins", "components": [
             {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [10, 5],
              "offsetMax": [-10, -5]},
             {"type": "Text", "text": "1200", "fontSize": 30, "alignment": "MiddleRight", "fontStyle": "Bold",
              "color": [1, 1, 1, 1], "resizeTextForBestFit": true, "resizeTextMaxSize": 48}]},
           {"name": "Star", "components": [
             {"type": "RectTransform"},
             {"type": "Image", "sprite": "UI/star", "imageType": "Sliced"},
             {"type": "Button", "transition": "ColorTint", "colors": {"pressedColor": "#808080FF"},
              "targetGraphic": {"ref": "TopBar/Star"}}]}
         ]},
        {"name": "List", "components": [
           {"type": "RectTransform", "sizeDelta": [300, 300]},
           {"type": "ScrollRect", "content": {"ref": "List/Viewport/Content"}, "viewport": {"ref": "List/Viewport"},
            "horizontal": false, "movementType": "Clamped"}],
         "children": [
           {"name": "Viewport", "components": [{"type": "RectTransform"}, {"type": "RectMask2D"}],
            "children": [
              {"name": "Content", "components": [
                {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1]},
                {"type": "GridLayoutGroup", "cellSize": [90, 60], "spacing": [5, 5], "startCorner": "UpperRight",
                 "constraint": "FixedColumnCount", "constraintCount": 3, "childAlignment": "UpperCenter",
                 "padding": {"left": 1, "right": 2, "top": 3, "bottom": 4}},
                {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}]}]}]},
        {"name": "EventSystem", "components": [{"type": "EventSystem", "pixelDragThreshold": 24},
                                               {"type": "StandaloneInputModule"}]}
      ]})");
    // Must exist before Instantiate, so that what is logged while the template is built is
    // captured. The loop below turns each captured line into a failure of its own, which shows all
    // the problems in one run.
    LogCapture logs;
    GameObject* hud = Instantiate(Prefab("Hud", json));
    // Everything below dereferences the object, so the test can't go on without it.
    ASSERT_NE(hud, nullptr);
    for (const std::string& line : logs.Lines()) ADD_FAILURE() << line;

    // No frame is stepped in this test, so the layout has to be forced before rectangles are read.
    Canvas::ForceUpdateCanvases();
    auto* canvas = hud->GetComponent<Canvas>();
    EXPECT_EQ(canvas->sortingOrder, 3);
    EXPECT_NEAR(hud->GetComponent<CanvasScaler>()->matchWidthOrHeight, 0.5f, 1e-6f);

    GameObject* top = hud->transform()->Find("TopBar")->gameObject();
    // Corner 0 is the bottom left and corner 2 the top right. The bar hangs from the top edge by
    // its upper pivot, 10 down and 120 high, so it spans y 1236 to 1356. The screen matches the
    // reference resolution, so canvas units equal pixels here.
    Vector3 c[4];
    top->GetComponent<RectTransform>()->GetWorldCorners(c);
    EXPECT_NEAR(c[2].y, 1366 - 10, 0.01f);
    EXPECT_NEAR(c[0].y, 1366 - 130, 0.01f);
    EXPECT_NEAR(c[2].x, 768, 0.01f);
    auto* bar = top->GetComponent<Image>();
    // The last two digits of #FF000080 are the alpha: 0x80 is 128 of 255.
    EXPECT_NEAR(bar->color().a, 128.0f / 255.0f, 1e-6f);
    ASSERT_NE(bar->sprite(), nullptr);
    // Comes from the PNG header alone; the file holds no pixels.
    EXPECT_EQ(bar->sprite()->textureSize, (Vector2{64, 32}));
    EXPECT_EQ(bar->sprite()->texturePath, "UI/coin");
    EXPECT_EQ(bar->type(), Image::Type::Filled);
    EXPECT_EQ(bar->fillMethod(), Image::FillMethod::Radial360);
    // The origin is held as a plain number, and the name "Top" has to arrive as 2.
    EXPECT_EQ(bar->fillOrigin(), 2);
    EXPECT_FALSE(bar->raycastTarget);
    EXPECT_FALSE(top->GetComponent<CanvasGroup>()->blocksRaycasts);

    GameObject* coins = top->transform()->Find("Coins")->gameObject();
    auto* text = coins->GetComponent<Text>();
    EXPECT_EQ(text->text(), "1200");
    EXPECT_EQ(text->alignment(), TextAnchor::MiddleRight);
    EXPECT_EQ(text->fontStyle(), FontStyle::Bold);
    // The anchors stretch over the bar and the offsets pull each edge in: 120 - 5 - 5 = 110 high
    // and 768 - 10 - 10 = 748 wide.
    EXPECT_EQ(coins->GetComponent<RectTransform>()->rect().height, 110);
    EXPECT_EQ(coins->GetComponent<RectTransform>()->rect().width, 768 - 20);

    GameObject* star = top->transform()->Find("Star")->gameObject();
    auto* starImage = star->GetComponent<Image>();
    ASSERT_NE(starImage->sprite(), nullptr);
    EXPECT_EQ(starImage->sprite()->border, (Vector4{4, 5, 6, 7}));
    EXPECT_EQ(starImage->sprite()->pixelsPerUnit, 200);
    // The left edge of the cut, 10, over the atlas width of 256. A sprite that took its own width
    // of 30 as the texture's would fail here.
    EXPECT_NEAR(starImage->sprite()->outerUV().x, 10.0f / 256.0f, 1e-6f);
    auto* button = star->GetComponent<Button>();
    // The reference names an object, yet the field holds that object's Image, so the right
    // component was picked from it.
    EXPECT_EQ(button->targetGraphic.get(), starImage);
    // Set through the nested "colors" object, where 0x80 is again 128 of 255.
    EXPECT_NEAR(button->colors.pressedColor.r, 128.0f / 255.0f, 1e-6f);

    auto* scroll = hud->transform()->Find("List")->gameObject()->GetComponent<ScrollRect>();
    RectTransform* content =
        hud->transform()->Find("List/Viewport/Content")->gameObject()->GetComponent<RectTransform>();
    // The content lies deeper in the tree than the scroll rect that refers to it, so the reference
    // must also resolve to an object further down the template.
    EXPECT_EQ(scroll->content.get(), content);
    EXPECT_FALSE(scroll->horizontal);
    EXPECT_EQ(scroll->movementType, ScrollRect::MovementType::Clamped);
    auto* grid = content->gameObject()->GetComponent<GridLayoutGroup>();
    EXPECT_EQ(grid->startCorner, GridLayoutGroup::Corner::UpperRight);
    EXPECT_EQ(grid->constraint, GridLayoutGroup::Constraint::FixedColumnCount);
    EXPECT_EQ(grid->padding.bottom, 4);
    // The height is the padding plus 65 (60 and 5 of spacing) per row, less one spacing. One row
    // would give 3 + 4 + 65 - 5 = 67; no row gives 2.
    EXPECT_NEAR(content->rect().height, 3 + 4 - 5, 0.01f);  // no items yet: the padding alone

    EXPECT_EQ(EventSystem::current()->pixelDragThreshold, 24);
}

TEST_F(UiTemplateTest, SpritesLoadByPathAndBadOnesAreLoggedAndNull) {
    auto coin = Sprite::Load("UI/coin");
    ASSERT_NE(coin, nullptr);
    // Compares the handles, not the contents: the second load has to return the very same sprite.
    EXPECT_EQ(coin, Sprite::Load("UI/coin"));  // cached
    // This sprite has no description file, so its rectangle is the whole image.
    EXPECT_EQ(coin->rect.width, 64);
    EXPECT_EQ(Sprite::Load("UI/missing"), nullptr);
    // Starts after the missing path was tried, so the line looked for below can only come from the
    // broken file.
    LogCapture logs;
    EXPECT_EQ(Sprite::Load("UI/broken"), nullptr);
    EXPECT_TRUE(logs.Contains("UI/broken"));
    int w = 0, h = 0;
    // The signature of another image format has to be turned down.
    EXPECT_FALSE(Sprite::ReadImageSize("GIF89a", w, h));
    // A JPEG's size is in its start-of-frame segment.
    const std::string jpeg(
        "\xFF\xD8\xFF\xE0\x00\x04\x00\x00\xFF\xC0\x00\x0B\x08\x01\x2C\x00\xC8\x01\x01\x11\x00", 21);
    // The reader has to step over the first segment, whose length of 4 counts its own two length
    // bytes, to reach the frame segment. There the height, 0x012C = 300, comes before the width,
    // 0x00C8 = 200, so unequal numbers would reveal a swap.
    ASSERT_TRUE(Sprite::ReadImageSize(jpeg, w, h));
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 300);
}

}  // namespace
}  // namespace oto::test
