/*
 * Turns changes of a component's enabled flag into life-cycle callbacks, and forwards other calls
 * to its game object or the current world. GameObject runs the same callbacks when an object's
 * activity changes; both sides share m_Awoken and m_EnableCalled, so neither repeats what the
 * other has run.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/World.h"

namespace oto {

Component::~Component() = default;

Transform* Component::transform() const { return m_GameObject->transform(); }

const std::string& Component::name() const { return m_GameObject->name(); }

bool Component::isActiveAndEnabled() const {
    return m_Enabled && !m_DestroyCalled && m_GameObject != nullptr && m_GameObject->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (m_Enabled == value) return;
    m_Enabled = value;
    // On an inactive object only the flag is stored; GameObject::AwakeAndEnable reads it upon
    // activation.
    if (m_GameObject == nullptr || !m_GameObject->activeInHierarchy() || m_DestroyCalled) return;
    if (value) {
        if (!m_Awoken) {
            m_Awoken = true;
            detail::Guarded(this, "Awake", [&] { Awake(); });
        }
        // Awake may itself have called SetEnabled, so both flags are read again.
        if (m_Enabled && !m_EnableCalled) {
            m_EnableCalled = true;
            detail::Guarded(this, "OnEnable", [&] { OnEnable(); });
        }
    } else if (m_EnableCalled) {
        m_EnableCalled = false;
        detail::Guarded(this, "OnDisable", [&] { OnDisable(); });
    }
}

Coroutine Component::StartCoroutine(Co routine) { return World::Current().StartCoroutine(this, std::move(routine)); }

void Component::StopCoroutine(const Coroutine& routine) {
    if (routine.valid()) World::Current().StopCoroutine(routine.id);
}

void Component::StopAllCoroutines() { World::Current().StopCoroutinesOf(this); }

}  // namespace oto
