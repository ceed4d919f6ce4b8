#pragma once
// Pointer event data and the handler interfaces a component implements to receive UI events,
// with the helpers that deliver them. A pointer is a finger or the mouse (one model for both).
// Events go to the object hit and bubble up its parents to the first object with a handler of
// that kind, as in the common engine.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Math3D.h"

namespace oto {

class EventSystem;
class Graphic;

// What a raycast hit: the topmost graphic under a screen point.
struct RaycastResult {
    Handle<GameObject> gameObject;
    Handle<Graphic> graphic;
    Vector2 screenPosition{0, 0};
    int sortingOrder = 0;
    int depth = -1;  // the graphic's place in draw order (higher is on top)
    [[nodiscard]] bool isValid() const { return gameObject.get() != nullptr; }
    void Clear() { *this = RaycastResult{}; }
};

class BaseEventData {
  public:
    explicit BaseEventData(EventSystem* system) : m_EventSystem(system) {}
    virtual ~BaseEventData() = default;
    [[nodiscard]] EventSystem* eventSystem() const { return m_EventSystem; }
    [[nodiscard]] GameObject* selectedObject() const;
    [[nodiscard]] bool used() const { return m_Used; }
    void Use() { m_Used = true; }
    void Reset() { m_Used = false; }

  private:
    EventSystem* m_EventSystem;
    bool m_Used = false;
};

class PointerEventData : public BaseEventData {
  public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    explicit PointerEventData(EventSystem* system) : BaseEventData(system) {}

    int pointerId = 0;
    InputButton button = InputButton::Left;
    Vector2 position{0, 0};       // screen pixels, origin bottom left
    Vector2 delta{0, 0};          // since the last event of this pointer
    Vector2 pressPosition{0, 0};  // where it went down
    Vector2 scrollDelta{0, 0};
    float clickTime = 0;  // unscaled time of the last press
    int clickCount = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;

    Handle<GameObject> pointerEnter;     // the object the pointer is over (hit)
    Handle<GameObject> pointerPress;     // the object that took the press (down or click handler)
    Handle<GameObject> rawPointerPress;  // the object hit at the press
    Handle<GameObject> lastPress;
    Handle<GameObject> pointerDrag;  // the object that takes the drag
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Handle<GameObject>> hovered;

    [[nodiscard]] bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

// Base of every handler interface, so that delivery can ask a component what it handles.
class IEventSystemHandler {
  public:
    virtual ~IEventSystemHandler() = default;
};

class IPointerEnterHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
class IDropHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnDrop(PointerEventData& eventData) = 0;
};
class IScrollHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnScroll(PointerEventData& eventData) = 0;
};
class ISelectHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnSelect(BaseEventData& eventData) = 0;
};
class IDeselectHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnDeselect(BaseEventData& eventData) = 0;
};

// Keys the UI reacts to, whatever the device.
enum class UiKey { Backspace, Delete, Return, Escape, Tab };

// Keyboard text for the selected object (an input field): typed characters as UTF-8, and keys.
class ITextInputHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnTextInput(const std::string& utf8) = 0;
    virtual void OnKeyInput(UiKey key) = 0;
};

namespace ExecuteEvents {

// Calls `call(handler)` on every enabled component of `go` that implements H; true when any did.
// A handler that throws is logged; the others still run.
template <class H, class F>
bool Execute(GameObject* go, F&& call) {
    if (go == nullptr) return false;
    // Handles are taken before any handler runs, since a handler may destroy a component.
    H* handlers[16];
    Handle<Component> owners[16];
    int n = 0;
    for (const auto& c : go->components()) {
        if (n == 16) break;
        if (!c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<H*>(c.get())) {
            owners[n] = c.get();
            handlers[n++] = h;
        }
    }
    for (int i = 0; i < n; ++i) {
        Component* owner = owners[i].get();
        if (owner == nullptr) continue;
        try {
            call(*handlers[i]);
        } catch (const std::exception& e) {
            Debug::LogError(owner->TypeName() + " failed to handle a UI event on " + owner->name() + ": " +
                            e.what());
        }
    }
    return n > 0;
}

template <class H>
bool CanHandle(const GameObject* go) {
    if (go == nullptr) return false;
    for (const auto& c : go->components()) {
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get()) != nullptr) return true;
    }
    return false;
}

// The first object from `go` up its parents with a handler of kind H, or null.
template <class H>
GameObject* GetEventHandler(GameObject* go) {
    for (Transform* t = go != nullptr ? go->transform() : nullptr; t != nullptr; t = t->parent()) {
        if (CanHandle<H>(t->gameObject())) return t->gameObject();
    }
    return nullptr;
}

// Delivers to the first object from `go` up that handles H; returns it, or null.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* go, F&& call) {
    GameObject* target = GetEventHandler<H>(go);
    if (target != nullptr) Execute<H>(target, call);
    return target;
}

}  // namespace ExecuteEvents

}  // namespace oto
