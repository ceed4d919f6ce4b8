// Canvas groups: the alpha graphics are drawn with, and which subtrees raycasts pass through.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"

namespace oto::test {
namespace {

class UiCanvasGroupTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        AddEventSystem();
        canvas = AddCanvas("Canvas");
        panel = AddBox(canvas->transform(), "Panel", {300, 300}, {400, 400});
        panelGroup = panel->gameObject()->AddComponent<CanvasGroup>();
        inner = AddBox(panel, "Inner", {200, 200}, {400, 400});
        innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();
        image = AddImage(inner, "Icon", {200, 200}, {100, 100});
        image->SetColor({1, 0, 0, 0.8f});
    }
    // The alpha of the icon's vertices in the draw list, or -1 when it is not drawn.
    float DrawnAlpha() {
        const UiDrawList& list = UiSystem::Instance().BuildDrawList();
        for (const UiDrawCommand& c : list.commands) {
            if (c.graphic == image) return list.vertices[list.indices[c.firstIndex]].color.a;
        }
        return -1;
    }
    Canvas* canvas = nullptr;
    RectTransform* panel = nullptr;
    RectTransform* inner = nullptr;
    CanvasGroup* panelGroup = nullptr;
    CanvasGroup* innerGroup = nullptr;
    Image* image = nullptr;
};

TEST_F(UiCanvasGroupTest, AlphaMultipliesDownTheTreeUnlessAGroupIgnoresItsParents) {
    panelGroup->alpha = 0.5f;
    innerGroup->alpha = 0.5f;
    EXPECT_NEAR(DrawnAlpha(), 0.8f * 0.25f, 1e-5f);
    EXPECT_NEAR(CanvasGroup::EffectiveAlpha(image->gameObject()), 0.25f, 1e-5f);

    innerGroup->ignoreParentGroups = true;
    EXPECT_NEAR(DrawnAlpha(), 0.8f * 0.5f, 1e-5f);
    EXPECT_NEAR(CanvasGroup::EffectiveAlpha(image->gameObject()), 0.5f, 1e-5f);

    // A disabled group counts for nothing; a fade drives the group through its alpha target.
    innerGroup->ignoreParentGroups = false;
    innerGroup->SetEnabled(false);
    EXPECT_NEAR(DrawnAlpha(), 0.8f * 0.5f, 1e-5f);
    AlphaTarget* fade = panelGroup;
    fade->SetAlpha(1.7f);
    EXPECT_EQ(panelGroup->alpha, 1.0f);

    // Fully transparent: not drawn, yet still hit.
    panelGroup->alpha = 0;
    EXPECT_EQ(DrawnAlpha(), -1);
    EXPECT_EQ(HitAt({300, 300}), "Icon");
}

TEST_F(UiCanvasGroupTest, ASubtreeThatDoesNotBlockRaycastsLetsThemThrough) {
    Image* below = AddImage(canvas->transform(), "Below", {300, 300}, {600, 600});
    below->transform()->SetAsFirstSibling();
    EXPECT_EQ(HitAt({300, 300}), "Icon");

    panelGroup->blocksRaycasts = false;
    EXPECT_EQ(HitAt({300, 300}), "Below");
    EXPECT_FALSE(CanvasGroup::AllowsRaycasts(image->gameObject()));

    // A group that ignores its parents decides for itself.
    innerGroup->ignoreParentGroups = true;
    EXPECT_EQ(HitAt({300, 300}), "Icon");
    EXPECT_TRUE(CanvasGroup::AllowsRaycasts(image->gameObject()));
    innerGroup->blocksRaycasts = false;
    EXPECT_EQ(HitAt({300, 300}), "Below");

    // Interactable is about controls, not hits.
    innerGroup->blocksRaycasts = true;
    innerGroup->interactable = false;
    EXPECT_EQ(HitAt({300, 300}), "Icon");
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(image->gameObject()));
}

}  // namespace
}  // namespace oto::test
