/*
 * Turns OBJ text and blend shape JSON into mesh data, writes the shapes back as JSON, and does the
 * box and normal arithmetic meshes need. ParseObj first gathers positions, texture coordinates,
 * normals and face corners line by line, then merges equal corners into vertices. It can also hand
 * out the OBJ position behind each vertex; LoadBlendShapes needs that list to spread per-position
 * offsets over the vertices, so ParseObj has to run first. Bad lines and bad shapes are logged
 * without ending the load, while text without faces or without a JSON object fails.
 */
#include "engine/assets/Mesh.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <tuple>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"

namespace oto {

// Stores the box as centre and half size: on one axis, min 2 and max 6 give centre 4 and extent 2.
// No min may exceed its max, or that extent turns negative and Contains holds for no point.
void Bounds::SetMinMax(const Vector3& min, const Vector3& max) {
    center = (min + max) * 0.5f;
    extents = (max - min) * 0.5f;
}

// A default Bounds is a single point at the origin, so growing one keeps the origin inside. Start
// from FromMinMax on the first point when the box should hold the points alone.
void Bounds::Encapsulate(const Vector3& point) { SetMinMax(glm::min(min(), point), glm::max(max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

bool Bounds::Contains(const Vector3& point) const {
    const Vector3 d = glm::abs(point - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

// Boxes overlap when, on each axis, the centres are no further apart than the two half sizes
// together. Touching counts: centres 3 apart with extents 1 and 2 pass as 3 <= 3.
bool Bounds::Intersects(const Bounds& other) const {
    const Vector3 d = glm::abs(other.center - center);
    const Vector3 e = extents + other.extents;
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
}

Bounds Mesh::bounds() const {
    if (vertices.empty()) return {};
    // Starts from a real vertex, not from zero, so that the box of a mesh away from the origin is
    // not stretched to reach it.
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
        // Passes over triangles that point outside the vertices, so this can run on a mesh
        // Validate would refuse.
        if (a >= n || b >= n || c >= n) continue;
        // Left unnormalised on purpose: the length is twice the triangle's area, so larger faces
        // weigh more in the sum. A right triangle with legs 2 and 3 (area 3) adds a vector of
        // length 6 to each corner.
        const Vector3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vector3& v : normals) v = math::SafeNormalize(v);
}

// Reports the first mismatch it meets. One triangle index reads all the per-vertex arrays, which
// is why an optional array must be empty or exactly as long as the vertices.
std::string Mesh::Validate() const {
    if (triangles.size() % 3 != 0) return "the triangle list has " + std::to_string(triangles.size()) + " indices";
    if (!normals.empty() && normals.size() != vertices.size()) return "the normal list does not match the vertices";
    if (!uv.empty() && uv.size() != vertices.size()) return "the uv list does not match the vertices";
    if (!colors.empty() && colors.size() != vertices.size()) return "the colour list does not match the vertices";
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

// The whole word must be one finite number: "1.5x", "inf" and "+1" fail, the last because
// from_chars takes no leading plus. `out` may already be changed when this returns false, as with
// "1.5x".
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
    // A written 0 is refused, so that 0 in `out` means an absent index and nothing else.
    if (ec != std::errc() || ptr != s.data() + s.size() || v == 0) return false;
    // Counts back from the entries read so far: with count 8, -1 becomes 8 and -8 becomes 1, while
    // -9 becomes 0 and fails the range test.
    if (v < 0) v = count + v + 1;
    if (v < 1 || v > count) return false;
    out = v;
    return true;
}

}  // namespace

std::shared_ptr<Mesh> Mesh::ParseObj(std::string_view text, std::string_view context,
                                     std::vector<std::uint32_t>* sourcePositions) {
    std::vector<Vector3> positions;
    std::vector<Vector2> texcoords;
    std::vector<Vector3> normalsIn;
    std::vector<Color> colorsIn;
    bool anyColor = false;
    // The corners of the faces, each a (position, uv, normal) triple of 1-based indices.
    using Corner = std::tuple<long, long, long>;
    std::vector<Corner> corners;
    int skipped = 0;
    int lineNumber = 0;
    auto warn = [&](const std::string& what) {
        // Counts each problem but logs just the first five, so that a broken file does not flood
        // the log; the total follows after the loop.
        if (++skipped <= 5) Debug::LogWarning(std::string(context) + ":" + std::to_string(lineNumber) + ": " + what);
    };

    size_t pos = 0;
    while (pos <= text.size()) {
        // Without a further newline, find gives npos and the line runs to the end of the text. pos
        // then becomes size + 1, which ends the loop.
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
            // "v x y z r g b": a vertex colour, as our OBJ writer and common tools put it.
            if (key == "v") {
                Color c{1, 1, 1, 1};
                if (words.size() >= 7 && ParseFloat(words[4], c.r) && ParseFloat(words[5], c.g) &&
                    ParseFloat(words[6], c.b)) {
                    anyColor = true;
                } else {
                    // A failed parse may have set some channels already, so the colour goes back
                    // to full white.
                    c = Color{1, 1, 1, 1};
                }
                // Each position gets a colour, given or white, which keeps colorsIn parallel to
                // positions: one index serves both.
                colorsIn.push_back(c);
            }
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
                // Cuts the corner at its slashes: "3/1/2" gives 3, 1 and 2, "3//2" leaves the
                // texture part empty, and "3" leaves both later parts empty. ParseIndex turns an
                // empty part into 0, which is accepted for everything but the position.
                const size_t s1 = w.find('/');
                const size_t s2 = s1 == std::string_view::npos ? std::string_view::npos : w.find('/', s1 + 1);
                const std::string_view pv = w.substr(0, s1);
                const std::string_view tv =
                    s1 == std::string_view::npos ? std::string_view{} : w.substr(s1 + 1, s2 == std::string_view::npos ? std::string_view::npos : s2 - s1 - 1);
                const std::string_view nv = s2 == std::string_view::npos ? std::string_view{} : w.substr(s2 + 1);
                long p = 0, t = 0, n = 0;
                // Checked against the lists as they stand at this line, so a face cannot name
                // entries that come later. The lists only grow, so the lookups after the loop need
                // no range test.
                ok = ParseIndex(pv, static_cast<long>(positions.size()), p) && p != 0 &&
                     ParseIndex(tv, static_cast<long>(texcoords.size()), t) &&
                     ParseIndex(nv, static_cast<long>(normalsIn.size()), n);
                face.emplace_back(p, t, n);
            }
            if (!ok) {
                warn("a face with a missing or out-of-range index is skipped");
                continue;
            }
            // Fans the polygon around its first corner: a quad 0 1 2 3 becomes (0, 1, 2) and (0,
            // 2, 3), and n corners give n - 2 triangles. The winding of the face is kept.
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
    // One corner with the attribute is enough to create the array for the whole mesh. Vertices
    // without it then get zero, so that the array still has one entry per vertex.
    const bool anyUv = std::any_of(corners.begin(), corners.end(), [](const Corner& c) { return std::get<1>(c) != 0; });
    const bool anyNormal =
        std::any_of(corners.begin(), corners.end(), [](const Corner& c) { return std::get<2>(c) != 0; });
    std::map<Corner, std::uint32_t> index;
    mesh->triangles.reserve(corners.size());
    if (sourcePositions != nullptr) sourcePositions->clear();
    for (const Corner& c : corners) {
        // The vertex count before the push is the index a new vertex will have; a repeated triple
        // finds its earlier vertex instead. Corners 5/1 and 5/2 differ in uv and so make two
        // vertices, both with source position 4.
        auto [it, inserted] = index.emplace(c, static_cast<std::uint32_t>(mesh->vertices.size()));
        if (inserted) {
            const auto [p, t, n] = c;
            mesh->vertices.push_back(positions[static_cast<size_t>(p - 1)]);
            if (sourcePositions != nullptr) sourcePositions->push_back(static_cast<std::uint32_t>(p - 1));
            if (anyUv) mesh->uv.push_back(t != 0 ? texcoords[static_cast<size_t>(t - 1)] : Vector2(0));
            if (anyNormal) mesh->normals.push_back(n != 0 ? normalsIn[static_cast<size_t>(n - 1)] : Vector3(0));
            if (anyColor) mesh->colors.push_back(colorsIn[static_cast<size_t>(p - 1)]);
        }
        mesh->triangles.push_back(it->second);
    }
    // Runs only when no corner names a normal; in a mixed file the zeros stay. Corners with the
    // same position and uv share a vertex and so blend their faces smoothly, while a uv seam
    // splits the sum.
    if (!anyNormal) mesh->RecalculateNormals();
    return mesh;
}

// Gives the first exact match. LoadBlendShapes relies on it to refuse a second shape of the same
// name, which keeps the lookup unambiguous.
int Mesh::GetBlendShapeIndex(std::string_view shapeName) const {
    for (size_t i = 0; i < blendShapes.size(); ++i) {
        if (blendShapes[i].name == shapeName) return static_cast<int>(i);
    }
    return -1;
}

namespace {

// Writes `out` component by component, so after a false return it may be half filled and has to be
// discarded. The finite test comes after narrowing to float, since a finite double may not fit
// one.
bool ReadVector(const nlohmann::json& v, Vector3& out) {
    if (!v.is_array() || v.size() != 3) return false;
    for (int i = 0; i < 3; ++i) {
        if (!v[static_cast<size_t>(i)].is_number()) return false;
        out[i] = v[static_cast<size_t>(i)].get<float>();
        if (!std::isfinite(out[i])) return false;
    }
    return true;
}

// Offsets by OBJ position, from a dense list (one per position) or from "indices" with one
// offset each. `needed` positions must be covered; `exact` (no position map) asks a dense list
// for exactly that many and keeps indices below it. Empty `problem` when they read.
std::vector<Vector3> ReadOffsets(const nlohmann::json& shape, const char* key, size_t needed, bool exact,
                                 std::string& problem) {
    std::vector<Vector3> out;
    const auto list = shape.find(key);
    // An absent key is not a problem: the empty result tells LoadBlendShapes that the shape has no
    // normals. The caller tests for deltaVertices itself, as that list is required.
    if (list == shape.end()) return out;
    if (!list->is_array()) {
        problem = std::string(key) + " is not a list";
        return out;
    }
    const auto indices = shape.find("indices");
    const bool sparse = indices != shape.end();
    if (sparse && (!indices->is_array() || indices->size() != list->size())) {
        problem = std::string("indices and ") + key + " differ in length";
        return out;
    }
    // With a position map, `needed` is the highest position in use plus one, and the file may go
    // on past it: for 8 needed, 10 offsets pass and 7 do not. Without a map only exactly 8 pass.
    if (!sparse && (exact ? list->size() != needed : list->size() < needed)) {
        problem = std::string(key) + " has " + std::to_string(list->size()) + " offsets for " +
                  std::to_string(needed) + " positions";
        return out;
    }
    // Positions a sparse list does not name keep this zero offset. Where an index is repeated, the
    // later entry wins.
    out.assign(sparse ? needed : list->size(), Vector3(0));
    for (size_t i = 0; i < list->size(); ++i) {
        size_t at = i;
        if (sparse) {
            const nlohmann::json& index = (*indices)[i];
            // The type test must come first, as get throws on a value that is not a number.
            // Negative numbers and 2.0 do not parse as unsigned integers and are refused.
            const bool inRange = index.is_number_unsigned() &&
                                 (exact ? index.get<std::uint64_t>() < needed : index.get<std::uint64_t>() < (1u << 30));
            if (!inRange) {
                problem = "index " + index.dump() + " is out of range";
                return out;
            }
            at = static_cast<size_t>(index.get<std::uint64_t>());
            // An index past the positions in use belongs to a position no face uses.
            if (at >= out.size()) continue;
        }
        if (!ReadVector((*list)[i], out[at])) {
            problem = std::string(key) + " entry " + std::to_string(i) + " is not [x, y, z]";
            return out;
        }
    }
    return out;
}

}  // namespace

bool Mesh::LoadBlendShapes(Mesh& mesh, std::string_view json, std::string_view context,
                           const std::vector<std::uint32_t>& sourcePositions) {
    // Cleared before parsing, so the old shapes are gone even when this returns false.
    mesh.blendShapes.clear();
    // With exceptions turned off, bad text comes back as a discarded value, which the next test
    // catches.
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Debug::LogError(std::string(context) + ": blend shapes do not parse as a JSON object");
        return false;
    }
    const auto shapes = root.find("blendShapes");
    if (shapes == root.end()) return true;
    if (!shapes->is_array()) {
        Debug::LogError(std::string(context) + ": blendShapes is not a list");
        return true;
    }
    // Without a map, the mesh's vertices are the positions themselves.
    const bool exact = sourcePositions.empty();
    size_t positionCount = exact ? mesh.vertices.size() : 0;
    // Sources 0, 4 and 7 make 8 positions necessary, however many "v" lines the OBJ had.
    for (std::uint32_t p : sourcePositions) positionCount = std::max<size_t>(positionCount, p + size_t{1});
    for (size_t s = 0; s < shapes->size(); ++s) {
        const nlohmann::json& shape = (*shapes)[s];
        std::string problem;
        BlendShape out;
        if (!shape.is_object()) {
            problem = "it is not an object";
        } else if (!shape.contains("name") || !shape["name"].is_string() ||
                   shape["name"].get<std::string>().empty()) {
            problem = "it has no name";
        } else {
            out.name = shape["name"].get<std::string>();
            // Shapes join the mesh at the end of each round, so this sees the ones accepted before
            // it. A skipped shape leaves its name free for a later one.
            if (mesh.GetBlendShapeIndex(out.name) >= 0) problem = "the name " + out.name + " is taken";
        }
        std::vector<Vector3> positions;
        std::vector<Vector3> normals;
        // Each step runs only while `problem` is empty, so the log names the first cause and a
        // half-read shape never reaches the mesh.
        if (problem.empty() && !shape.contains("deltaVertices")) problem = "it has no deltaVertices";
        if (problem.empty()) positions = ReadOffsets(shape, "deltaVertices", positionCount, exact, problem);
        if (problem.empty()) normals = ReadOffsets(shape, "deltaNormals", positionCount, exact, problem);
        if (!problem.empty()) {
            Debug::LogError(std::string(context) + ": blend shape " + std::to_string(s) + " is skipped: " +
                            problem);
            continue;
        }
        const size_t n = mesh.vertices.size();
        out.deltaVertices.resize(n);
        if (!normals.empty()) out.deltaNormals.resize(n);
        for (size_t v = 0; v < n; ++v) {
            // Vertices split from one position read the same offset, so a uv or normal seam does
            // not tear open when the shape is applied. A map that is not empty must have an entry
            // for each vertex.
            const size_t from = exact ? v : sourcePositions[v];
            out.deltaVertices[v] = from < positions.size() ? positions[from] : Vector3(0);
            if (!normals.empty()) out.deltaNormals[v] = from < normals.size() ? normals[from] : Vector3(0);
        }
        mesh.blendShapes.push_back(std::move(out));
    }
    return true;
}

std::string Mesh::WriteBlendShapes(const Mesh& mesh) {
    nlohmann::json shapes = nlohmann::json::array();
    auto vector = [](const Vector3& v) { return nlohmann::json::array({v.x, v.y, v.z}); };
    for (const BlendShape& shape : mesh.blendShapes) {
        nlohmann::json indices = nlohmann::json::array();
        nlohmann::json positions = nlohmann::json::array();
        nlohmann::json normals = nlohmann::json::array();
        const bool withNormals = !shape.deltaNormals.empty();
        for (size_t v = 0; v < shape.deltaVertices.size(); ++v) {
            const Vector3 n = withNormals && v < shape.deltaNormals.size() ? shape.deltaNormals[v] : Vector3(0);
            // Leaves out vertices the shape does not change. One whose normal alone changes is
            // still listed, with a zero position offset, because both offset lists share the same
            // indices.
            if (shape.deltaVertices[v] == Vector3(0) && n == Vector3(0)) continue;
            indices.push_back(v);
            positions.push_back(vector(shape.deltaVertices[v]));
            normals.push_back(vector(n));
        }
        nlohmann::json out = {{"name", shape.name}, {"indices", indices}, {"deltaVertices", positions}};
        // Depends on the shape having normals, not on how many vertices were listed, so that a
        // shape read back keeps its normal array.
        if (withNormals) out["deltaNormals"] = normals;
        shapes.push_back(std::move(out));
    }
    return nlohmann::json{{"blendShapes", shapes}}.dump(1) + "\n";
}

}  // namespace oto
