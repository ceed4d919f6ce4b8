/*
 * Stores each unit mesh under a fixed path and builds the nodes and material JSON that refer to
 * meshes and textures by path. A node from Shape carries no geometry: it names a mesh and sizes it
 * by scale, so many objects can share one stored shape. WriteShapes has to run for those paths to
 * have meshes behind them.
 */
#include "Shapes.h"

#include "engine/assets/ProceduralMesh.h"

namespace content {

namespace procedural = oto::procedural;

void WriteShapes(ContentOut& out) {
    out.WriteMesh(kBox, procedural::Box({1, 1, 1}));
    out.WriteMesh(kCylinder, procedural::Cylinder(0.5f, 1.0f, 32, true));
    out.WriteMesh(kSphere, procedural::UVSphere(0.5f, 32, 20));
    out.WriteMesh(kCapsule, procedural::Capsule(0.5f, 1.0f, 24, 8));
    out.WriteMesh(kPlane, procedural::Plane(1, 1, 1, 1));
    out.WriteMesh(kCone, procedural::Cone(0.5f, 0.0f, 1.0f, 32, true));
    out.WriteMesh(kTorus, procedural::Torus(0.4f, 0.1f, 40, 16));
}

Node Shape(const std::string& name, const char* mesh, const std::string& material, const oto::Vector3& position,
           const oto::Vector3& size, const oto::Vector3& euler) {
    Node n = MeshNode(name, mesh, material);
    n.At(position).Scale(size).Turn(euler);
    return n;
}

Node Group(const std::string& name, const oto::Vector3& position, const oto::Vector3& euler) {
    Node n;
    n.name = name;
    n.At(position).Turn(euler);
    return n;
}

Json Material(const oto::Color& color, const std::string& texture, float gloss, const oto::Vector2& tiling) {
    Json m;
    m["shader"] = "Standard";
    m["color"] = Col(color);
    if (!texture.empty()) {
        m["mainTexture"] = texture;
        // Tiling is written for a textured material when it differs from 1 x 1; a tiling of 4 x 4
        // without a texture leaves no trace.
        if (tiling != oto::Vector2(1, 1)) m["mainTextureScale"] = Json::array({Num(tiling.x), Num(tiling.y)});
    }
    m["glossiness"] = Num(gloss);
    return m;
}

Json UnlitMaterial(const oto::Color& color, const std::string& texture) {
    Json m;
    m["shader"] = "Unlit/Texture";
    m["color"] = Col(color);
    if (!texture.empty()) m["mainTexture"] = texture;
    return m;
}

}  // namespace content
