#include "engine/assets/Mesh.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <tuple>

#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"

namespace oto {

void Bounds::SetMinMax(const Vector3& min, const Vector3& max) {
    center = (min + max) * 0.5f;
    extents = (max - min) * 0.5f;
}

void Bounds::Encapsulate(const Vector3& point) { SetMinMax(glm::min(min(), point), glm::max(max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

bool Bounds::Contains(const Vector3& point) const {
    const Vector3 d = glm::abs(point - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    const Vector3 d = glm::abs(other.center - center);
    const Vector3 e = extents + other.extents;
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
}

Bounds Mesh::bounds() const {
    if (vertices.empty()) return {};
    Vector3 lo = vertices[0];
    Vector3 hi = vertices[0];
    for (const Vector3& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    return Bounds::FromMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3(0));
    const size_t n = vertices.size();
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const std::uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        if (a >= n || b >= n || c >= n) continue;
        const Vector3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vector3& v : normals) v = math::SafeNormalize(v);
}

std::string Mesh::Validate() const {
    if (triangles.size() % 3 != 0) return "the triangle list has " + std::to_string(triangles.size()) + " indices";
    if (!normals.empty() && normals.size() != vertices.size()) return "the normal list does not match the vertices";
    if (!uv.empty() && uv.size() != vertices.size()) return "the uv list does not match the vertices";
    for (std::uint32_t i : triangles) {
        if (i >= vertices.size()) return "index " + std::to_string(i) + " is out of range";
    }
    return {};
}

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Splits on spaces and tabs.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        const size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

bool ParseFloat(std::string_view s, float& out) {
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size() && std::isfinite(out);
}

// One index of a face corner: 1-based, or negative from the end; 0 when absent.
bool ParseIndex(std::string_view s, long count, long& out) {
    if (s.empty()) {
        out = 0;
        return true;
    }
    long v = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size() || v == 0) return false;
    if (v < 0) v = count + v + 1;
    if (v < 1 || v > count) return false;
    out = v;
    return true;
}

}  // namespace

std::shared_ptr<Mesh> Mesh::ParseObj(std::string_view text, std::string_view context) {
    std::vector<Vector3> positions;
    std::vector<Vector2> texcoords;
    std::vector<Vector3> normalsIn;
    // The corners of the faces, each a (position, uv, normal) triple of 1-based indices.
    using Corner = std::tuple<long, long, long>;
    std::vector<Corner> corners;
    int skipped = 0;
    int lineNumber = 0;
    auto warn = [&](const std::string& what) {
        if (++skipped <= 5) Debug::LogWarning(std::string(context) + ":" + std::to_string(lineNumber) + ": " + what);
    };

    size_t pos = 0;
    while (pos <= text.size()) {
        const size_t end = std::min(text.find('\n', pos), text.size());
        const std::string_view line = Trim(text.substr(pos, end - pos));
        pos = end + 1;
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        const auto words = Words(line);
        const std::string_view key = words[0];
        if (key == "v" || key == "vn") {
            Vector3 v{};
            if (words.size() < 4 || !ParseFloat(words[1], v.x) || !ParseFloat(words[2], v.y) ||
                !ParseFloat(words[3], v.z)) {
                // Kept as zero so that the later indices still count right.
                warn("a malformed " + std::string(key) + " line reads as zero");
            }
            (key == "v" ? positions : normalsIn).push_back(v);
        } else if (key == "vt") {
            Vector2 t{};
            if (words.size() < 3 || !ParseFloat(words[1], t.x) || !ParseFloat(words[2], t.y)) {
                warn("a malformed vt line reads as zero");
            }
            texcoords.push_back(t);
        } else if (key == "f") {
            std::vector<Corner> face;
            bool ok = words.size() >= 4;
            for (size_t i = 1; ok && i < words.size(); ++i) {
                const std::string_view w = words[i];
                const size_t s1 = w.find('/');
                const size_t s2 = s1 == std::string_view::npos ? std::string_view::npos : w.find('/', s1 + 1);
                const std::string_view pv = w.substr(0, s1);
                const std::string_view tv =
                    s1 == std::string_view::npos ? std::string_view{} : w.substr(s1 + 1, s2 == std::string_view::npos ? std::string_view::npos : s2 - s1 - 1);
                const std::string_view nv = s2 == std::string_view::npos ? std::string_view{} : w.substr(s2 + 1);
                long p = 0, t = 0, n = 0;
                ok = ParseIndex(pv, static_cast<long>(positions.size()), p) && p != 0 &&
                     ParseIndex(tv, static_cast<long>(texcoords.size()), t) &&
                     ParseIndex(nv, static_cast<long>(normalsIn.size()), n);
                face.emplace_back(p, t, n);
            }
            if (!ok) {
                warn("a face with a missing or out-of-range index is skipped");
                continue;
            }
            for (size_t i = 1; i + 1 < face.size(); ++i) {
                corners.push_back(face[0]);
                corners.push_back(face[i]);
                corners.push_back(face[i + 1]);
            }
        }
        // Other statements (o, g, s, usemtl, mtllib) do not change the geometry.
    }
    if (skipped > 5) Debug::LogWarning(std::string(context) + ": " + std::to_string(skipped) + " lines skipped in all");
    if (corners.empty()) {
        Debug::LogError(std::string(context) + ": the mesh has no faces");
        return nullptr;
    }

    auto mesh = std::make_shared<Mesh>();
    const bool anyUv = std::any_of(corners.begin(), corners.end(), [](const Corner& c) { return std::get<1>(c) != 0; });
    const bool anyNormal =
        std::any_of(corners.begin(), corners.end(), [](const Corner& c) { return std::get<2>(c) != 0; });
    std::map<Corner, std::uint32_t> index;
    mesh->triangles.reserve(corners.size());
    for (const Corner& c : corners) {
        auto [it, inserted] = index.emplace(c, static_cast<std::uint32_t>(mesh->vertices.size()));
        if (inserted) {
            const auto [p, t, n] = c;
            mesh->vertices.push_back(positions[static_cast<size_t>(p - 1)]);
            if (anyUv) mesh->uv.push_back(t != 0 ? texcoords[static_cast<size_t>(t - 1)] : Vector2(0));
            if (anyNormal) mesh->normals.push_back(n != 0 ? normalsIn[static_cast<size_t>(n - 1)] : Vector3(0));
        }
        mesh->triangles.push_back(it->second);
    }
    if (!anyNormal) mesh->RecalculateNormals();
    return mesh;
}

namespace {
std::mutex g_MeshCacheMutex;
std::map<std::string, std::shared_ptr<Mesh>, std::less<>> g_MeshCache;
}  // namespace

std::shared_ptr<Mesh> Mesh::Load(std::string_view path) {
    static std::once_flag registered;
    std::call_once(registered, [] {
        Resources::AddCacheClearer([] {
            std::lock_guard lock(g_MeshCacheMutex);
            g_MeshCache.clear();
        });
    });
    {
        std::lock_guard lock(g_MeshCacheMutex);
        if (auto it = g_MeshCache.find(path); it != g_MeshCache.end()) return it->second;
    }
    auto file = Resources::Find(path, {".obj"});
    if (!file) return nullptr;
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        Debug::LogError("Resources: cannot read " + file->string());
        return nullptr;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    auto mesh = ParseObj(buffer.str(), file->string());
    if (!mesh) return nullptr;
    mesh->name = std::filesystem::path(std::string(path)).filename().string();
    std::lock_guard lock(g_MeshCacheMutex);
    g_MeshCache[std::string(path)] = mesh;
    return mesh;
}

}  // namespace oto
