// The big ear drawn by the engine's own renderer from the levels' cameras (the close-up of the
// auricle and the camera inside the canal), into PNG files: engine-shot <output folder>.
// Needs an offscreen GL context (SDL_VIDEODRIVER=offscreen with Mesa's EGL).
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/EarMesh.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/device/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenCapture.h"

using namespace oto;

namespace {

// Sets up one scene object at the canal opening. The mesh is copied into a shared pointer of its
// own, so the caller may pass a temporary, and every call makes a separate material.
GameObject* Place(const std::string& name, const Mesh& mesh) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(procedural::kEarCanalOpening);
    go->AddComponent<MeshFilter>()->SetSharedMesh(std::make_shared<Mesh>(mesh));
    auto material = std::make_shared<Material>("Standard");
    material->color = Color::white;
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    return go;
}

// Renders one frame into a fresh target of w by h pixels and saves it. Camera settings have to be
// in place before the call; the result says whether the file was written.
bool Shoot(Camera* cam, int w, int h, const std::string& path) {
    auto target = std::make_shared<RenderTexture>(w, h);
    cam->targetTexture = target;
    cam->Render();
    const bool ok = ScreenCapture::SaveRenderTexture(*target, path);
    std::printf("%s %s\n", ok ? "wrote" : "could not write", path.c_str());
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : "engine-shot";
    std::filesystem::create_directories(dir);
    constexpr int kW = 540, kH = 960;
    // Declared before the world, so it is destroyed after it and the GL context outlives the
    // scene's objects.
    auto window = Window::OpenOffscreen(kW, kH);
    if (!window) {
        std::fprintf(stderr, "no offscreen GL context\n");
        return 1;
    }
    Screen::SetSize(kW, kH);
    World world;
    Place("EarOuter", procedural::EarOuterMesh());
    Place("EarCanal", procedural::EarCanalMesh());

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({35, 160, 0});
    sun->AddComponent<Light>()->intensity = 1.0f;

    GameObject* camGo = GameObject::Create("Camera");
    auto* cam = camGo->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color{0.3f, 0.32f, 0.36f, 1};
    camGo->transform()->SetPosition({0.5f, 65.11f, -6.42f});
    // A yaw of 180 degrees turns the view toward -z, into the ear.
    camGo->transform()->SetEulerAngles({0, 180, 0});
    cam->fieldOfView = 40;
    bool ok = Shoot(cam, kW, kH, dir + "/engine_ear.png");

    // Inside the canal, with a lamp on the camera as an otoscope would have.
    camGo->transform()->SetPosition({3.28f, 65.26f, -66.24f});
    cam->fieldOfView = 60;
    cam->nearClipPlane = 0.05f;
    cam->backgroundColor = Color::black;
    // Added to the camera's own object, so the lamp shares its position.
    auto* lamp = camGo->AddComponent<Light>();
    lamp->type = LightType::Point;
    lamp->range = 20;
    lamp->intensity = 1.5f;
    // With the sun off, the lamp is the one light left of the two made here.
    sun->SetActive(false);
    // Shoot stands before "&& ok" so that the second picture is still taken when the first one
    // failed.
    ok = Shoot(cam, kW, kH, dir + "/engine_canal.png") && ok;
    return ok ? 0 : 1;
}
