#pragma once
// Turns pointer input into UI events, one event system per world. The device layer (and tests)
// inject pointer presses, moves and releases at screen points (pixels, origin bottom left), text
// and keys; they are queued and delivered in the frame's input phase, before Update:
// - down: to the topmost raycast target under the pointer, bubbling to the first object with a
//   down handler; the object with a click handler there takes the press;
// - up: to the object that took the press; click when the pointer is released over that same
//   object (down and up on the same target);
// - drag: begin once the pointer has moved pixelDragThreshold pixels from the press (pixels at
//   160 dots per inch: scaled by ui::screenDpi when the device knows it), then drag
//   on every move and end at the release, to the first object with a drag handler; a drag that
//   begins on another object than the press cancels the press (no click);
// - enter and exit as the pointer moves over objects while pressed;
// - scroll (mouse wheel) to the first scroll handler.
// Moves of one pointer within a frame are merged into one, as the common engine polls once per
// frame. Touch and mouse are one pointer model; with Screen::multiTouchEnabled false only the
// first pointer down counts until it is released. Disabling the event system (SetEnabled(false))
// drops every touch at the source, including presses in progress.
//
// A press that hits no UI goes to the world-pointer events instead.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventInterfaces.h"

namespace oto {

class EventSystem : public Component {
  public:
    // The enabled event system, or null.
    static EventSystem* current();

    int pixelDragThreshold = 10;
    // A threshold given at 160 dots per inch, in the pixels of a screen of `dpi` (unknown: as is).
    static int ScaledDragThreshold(int threshold, float dpi);

    // ---- input: dropped when there is no enabled event system ----
    static void InjectPointerDown(int pointerId, const Vector2& screenPosition);
    static void InjectPointerMove(int pointerId, const Vector2& screenPosition);
    static void InjectPointerUp(int pointerId, const Vector2& screenPosition);
    static void InjectScroll(const Vector2& screenPosition, const Vector2& delta);
    static void InjectText(std::string_view utf8);
    static void InjectKey(UiKey key);

    // Delivers the queued input now (the world's input phase calls it every frame).
    void ProcessInput();

    // Whether the pointer (any pressed pointer for -1) is over a UI raycast target.
    [[nodiscard]] bool IsPointerOverGameObject(int pointerId = -1) const;
    // Every raycast target under the point, topmost first.
    void RaycastAll(const Vector2& screenPosition, std::vector<RaycastResult>& results) const;
    [[nodiscard]] RaycastResult RaycastTop(const Vector2& screenPosition) const;
    // The state of a pointer that is down, or null.
    [[nodiscard]] const PointerEventData* GetPointer(int pointerId) const;
    [[nodiscard]] int pressedPointerCount() const { return static_cast<int>(m_Pointers.size()); }

    [[nodiscard]] GameObject* currentSelectedGameObject() const { return m_Selected.get(); }
    void SetSelectedGameObject(GameObject* go);
    // True while the selected object takes keyboard text (the window shows a keyboard then).
    [[nodiscard]] bool wantsTextInput() const;

    // Presses that hit no UI, and their moves and release.
    Event<const PointerEventData&> worldPointerDown;
    Event<const PointerEventData&> worldPointerDrag;
    Event<const PointerEventData&> worldPointerUp;

    void Fields(FieldReader& r) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Input {
        enum class Kind { Down, Move, Up, Scroll, Text, Key } kind;
        int pointerId = 0;
        Vector2 position{0, 0};
        Vector2 delta{0, 0};
        std::string text;
        UiKey key = UiKey::Return;
    };
    void Queue(Input input);
    void Press(int pointerId, const Vector2& position);
    void Move(int pointerId, const Vector2& position);
    void Release(int pointerId, const Vector2& position);
    void Scroll(const Vector2& position, const Vector2& delta);
    void UpdateRaycast(PointerEventData& p);
    [[nodiscard]] RaycastResult RaycastCached(const Vector2& screenPosition) const;
    void HandleEnterExit(PointerEventData& p, GameObject* newEnter);
    void ProcessDrag(PointerEventData& p);
    void DeselectIfSelectionChanged(GameObject* currentOverGo);

    std::deque<Input> m_Queue;
    // Pressed pointers, shared so that a handler that disables the system cannot pull the data
    // from under the delivery in progress.
    std::map<int, std::shared_ptr<PointerEventData>> m_Pointers;
    std::map<int, std::shared_ptr<PointerEventData>> m_WorldPointers;  // presses that hit no UI
    Handle<GameObject> m_Selected;
    bool m_Selecting = false;
    std::uint64_t m_Epoch = 0;  // counts disables: delivery stops when it changes
    mutable std::vector<RaycastResult> m_Hits;
};

}  // namespace oto
