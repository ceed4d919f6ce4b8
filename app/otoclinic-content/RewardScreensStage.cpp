// The 3D view of the tool-unlock and gift screens: the stage "GameUnlockToolCamera", far below
// the room, whose camera draws only the stage's layer into the screen's texture (cleared to
// transparent, so the model stands on the screen's own panel), with a key and a fill light; and
// one model per combination and skin, "3D_UI/Prefabs/{combination}_{skin:D3}", made of the
// skins of the combination's tools ("_Skins/{tool}_{skin:D3}").
//
// The screens put a model at (0, 2, 0) in the stage's first child and turn it by (-75, 0, 0)
// (one tool) or (-90, 0, 0) (two): the tools are made along their +Z with the tip at z = 0, so
// that turn stands them up, tip down. Inside the model each tool is centred on the model's
// origin, sized to the view, and leans to the right.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RewardScreens.h"
#include "Shapes.h"
#include "ToolArt.h"
#include "src/data/GameGldBase.h"

namespace content::rewards {

namespace {

using oto::Vector3;

constexpr int kStageLayer = 10;
constexpr int kStageMask = 1 << kStageLayer;
// Out of every other camera's reach, and away from the level-finished screen's stage.
const Vector3 kStageAt{0, -3000, 0};
// The model parent: the model (at local y 2) comes to 30 units in front of the camera.
const Vector3 kModelRootAt{0, -2, 30};
constexpr float kFov = 30;
// The tallest a tool may stand in the view (the view is 16 units high at the model).
constexpr float kToolLength = 15.0f;
constexpr float kLean = 35;
constexpr int kSkins = 3;

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Bounds {
    Vector3 min{1e9f, 1e9f, 1e9f};
    Vector3 max{-1e9f, -1e9f, -1e9f};
    [[nodiscard]] bool empty() const { return min.x > max.x; }
};

// The extent of a template's meshes, from the meshes written in this run and the nodes' positions
// (turns are left out: they are small on the tools' parts).
void AddBounds(const ContentOut& out, const Json& node, const Vector3& offset, Bounds& b) {
    Vector3 at = offset;
    if (node.contains("transform") && node["transform"].contains("localPosition")) {
        const Json& p = node["transform"]["localPosition"];
        at += Vector3(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
    }
    if (node.contains("components")) {
        for (const Json& c : node["components"]) {
            if (c.value("type", "") != "MeshFilter" || !c.contains("mesh")) continue;
            const oto::Mesh* mesh = out.WrittenMesh(c["mesh"].get<std::string>());
            if (mesh == nullptr) continue;
            for (const Vector3& p : mesh->vertices) {
                b.min = glm::min(b.min, p + at);
                b.max = glm::max(b.max, p + at);
            }
        }
    }
    if (node.contains("children")) {
        for (const Json& child : node["children"]) AddBounds(out, child, at, b);
    }
}

struct Combination {
    std::string name;
    std::vector<std::string> tools;
};

std::vector<Combination> ReadCombinations(const std::filesystem::path& root) {
    const GameGldBase::Rows rows = GameGldBase::Parse(ReadText(root / "_GLD/CombGLD_Android.csv"));
    std::vector<Combination> combs;
    if (rows.empty()) return combs;
    int combCol = -1;
    std::vector<int> toolCols;
    for (int c = 0; c < static_cast<int>(rows[0].size()); ++c) {
        const std::string& head = rows[0][static_cast<size_t>(c)];
        if (head == "工具组合") combCol = c;
        if (head.rfind("包含工具", 0) == 0) toolCols.push_back(c);
    }
    if (combCol < 0) return combs;
    for (size_t r = 1; r < rows.size(); ++r) {
        const auto& row = rows[r];
        if (static_cast<int>(row.size()) <= combCol || row[static_cast<size_t>(combCol)].empty()) break;
        Combination comb{row[static_cast<size_t>(combCol)], {}};
        for (int c : toolCols) {
            if (c < static_cast<int>(row.size()) && !row[static_cast<size_t>(c)].empty())
                comb.tools.push_back(row[static_cast<size_t>(c)]);
        }
        combs.push_back(std::move(comb));
    }
    return combs;
}

Node StageLight(const std::string& name, const Vector3& euler, const oto::Color& color, float intensity) {
    Node n = Group(name, {0, 0, 0}, euler);
    n.Layer(kStageLayer);
    n.Add({{"type", "Light"},
           {"lightType", "Directional"},
           {"color", Col(color)},
           {"intensity", Num(intensity)},
           {"cullingMask", kStageMask}});
    return n;
}

void WriteStage(ContentOut& out) {
    Node root = Group("GameUnlockToolCamera", kStageAt);
    root.Layer(kStageLayer);
    root.Add({{"type", "Camera"},
              {"fieldOfView", kFov},
              {"nearClipPlane", 1},
              {"farClipPlane", 120},
              {"clearFlags", "SolidColor"},
              {"backgroundColor", Col({0, 0, 0, 0})},
              {"depth", 4},
              {"cullingMask", kStageMask}});
    Node models = Group("ModelRoot", kModelRootAt);
    models.Layer(kStageLayer);
    root.Child(models);
    root.Child(StageLight("KeyLight", {35, -30, 0}, {1.0f, 0.97f, 0.92f, 1}, 1.15f));
    root.Child(StageLight("FillLight", {-20, 150, 0}, {0.72f, 0.84f, 1.0f, 1}, 0.55f));
    root.Child(StageLight("RimLight", {160, 0, 0}, {1.0f, 0.95f, 0.85f, 1}, 0.4f));
    out.WriteJson("GameUnlockToolCamera.prefab.json", root.ToJson());
}

// One skin of each tool of the combination, side by side, centred and leaning.
bool WriteModel(ContentOut& out, const Combination& comb, int skin) {
    Node model = Group(comb.name + "_" + Pad3(skin));
    const auto count = static_cast<float>(comb.tools.size());
    for (size_t i = 0; i < comb.tools.size(); ++i) {
        const std::string skinPath = "_Skins/" + comb.tools[i] + "_" + Pad3(skin);
        const std::filesystem::path file = out.root() / (skinPath + ".prefab.json");
        if (!std::filesystem::exists(file)) return false;
        Bounds b;
        AddBounds(out, Json::parse(ReadText(file), nullptr, false), {0, 0, 0}, b);
        if (b.empty()) return false;
        const Vector3 size = b.max - b.min;
        const float scale = std::min(1.0f, kToolLength / std::max({size.x, size.y, size.z, 0.01f}));
        const Vector3 centre = (b.min + b.max) * 0.5f;
        const float x = (static_cast<float>(i) - (count - 1) / 2) * 5.0f;
        // The lean turns about the model's own Y, which the screens' turn points at the camera.
        Node lean = Group("Lean_" + comb.tools[i], {x, 0, 0}, {0, count > 1 ? 0.0f : kLean, 0});
        lean.Scale({scale, scale, scale});
        Json tool = {
            {"prefab", skinPath}, {"name", comb.tools[i]}, {"transform", {{"localPosition", Vec(-centre)}}}};
        lean.ChildJson(tool);
        model.Child(lean);
    }
    out.WriteJson("3D_UI/Prefabs/" + comb.name + "_" + Pad3(skin) + ".prefab.json", model.ToJson());
    return true;
}

}  // namespace

void BuildStage(ContentOut& out) {
    WriteStage(out);
    for (const Combination& comb : ReadCombinations(out.root())) {
        if (comb.tools.empty()) continue;
        for (int skin = 1; skin <= kSkins; ++skin) {
            if (!WriteModel(out, comb, skin)) break;
        }
    }
}

}  // namespace content::rewards
