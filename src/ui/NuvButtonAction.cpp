/*
 * Reads a button's wired action and carries it out by gathering receivers first and calling them
 * afterwards. The receivers come from the given target, or else from the closest object at or
 * above the button that has any.
 */
#include "src/ui/NuvButtonAction.h"

#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"

namespace NuvFramework {

void NuvButtonAction::Fields(oto::FieldReader& r) {
    // Remembers that a target was given, so that a target destroyed later makes the call do
    // nothing instead of falling back to the search upwards.
    hasTarget = r.json().contains("target") && !r.json()["target"].is_null();
    r("target", target)("method", method)("argument", argument);
    if (method != "ClickChildBtn") {
        oto::Debug::LogWarning(r.context() + ": a button action can only call ClickChildBtn, not " + method);
    }
}

void NuvButtonAction::Invoke(oto::GameObject* pButton, const std::string& pButtonName) const {
    if (method != "ClickChildBtn") return;
    const std::string& name = argument.empty() ? pButtonName : argument;
    std::vector<oto::Handle<oto::Component>> receivers;
    auto collect = [&](oto::GameObject* go) {
        for (const auto& c : go->components()) {
            if (dynamic_cast<IChildBtnReceiver*>(c.get()) != nullptr) receivers.emplace_back(c.get());
        }
    };
    if (hasTarget || target) {
        if (oto::GameObject* go = target.get()) collect(go);
    } else if (pButton != nullptr) {
        // The climb ends at the first object with a receiver, but all receivers on that object are
        // called.
        for (oto::Transform* t = pButton->transform(); t != nullptr && receivers.empty(); t = t->parent()) {
            collect(t->gameObject());
        }
    }
    // Handles, since a receiver may destroy another while it handles the name.
    for (const auto& h : receivers) {
        if (oto::Component* c = h.get()) dynamic_cast<IChildBtnReceiver*>(c)->ClickChildBtn(name);
    }
}

}  // namespace NuvFramework
