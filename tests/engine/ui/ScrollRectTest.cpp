// A vertical scroll list: dragging, the clamped and elastic edges, inertia, normalized position.
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

namespace oto::test {
namespace {

class UiScrollRectTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        AddEventSystem();
        Canvas* canvas = AddCanvas("Canvas");
        // A 300 x 300 viewport (x 234..534, y 533..833) over a 900 high list, top aligned.
        Image* view = AddImage(canvas->transform(), "Viewport", {384, 683}, {300, 300});
        view->gameObject()->AddComponent<RectMask2D>();
        content = AddRect(view->transform(), "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 900});
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
        scroll->movementType = ScrollRect::MovementType::Clamped;
        scroll->inertia = false;
        Frame();
    }
    // Drags from the middle of the view by `dy` (after a first move past the drag threshold).
    void Drag(float dy, bool release = true) {
        Down({384, 600});
        MoveTo({384, 620});
        MoveTo({384, 620 + dy});
        if (release) Up({384, 620 + dy});
    }
    float Y() const { return content->anchoredPosition().y; }

    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(UiScrollRectTest, ClampedMovementStopsAtTheEdges) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-5f);  // at the top
    Drag(-100);  // pulling the top down: nothing above it to show
    EXPECT_NEAR(Y(), 0, 0.01f);
    Drag(200);
    EXPECT_NEAR(Y(), 200, 0.01f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 200.0f / 600.0f, 1e-4f);
    Drag(800);  // past the bottom: stops with the list's end at the view's bottom
    EXPECT_NEAR(Y(), 600, 0.01f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
    Frame(30);
    EXPECT_NEAR(Y(), 600, 0.01f);
    // Horizontal is off: the content never moves sideways.
    Down({384, 600});
    MoveTo({484, 650});
    Up({484, 650});
    EXPECT_NEAR(content->anchoredPosition().x, 0, 0.01f);

    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(Y(), 300, 0.01f);
}

TEST_F(UiScrollRectTest, ElasticEdgesSpringBackAndInertiaGlidesToAStop) {
    scroll->movementType = ScrollRect::MovementType::Elastic;
    scroll->inertia = true;
    Drag(-200, false);
    // Pulled past the top it follows the finger less than one to one.
    EXPECT_LT(Y(), -1);
    EXPECT_GT(Y(), -200);
    Up({384, 420});
    Frame(120);
    EXPECT_NEAR(Y(), 0, 0.5f);

    // A flung list keeps moving after the release and slows to a stop inside its bounds.
    scroll->SetVelocity({0, 750});
    Frame();
    const float early = Y();
    EXPECT_GT(early, 0);
    Frame(600);
    EXPECT_EQ(scroll->velocity(), (Vector2{0, 0}));
    EXPECT_GT(Y(), early);
    EXPECT_LE(Y(), 600.5f);
    // Velocity is what the helper snapping to items stops.
    scroll->SetVelocity({0, 500});
    scroll->StopMovement();
    const float still = Y();
    Frame(10);
    EXPECT_NEAR(Y(), still, 0.5f);
}

}  // namespace
}  // namespace oto::test
