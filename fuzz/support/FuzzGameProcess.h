#pragma once
// One launch of the whole game per fuzz input, as the game's own tests make one: every
// process-wide static back at its launch value, a fresh world with the scene manager and the
// build scenes, the simulated Java runtime, an empty in-memory key-value store and an emptied
// data folder. The resource root is the shipped resources plus a folder "Fuzz" that the target
// writes its input into (resource paths "Fuzz/...").
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/World.h"
#include "engine/device/SimJavaRuntime.h"

class FuzzGameProcess {
  public:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    // Once per fuzzer process: quiet logging, the resource root, the registered components.
    static void SetUpOnce(const std::filesystem::path& pShippedResources);
    // Writes a resource file below "Fuzz/" (pName with its extension) and forgets cached assets.
    static void WriteInput(std::string_view pName, std::string_view pBytes);

    FuzzGameProcess();
    ~FuzzGameProcess();
    FuzzGameProcess(const FuzzGameProcess&) = delete;
    FuzzGameProcess& operator=(const FuzzGameProcess&) = delete;

    [[nodiscard]] oto::World& world() { return *m_World; }
    void Step(int pFrames);

  private:
    static void ResetProcessStatics();

    std::unique_ptr<oto::World> m_World;
    std::shared_ptr<oto::SimJavaRuntime> m_Java;
};
