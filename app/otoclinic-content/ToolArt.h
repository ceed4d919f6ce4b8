#pragma once
// What the tools' and the obstacles' art share: materials that come with their dark-level
// variant, small particle bursts, and the ear's surfaces as the content builder sees them (to
// set things onto the skin where the game expects them).
#include <memory>
#include <string>

#include "ContentOut.h"
#include "engine/math/Math3D.h"

namespace oto {
class TriangleBVH;
struct Mesh;
}  // namespace oto

namespace content {

// Layers the game's masks name.
inline constexpr int kEarModelLayer = 4;
inline constexpr int kSwabHeadLayer = 5;
inline constexpr int kObstacleLayer = 8;
// No emission.
inline constexpr oto::Color kNoGlow{0, 0, 0, 1};

// A lit material under "Materials/<folder>/<name>" and its dark-level twin "_ForLight/<name>_dark"
// (a dark level swaps a tool's or obstacle's material for the one named after it plus "_dark").
// Gives the normal one's path. `folder` "_ForLight" writes the normal one there too.
struct SurfaceLook {
    oto::Color color{1, 1, 1, 1};
    std::string texture;
    float gloss = 0.3f;
    oto::Color emission{0, 0, 0, 1};
    bool transparent = false;
    bool doubleSided = false;
    oto::Vector2 tiling{1, 1};
};
std::string WriteLook(ContentOut& out, const std::string& folder, const std::string& name,
                      const SurfaceLook& look);

// n with leading zeros to three digits ("007"), as the resource names number their variants.
std::string Pad3(int n);

// Writes the mesh and gives its drawn node on the ear models' layer, so the ear's lights light
// it as they light the ear.
Node Drawn(ContentOut& out, const std::string& meshPath, const oto::Mesh& mesh, const std::string& material,
           const std::string& name);

// A one-shot burst of small bits (not playing on awake), pointing along the node's +Y.
Node BurstParticles(const std::string& name, const oto::Vector3& at, int count, float speed, float size,
                    const oto::Color& a, const oto::Color& b, const std::string& material);

// Euler angles that turn +Y onto `up` (the shortest turn, as writing a transform's up does).
oto::Vector3 UpEuler(const oto::Vector3& up);

// The ear's meshes where the game scene puts them, for ray casts in world space.
class EarSurfaces {
  public:
    EarSurfaces();
    ~EarSurfaces();
    struct Hit {
        oto::Vector3 point;
        oto::Vector3 normal;  // facing the ray's origin
    };
    [[nodiscard]] bool Canal(const oto::Vector3& origin, const oto::Vector3& direction, Hit& hit) const;
    [[nodiscard]] bool Outer(const oto::Vector3& origin, const oto::Vector3& direction, Hit& hit) const;
    // The outer ear under (x, y), seen along -Z from the close-up camera's side.
    [[nodiscard]] bool OuterAt(float x, float y, Hit& hit) const;

  private:
    std::unique_ptr<oto::Mesh> m_CanalMesh;
    std::unique_ptr<oto::Mesh> m_OuterMesh;
    std::unique_ptr<oto::TriangleBVH> m_Canal;
    std::unique_ptr<oto::TriangleBVH> m_Outer;
};

}  // namespace content
