// Any text as an object template ("Fuzz/Input.prefab.json") or a scene ("Fuzz/Input.scene.json",
// when the text is an object with "objects"), loaded as the game loads them: the template by
// resource path and built (Instantiate), the scene through the scene manager, with every
// component the game registers, then a few frames of play. A file either loads or is refused
// with an error naming it; a template that loads gives a live copy named after it; a component
// type nobody registered is named in the log; a scene that loads is the active one under its
// name. Nothing may crash, throw, leak or hang, whatever the components then do.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/assets/Prefab.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzGameProcess.h"

namespace {

constexpr int kFramesOfPlay = 3;

void LoadAsTemplate(const nlohmann::json& doc, std::string_view text) {
    FuzzGameProcess::WriteInput("Input.prefab.json", text);
    FuzzGameProcess game;
    oto::LogCapture log;
    const auto prefab = oto::Prefab::Load("Fuzz/Input");
    const bool object = !doc.is_discarded() && doc.is_object();
    OTO_FUZZ_CHECK((prefab != nullptr) == object);
    if (!prefab) {
        OTO_FUZZ_CHECK(log.Contains("Template Fuzz/Input does not parse"));
        return;
    }
    oto::GameObject* copy = oto::Instantiate(prefab);
    OTO_FUZZ_CHECK(copy != nullptr);
    if (const auto components = doc.find("components"); components != doc.end() && components->is_array()) {
        for (const auto& component : *components) {
            if (!component.is_object() || !component.contains("type") || !component["type"].is_string()) continue;
            const std::string type = component["type"].get<std::string>();
            if (!oto::ComponentRegistry::Instance().Has(type)) {
                OTO_FUZZ_CHECK(log.Contains("unknown component type " + type));
            }
        }
    }
    game.Step(kFramesOfPlay);
}

void LoadAsScene(const nlohmann::json& doc, std::string_view text) {
    FuzzGameProcess::WriteInput("Input.scene.json", text);
    FuzzGameProcess game;
    oto::LogCapture log;
    const bool loaded = oto::SceneManager::LoadSceneNow(2);
    OTO_FUZZ_CHECK(loaded == (!doc.is_discarded() && doc.is_object()));
    if (!loaded) {
        OTO_FUZZ_CHECK(log.Contains("Scene Fuzz/Input is missing or does not parse"));
        return;
    }
    OTO_FUZZ_CHECK(oto::SceneManager::activeSceneIndex() == 2);
    const auto name = doc.find("name");
    const std::string expected = name != doc.end() && name->is_string() ? name->get<std::string>() : "Fuzz/Input";
    OTO_FUZZ_CHECK(oto::SceneManager::activeSceneName() == expected);
    game.Step(kFramesOfPlay);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize) {
    static const bool ready = [] {
        FuzzGameProcess::SetUpOnce(OTO_FUZZ_RESOURCE_DIR);
        return true;
    }();
    (void)ready;
    const std::string_view text(reinterpret_cast<const char*>(pData), pSize);
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    const bool scene = !doc.is_discarded() && doc.is_object() && doc.contains("objects");
    if (scene || doc.is_discarded() || !doc.is_object()) LoadAsScene(doc, text);
    if (!scene) LoadAsTemplate(doc, text);
    return 0;
}
