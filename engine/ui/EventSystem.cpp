/*
 * Queues injected pointer, scroll and keyboard input, then turns it into handler calls when
 * ProcessInput runs. A press is raycast once to choose its owner: over a graphic it becomes a UI
 * pointer with enter, press, drag and click events, otherwise a world pointer reported through the
 * worldPointer events. It keeps that role until its release. Text and keys go to the selected
 * object. Handlers may disable this system in the middle of an event, so the code compares m_Epoch
 * after calling them and stops if it changed.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"

namespace oto {

GameObject* BaseEventData::selectedObject() const {
    return m_EventSystem != nullptr ? m_EventSystem->currentSelectedGameObject() : nullptr;
}

EventSystem* EventSystem::current() {
    return UiSystem::Instance().currentEventSystem();
}

// Scales the threshold from a 160 dpi baseline: 10 at 320 dpi becomes 20. An unknown dpi leaves it
// unchanged, and the result is at least 1, so a small threshold on a coarse screen does not round
// to zero.
int EventSystem::ScaledDragThreshold(int threshold, float dpi) {
    if (!(dpi > 0)) return threshold;
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(threshold) * dpi / 160.0f)));
}

// The Inject functions queue on the current event system and drop the input when there is none. No
// handler runs until ProcessInput.
void EventSystem::InjectPointerDown(int pointerId, const Vector2& screenPosition) {
    if (EventSystem* es = current()) es->Queue({Input::Kind::Down, pointerId, screenPosition});
}

void EventSystem::InjectPointerMove(int pointerId, const Vector2& screenPosition) {
    if (EventSystem* es = current()) es->Queue({Input::Kind::Move, pointerId, screenPosition});
}

void EventSystem::InjectPointerUp(int pointerId, const Vector2& screenPosition) {
    if (EventSystem* es = current()) es->Queue({Input::Kind::Up, pointerId, screenPosition});
}

void EventSystem::InjectScroll(const Vector2& screenPosition, const Vector2& delta) {
    if (EventSystem* es = current()) es->Queue({Input::Kind::Scroll, 0, screenPosition, delta});
}

void EventSystem::InjectText(std::string_view utf8) {
    if (utf8.empty()) return;
    if (EventSystem* es = current()) es->Queue({Input::Kind::Text, 0, {}, {}, std::string(utf8)});
}

void EventSystem::InjectKey(UiKey key) {
    if (EventSystem* es = current()) es->Queue({Input::Kind::Key, 0, {}, {}, {}, key});
}

void EventSystem::Queue(Input input) {
    if (!isActiveAndEnabled()) return;
    // Moves of one pointer in a row are one move: the UI sees the pointer once per frame.
    if (input.kind == Input::Kind::Move && !m_Queue.empty() && m_Queue.back().kind == Input::Kind::Move &&
        m_Queue.back().pointerId == input.pointerId) {
        // No distance is lost, because Move measures the delta from the pointer's last processed
        // position. From x = 0, queued moves to 10 and then 25 arrive as one delta of 25. An event
        // in between, even of another pointer, prevents the merge and so keeps the order.
        m_Queue.back().position = input.position;
        return;
    }
    m_Queue.push_back(std::move(input));
}

void EventSystem::ProcessInput() {
    // Input left over from before the system became inactive must not replay later.
    if (!isActiveAndEnabled()) {
        m_Queue.clear();
        return;
    }
    // OnDisable advances the epoch. Comparing it ends this loop even if a handler disables the
    // system, enables it again and queues new input.
    const std::uint64_t epoch = m_Epoch;
    while (!m_Queue.empty() && epoch == m_Epoch) {
        // Taken off the queue before it is handled, since a handler may add input or clear the
        // queue.
        const Input in = std::move(m_Queue.front());
        m_Queue.pop_front();
        // Each event sees the UI as the previous one's handlers left it.
        UiSystem::Instance().Update();
        switch (in.kind) {
            case Input::Kind::Down:
                Press(in.pointerId, in.position);
                break;
            case Input::Kind::Move:
                Move(in.pointerId, in.position);
                break;
            case Input::Kind::Up:
                Release(in.pointerId, in.position);
                break;
            case Input::Kind::Scroll:
                Scroll(in.position, in.delta);
                break;
            case Input::Kind::Text:
                // Sent to the selected object alone, without bubbling to its parents. With nothing
                // selected the text is dropped.
                ExecuteEvents::Execute<ITextInputHandler>(
                    m_Selected.get(), [&](ITextInputHandler& h) { h.OnTextInput(in.text); });
                break;
            case Input::Kind::Key:
                ExecuteEvents::Execute<ITextInputHandler>(
                    m_Selected.get(), [&](ITextInputHandler& h) { h.OnKeyInput(in.key); });
                break;
        }
    }
}

// For callers outside input processing, where the layout may be out of date.
RaycastResult EventSystem::RaycastTop(const Vector2& screenPosition) const {
    UiSystem::Instance().Update();
    return RaycastCached(screenPosition);
}

// Skips the UI update, which ProcessInput has already done for the current event. m_Hits is a
// reused buffer, overwritten by the next call.
RaycastResult EventSystem::RaycastCached(const Vector2& screenPosition) const {
    m_Hits.clear();
    UiSystem::Instance().Raycast(screenPosition, m_Hits, false);
    return m_Hits.empty() ? RaycastResult{} : m_Hits.front();
}

// Does not clear the results itself, so the caller decides what the vector holds beforehand.
void EventSystem::RaycastAll(const Vector2& screenPosition, std::vector<RaycastResult>& results) const {
    UiSystem::Instance().Update();
    UiSystem::Instance().Raycast(screenPosition, results, true);
}

// A negative id asks about all UI pointers. World pointers are not consulted, as they began over
// no graphic.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    for (const auto& [id, p] : m_Pointers) {
        if (pointerId >= 0 && id != pointerId) continue;
        if (p->pointerCurrentRaycast.isValid()) return true;
    }
    return false;
}

// Finds UI pointers only. The result belongs to the event system and must not be kept past the
// pointer's release.
const PointerEventData* EventSystem::GetPointer(int pointerId) const {
    auto it = m_Pointers.find(pointerId);
    return it != m_Pointers.end() ? it->second.get() : nullptr;
}

void EventSystem::UpdateRaycast(PointerEventData& p) {
    p.pointerCurrentRaycast = RaycastCached(p.position);
}

void EventSystem::Press(int pointerId, const Vector2& position) {
    const bool known = m_Pointers.count(pointerId) != 0 || m_WorldPointers.count(pointerId) != 0;
    if (known) {
        // A second press without a release: the first one ends where it was.
        auto it = m_Pointers.find(pointerId);
        // Ends at its last known position, so the release has a zero delta.
        Release(pointerId,
                it != m_Pointers.end() ? it->second->position : m_WorldPointers[pointerId]->position);
    }
    // With multi-touch off, a further finger gets no entry here. Its later moves and release then
    // find no pointer and are ignored.
    if (!Screen::multiTouchEnabled && (!m_Pointers.empty() || !m_WorldPointers.empty())) return;

    auto p = std::make_shared<PointerEventData>(this);
    p->pointerId = pointerId;
    p->position = position;
    p->pressPosition = position;
    p->eligibleForClick = true;
    p->useDragThreshold = true;
    p->clickTime = Time::unscaledTime();
    UpdateRaycast(*p);
    p->pointerPressRaycast = p->pointerCurrentRaycast;
    GameObject* over = p->pointerCurrentRaycast.gameObject.get();
    if (over == nullptr) {
        // Stored before the event is raised, so later moves and the release of this id go to the
        // world events even if they pass over UI.
        m_WorldPointers[pointerId] = p;
        DeselectIfSelectionChanged(nullptr);
        worldPointerDown.Invoke(*p);
        return;
    }
    // The map and the local shared pointer both hold the data. The local one keeps it alive when a
    // handler disables the system and the maps are cleared.
    m_Pointers[pointerId] = p;
    const std::uint64_t epoch = m_Epoch;
    // Selection changes before the down event, so a down handler that selects its own object is
    // not undone by this press.
    DeselectIfSelectionChanged(over);
    if (epoch != m_Epoch) return;
    HandleEnterExit(*p, over);
    if (epoch != m_Epoch) return;
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        over, [&](IPointerDownHandler& h) { h.OnPointerDown(*p); });
    if (epoch != m_Epoch) return;
    // An object that handles clicks but not downs can still own the press. The down handlers have
    // already run by now, so they see pointerPress unset.
    if (pressed == nullptr) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    p->clickCount = 1;
    p->pointerPress = pressed;
    p->rawPointerPress = over;
    p->lastPress = pressed;
    // Searched from the object hit, independently of the press, so a button inside a scroll view
    // can own the press while the view owns the drag.
    p->pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (GameObject* drag = p->pointerDrag.get()) {
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(*p); });
    }
}

void EventSystem::Move(int pointerId, const Vector2& position) {
    if (auto w = m_WorldPointers.find(pointerId); w != m_WorldPointers.end()) {
        // Holds the data through the callbacks, which may remove it from the map.
        const std::shared_ptr<PointerEventData> p = w->second;
        p->delta = position - p->position;
        p->position = position;
        if (p->IsPointerMoving()) worldPointerDrag.Invoke(*p);
        return;
    }
    auto it = m_Pointers.find(pointerId);
    // A pointer that is not down has no entry, so hovering without a press raises no events.
    if (it == m_Pointers.end()) return;
    const std::shared_ptr<PointerEventData> p = it->second;
    p->delta = position - p->position;
    p->position = position;
    UpdateRaycast(*p);
    const std::uint64_t epoch = m_Epoch;
    HandleEnterExit(*p, p->pointerCurrentRaycast.gameObject.get());
    if (epoch != m_Epoch) return;
    ProcessDrag(*p);
}

void EventSystem::ProcessDrag(PointerEventData& p) {
    GameObject* drag = p.pointerDrag.get();
    if (!p.IsPointerMoving() || drag == nullptr) return;
    const std::uint64_t epoch = m_Epoch;
    if (!p.dragging) {
        const Vector2 d = p.pressPosition - p.position;
        const auto threshold = static_cast<float>(ScaledDragThreshold(pixelDragThreshold, ui::screenDpi));
        // Compares squares to avoid a root. With a threshold of 10, a move of (6, 8) gives 36 + 64
        // = 100 and starts the drag. The distance is from the press point, so slow movement adds
        // up.
        if (!p.useDragThreshold || d.x * d.x + d.y * d.y >= threshold * threshold) {
            ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
            if (epoch != m_Epoch) return;
            // Set after the begin handlers, which therefore still see dragging as false. The same
            // move continues below and also delivers the first OnDrag.
            p.dragging = true;
        }
    }
    if (!p.dragging) return;
    // A drag taken by another object than the press ends the press: no click.
    if (GameObject* press = p.pointerPress.get(); press != drag) {
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
        if (epoch != m_Epoch) return;
        // Release finds no press owner after this, so it sends neither a second up nor a click.
        p.eligibleForClick = false;
        p.pointerPress = nullptr;
        p.rawPointerPress = nullptr;
    }
    // Read again from the handle, since an earlier handler may have destroyed the object.
    if (GameObject* still = p.pointerDrag.get()) {
        ExecuteEvents::Execute<IDragHandler>(still, [&](IDragHandler& h) { h.OnDrag(p); });
    }
}

void EventSystem::Release(int pointerId, const Vector2& position) {
    if (auto w = m_WorldPointers.find(pointerId); w != m_WorldPointers.end()) {
        const std::shared_ptr<PointerEventData> p = w->second;
        // Removed before the event is raised, unlike a UI pointer, which stays in its map until
        // its release is complete.
        m_WorldPointers.erase(w);
        p->delta = position - p->position;
        p->position = position;
        worldPointerUp.Invoke(*p);
        return;
    }
    auto it = m_Pointers.find(pointerId);
    if (it == m_Pointers.end()) return;
    const std::shared_ptr<PointerEventData> p = it->second;
    p->delta = position - p->position;
    p->position = position;
    UpdateRaycast(*p);
    const std::uint64_t epoch = m_Epoch;
    GameObject* over = p->pointerCurrentRaycast.gameObject.get();

    // Up goes to the press owner wherever the pointer is now, so a button can leave its pressed
    // state when released elsewhere.
    ExecuteEvents::Execute<IPointerUpHandler>(p->pointerPress.get(),
                                              [&](IPointerUpHandler& h) { h.OnPointerUp(*p); });
    if (epoch != m_Epoch) return;
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    GameObject* press = p->pointerPress.get();
    // A click needs the release to resolve to the press owner. Pressing a button's label and
    // releasing on its icon still counts, because both bubble up to the button. A drop is tried
    // only when no click is sent.
    if (press != nullptr && press == clickHandler && p->eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(press,
                                                     [&](IPointerClickHandler& h) { h.OnPointerClick(*p); });
    } else if (p->pointerDrag.get() != nullptr && p->dragging) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.OnDrop(*p); });
    }
    if (epoch != m_Epoch) return;
    p->eligibleForClick = false;
    p->pointerPress = nullptr;
    p->rawPointerPress = nullptr;
    // Follows the drop, so drop handlers still see the drag in progress and its source object.
    if (GameObject* drag = p->pointerDrag.get(); drag != nullptr && p->dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(*p); });
        if (epoch != m_Epoch) return;
    }
    p->dragging = false;
    p->pointerDrag = nullptr;
    // A lifted finger is over nothing, so what it had entered gets an exit.
    HandleEnterExit(*p, nullptr);
    if (epoch != m_Epoch) return;
    // Erased by id, because handlers may have changed the map since the iterator was found.
    m_Pointers.erase(pointerId);
}

void EventSystem::Scroll(const Vector2& position, const Vector2& delta) {
    // A scroll uses temporary data and leaves no pointer entry, so it cannot disturb a press in
    // progress.
    PointerEventData p(this);
    p.position = position;
    p.scrollDelta = delta;
    UpdateRaycast(p);
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(p.pointerCurrentRaycast.gameObject.get(),
                                                    [&](IScrollHandler& h) { h.OnScroll(p); });
}

// Updates the chain of entered objects when the pointer's target changes. Moving between two
// children of one panel exits the first child and enters the second, while the panel stays entered
// and hears nothing.
void EventSystem::HandleEnterExit(PointerEventData& p, GameObject* newEnter) {
    GameObject* oldEnter = p.pointerEnter.get();
    if (newEnter == nullptr || oldEnter == nullptr) {
        // Leaving everything: every hovered object hears the exit.
        const auto hovered = p.hovered;
        // Iterates a copy, so changes to p.hovered by a handler do not break the loop. This also
        // runs when the old target was destroyed: its surviving parents exit here, then enter
        // again below if they are above the new target.
        for (const auto& h : hovered) {
            ExecuteEvents::Execute<IPointerExitHandler>(h.get(),
                                                        [&](IPointerExitHandler& x) { x.OnPointerExit(p); });
        }
        p.hovered.clear();
        if (newEnter == nullptr) {
            p.pointerEnter = nullptr;
            return;
        }
    }
    if (oldEnter == newEnter && newEnter != nullptr) return;
    // The nearest object above both stays entered.
    Transform* common = nullptr;
    if (oldEnter != nullptr) {
        for (Transform* t = oldEnter->transform(); t != nullptr && common == nullptr; t = t->parent()) {
            if (newEnter->transform() == t || newEnter->transform()->IsChildOf(t)) common = t;
        }
        // Exits run from the old target outwards and stop below the common object. With no common
        // object they reach the root.
        for (Transform* t = oldEnter->transform(); t != nullptr && t != common; t = t->parent()) {
            GameObject* go = t->gameObject();
            ExecuteEvents::Execute<IPointerExitHandler>(go,
                                                        [&](IPointerExitHandler& x) { x.OnPointerExit(p); });
            p.hovered.erase(std::remove(p.hovered.begin(), p.hovered.end(), Handle<GameObject>(go)),
                            p.hovered.end());
        }
    }
    p.pointerEnter = newEnter;
    // Enters run from the new target outwards, up to the same limit. Objects are listed even if
    // they have no enter handler, because they may have an exit handler.
    for (Transform* t = newEnter->transform(); t != nullptr && t != common; t = t->parent()) {
        GameObject* go = t->gameObject();
        ExecuteEvents::Execute<IPointerEnterHandler>(go,
                                                     [&](IPointerEnterHandler& x) { x.OnPointerEnter(p); });
        p.hovered.emplace_back(go);
    }
}

// Pressing the selected object or a child that resolves to it keeps the selection. Pressing
// anything else, or nothing, clears it. The new object is not selected here.
void EventSystem::DeselectIfSelectionChanged(GameObject* currentOverGo) {
    GameObject* handler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
    if (handler != m_Selected.get()) SetSelectedGameObject(nullptr);
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    // Refuses nested changes from select and deselect handlers, which could otherwise recurse or
    // leave the two events out of order.
    if (m_Selecting) {
        Debug::LogWarning("EventSystem: SetSelectedGameObject called while a selection is being changed");
        return;
    }
    if (go == m_Selected.get()) return;
    m_Selecting = true;
    BaseEventData data(this);
    ExecuteEvents::Execute<IDeselectHandler>(m_Selected.get(),
                                             [&](IDeselectHandler& h) { h.OnDeselect(data); });
    // Changed between the two events: deselect handlers still read the old selection, select
    // handlers the new one.
    m_Selected = go;
    ExecuteEvents::Execute<ISelectHandler>(go, [&](ISelectHandler& h) { h.OnSelect(data); });
    m_Selecting = false;
}

bool EventSystem::wantsTextInput() const {
    return ExecuteEvents::CanHandle<ITextInputHandler>(m_Selected.get());
}

void EventSystem::Fields(FieldReader& r) {
    r("pixelDragThreshold", pixelDragThreshold);
}

void EventSystem::OnEnable() {
    UiSystem::Instance().AddEventSystem(this);
}

void EventSystem::OnDisable() {
    // Every touch stops here: queued input and presses in progress are dropped.
    ++m_Epoch;
    // Advancing the epoch first lets a method further up the call stack see that its pointers are
    // gone. Events being delivered keep their data through their own shared pointers.
    m_Queue.clear();
    m_Pointers.clear();
    m_WorldPointers.clear();
    // The selected object is told it lost the selection while this system is still registered.
    SetSelectedGameObject(nullptr);
    UiSystem::Instance().RemoveEventSystem(this);
}

}  // namespace oto
