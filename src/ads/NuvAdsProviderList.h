#pragma once
// The providers of one kind of ad, found under the manager's object in hierarchy order. Each
// entry keeps its component's life token, so a provider destroyed later is skipped, never
// called through a dangling pointer.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace NuvAds {

template <class T>
class NuvAdsProviderList {
  public:
    // Every component implementing T on pRoot and its descendants (inactive ones too).
    void Collect(oto::GameObject* pRoot) {
        m_Entries.clear();
        if (pRoot == nullptr) return;
        for (T* provider : pRoot->GetComponentsInChildren<T>(true)) {
            auto* component = dynamic_cast<oto::Component*>(provider);
            if (component != nullptr) m_Entries.push_back({provider, component->LifeToken()});
        }
    }

    // Keeps only the first provider found (a kind served by one provider at most).
    void KeepFirst() {
        if (m_Entries.size() > 1) m_Entries.erase(m_Entries.begin() + 1, m_Entries.end());
    }

    // The live providers in list order.
    [[nodiscard]] std::vector<T*> Live() const {
        std::vector<T*> out;
        for (const Entry& e : m_Entries) {
            if (!e.life.expired()) out.push_back(e.provider);
        }
        return out;
    }
    // The first live provider, or null.
    [[nodiscard]] T* First() const {
        for (const Entry& e : m_Entries) {
            if (!e.life.expired()) return e.provider;
        }
        return nullptr;
    }
    [[nodiscard]] bool empty() const { return First() == nullptr; }

  private:
    struct Entry {
        T* provider;
        std::weak_ptr<const void> life;
    };
    std::vector<Entry> m_Entries;
};

}  // namespace NuvAds
