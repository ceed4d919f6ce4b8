// The level-end screens' content, and the shared helpers of its parts.
#include "FinishedScreen.h"

#include "ContentParts.h"
#include "Shapes.h"

namespace content {

namespace finished {

std::string StageMaterial(ContentOut& out, const std::string& name, const oto::Color& color, float gloss,
                          const std::string& texture, const oto::Color& emission) {
    Json m = Material(color, texture, gloss);
    if (emission != oto::Color{0, 0, 0, 1}) m["emissionColor"] = Col(emission);
    const std::string path = "Materials/Finished/" + name;
    out.WriteJson(path + ".mat.json", m);
    return path;
}

Node StageMesh(ContentOut& out, const std::string& name, const std::string& mesh, const oto::Mesh& m,
               const std::string& material) {
    const std::string path = "_Models/Finished/" + mesh;
    out.WriteMesh(path, m);
    Node n = MeshNode(name, path, material);
    n.Layer(kStageLayer);
    return n;
}

void OnStageLayer(Json& node) {
    if (!node.is_object()) return;
    node["layer"] = kStageLayer;
    if (node.contains("children")) {
        for (Json& child : node["children"]) OnStageLayer(child);
    }
}

}  // namespace finished

void BuildFinishedScreen(ContentOut& out) {
    finished::BuildSprites(out);
    finished::BuildStage(out);
    finished::BuildDirt(out);
    finished::BuildPopups(out);
    // The before picture is taken as play begins, by this watcher in the game scene.
    Node shots = Group("GameScreenShotTool");
    shots.Add({{"type", "GameScreenShotTool"}});
    out.PutSceneRoots(kGameScene, "GameScene", {shots.ToJson()}, false);
}

}  // namespace content
