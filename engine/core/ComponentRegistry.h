#pragma once
// Components created by class name (the "type" of a template's component), registered
// explicitly by each layer at start-up.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/Component.h"

namespace oto {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    static ComponentRegistry& Instance();

    template <class T>
    void Register(const std::string& name) {
        RegisterFactory(name, typeid(T), [] { return std::unique_ptr<Component>(new T()); });
    }
    void RegisterFactory(const std::string& name, std::type_index type, Factory factory);

    // A new component of that class, or null when the name is unknown.
    [[nodiscard]] std::unique_ptr<Component> Create(std::string_view name) const;
    [[nodiscard]] bool Has(std::string_view name) const;
    // The registered name of a component's class, or "" when it is not registered.
    [[nodiscard]] std::string NameOf(const Component& c) const;

private:
    std::map<std::string, Factory, std::less<>> m_Factories;
    std::map<std::type_index, std::string> m_Names;
};

}  // namespace oto
