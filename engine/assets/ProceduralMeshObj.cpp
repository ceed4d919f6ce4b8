// Meshes written out as Wavefront OBJ text.
#include "engine/assets/ProceduralMesh.h"

#include <charconv>
#include <string>

namespace oto::procedural {

// Writes a mesh as OBJ text: name, positions with any colours on the same line, texture
// coordinates, normals, then faces. An attribute is written only when it has one value per vertex,
// so a single index, counted from 1, serves all of a corner's data.
std::string WriteObj(const Mesh& mesh) {
    std::string out;
    out.reserve(mesh.vertices.size() * 96 + mesh.triangles.size() * 12);
    auto number = [&](float f) {
        char buffer[32];
        // The shortest digits that read back as the same float, whatever the locale. No terminator
        // is written, hence the append up to result.ptr.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, f);
        out.push_back(' ');
        out.append(buffer, result.ptr);
    };
    out += "# left-handed, +Y up; faces wind clockwise seen from the front\n";
    if (!mesh.name.empty()) out += "o " + mesh.name + "\n";
    const bool hasN = mesh.normals.size() == mesh.vertices.size();
    const bool hasUv = mesh.uv.size() == mesh.vertices.size();
    const bool hasC = mesh.colors.size() == mesh.vertices.size();
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        out += "v";
        number(mesh.vertices[i].x);
        number(mesh.vertices[i].y);
        number(mesh.vertices[i].z);
        if (hasC) {
            number(mesh.colors[i].r);
            number(mesh.colors[i].g);
            number(mesh.colors[i].b);
        }
        out += "\n";
    }
    if (hasUv) {
        for (const Vector2& t : mesh.uv) {
            out += "vt";
            number(t.x);
            number(t.y);
            out += "\n";
        }
    }
    if (hasN) {
        for (const Vector3& n : mesh.normals) {
            out += "vn";
            number(n.x);
            number(n.y);
            number(n.z);
            out += "\n";
        }
    }
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        out += "f";
        for (size_t k = 0; k < 3; ++k) {
            const std::string i = std::to_string(mesh.triangles[t + k] + 1);
            out += " " + i;
            // Vertex 5 becomes 5/5/5 with both attributes, 5/5 with texture coordinates alone,
            // 5//5 with normals alone, and plain 5 with neither.
            if (hasUv || hasN) out += "/" + (hasUv ? i : std::string());
            if (hasN) out += "/" + i;
        }
        out += "\n";
    }
    return out;
}

}  // namespace oto::procedural
