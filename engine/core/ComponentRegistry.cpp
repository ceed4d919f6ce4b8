/*
 * One registration fills two maps: name to factory for Create, and class to name for NameOf.
 */
#include "engine/core/ComponentRegistry.h"

namespace oto {

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::RegisterFactory(const std::string& name, std::type_index type, Factory factory) {
    m_Factories[name] = std::move(factory);
    // A class registered under two names can be created by either, but NameOf gives the later one.
    m_Names.insert_or_assign(type, name);
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
    auto it = m_Factories.find(name);
    if (it == m_Factories.end()) return nullptr;
    auto c = it->second();
    c->m_TypeName = std::string(name);
    return c;
}

bool ComponentRegistry::Has(std::string_view name) const { return m_Factories.find(name) != m_Factories.end(); }

std::string ComponentRegistry::NameOf(const Component& c) const {
    // typeid gives the object's actual class, so an unregistered subclass is not found under its
    // base's name.
    auto it = m_Names.find(typeid(c));
    return it == m_Names.end() ? std::string() : it->second;
}

}  // namespace oto
