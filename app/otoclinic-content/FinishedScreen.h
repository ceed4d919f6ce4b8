#pragma once
// The level-end screens' content: the level-finished screen ("GameFinshedPopup") with its 3D
// stage ("GameFinshedShowCamera"), plate, bin, coin pile and the dirt objects it shows per
// combination; the level end screen ("GameEndPopup"); their sprites; and the game scene's
// picture taker for the before and after pictures.
#include <string>

#include "ContentOut.h"

namespace content {

// Everything below; called once from the builder's main, after the obstacles (the plate's wax
// lumps are the canal's own).
void BuildFinishedScreen(ContentOut& out);

namespace finished {

// The stage's own layer: its camera draws it alone and its lights light it alone.
inline constexpr int kStageLayer = 10;
inline constexpr int kStageMask = 1 << kStageLayer;

// Sprites of the screens.
inline constexpr const char* kBarBack = "UI/Finished/bar_back";
inline constexpr const char* kBarFill = "UI/Finished/bar_fill";
inline constexpr const char* kIconRing = "UI/Finished/icon_ring";
inline constexpr const char* kIconVideo = "UI/Finished/icon_video";
inline constexpr const char* kIconHeart = "UI/Finished/icon_heart";
inline constexpr const char* kIconTool = "UI/Finished/icon_tool";
inline constexpr const char* kRaysTexture = "Textures/Finished/Rays";

void BuildSprites(ContentOut& out);
void BuildStage(ContentOut& out);
void BuildDirt(ContentOut& out);
void BuildPopups(ContentOut& out);

// A lit material under "Materials/Finished/<name>"; gives its path.
std::string StageMaterial(ContentOut& out, const std::string& name, const oto::Color& color, float gloss,
                          const std::string& texture = "", const oto::Color& emission = {0, 0, 0, 1});
// A drawn mesh on the stage's layer, written under "_Models/Finished/<mesh>".
Node StageMesh(ContentOut& out, const std::string& name, const std::string& mesh, const oto::Mesh& m,
               const std::string& material);
// Sets the stage's layer on a template node and everything under it.
void OnStageLayer(Json& node);

}  // namespace finished

}  // namespace content
