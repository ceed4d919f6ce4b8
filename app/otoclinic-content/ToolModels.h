#pragma once
// The meshes and textures of the scraping and wiping tools: ear spoons, cotton swabs, wiping
// pads and feathers, three looks each.
//
// Canal tools are drawn in the frame the game moves them in: +Y points from the canal wall
// toward the canal's centre line, +Z back out toward the opening (and the camera), and the
// working end sits at the origin, where the game holds the tool off the wall.
#include <cstdint>
#include <string>
#include <vector>

#include "ContentOut.h"
#include "TextureArt.h"
#include "engine/assets/Mesh.h"

namespace content {

// One drawn part of a model: its mesh and the material it is drawn with.
struct ModelPart {
    std::string name;
    oto::Mesh mesh;
    std::string material;
};

class ToolModels {
  public:
    // The spoon's bowl: a cup opening toward +Y with its centre at `centre`.
    static oto::Mesh SpoonBowl(float radius, float depth, float stretch, const oto::Vector3& centre);
    // A loop curette's ring lying in the XZ plane around `centre`.
    static oto::Mesh SpoonLoop(float radius, float wire, const oto::Vector3& centre);
    // A rod along a smooth path, with round ends.
    static oto::Mesh Rod(const std::vector<oto::Vector3>& points, const std::vector<float>& radii);
    // A cotton head along +Z (length includes the round ends), pointed toward -Z by `point`.
    static oto::Mesh CottonHead(float radius, float length, float point);
    // A soft pad: a flattened lens, `size` across (x, y, z), its flat side facing -Y.
    static oto::Mesh Pad(const oto::Vector3& size, int segments);
    // A feather's vane along +Z from the tip at the origin, bending toward +Y; `width` at its
    // widest. The texture runs u across, v along.
    static oto::Mesh Vane(float length, float width, float bend);
    // A feather's texture: barbs off the shaft, ragged edges cut out by alpha.
    static Picture VaneTexture(int width, int height, const oto::Color& base, const oto::Color& edge,
                               const oto::Color& eye, std::uint32_t seed);
};

}  // namespace content
