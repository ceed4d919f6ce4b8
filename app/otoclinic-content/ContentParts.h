#pragma once
// The parts of the game's content, each written through the same ContentOut.
#include "ContentOut.h"

namespace content {

// The close-up ear: outer ear, ear canal, their textures and light variants.
void BuildEarSet(ContentOut& out);
// The doctor's room around the patient, with the slots for decoration models.
void BuildOffice(ContentOut& out);
// The seated patients, five ordinary suites per sex and a VIP each.
void BuildPatients(ContentOut& out);
// The game scene's layout: camera rig, lights, ear set, parents, particles. Keeps the scene's
// other root objects.
void BuildGameScene(ContentOut& out);
// The tools with their skins, hint markers and tool-bar icons.
void BuildTools(ContentOut& out);
// The obstacles, their groups and position sets, and their materials.
void BuildObstacles(ContentOut& out);
// The scissors and the lasers with their skins (called by BuildTools).
void BuildScissorsAndLasers(ContentOut& out);
class EarSurfaces;
// The hairs and the lasers' scar-skin target models (called by BuildObstacles).
void BuildHairAndScarTargets(ContentOut& out, const EarSurfaces& ear);
// The paint erasers' layers: the canal's stains with their wounds, the outer ear's scars with
// their swellings (called by BuildObstacles).
void BuildEraserObstacles(ContentOut& out);
// The paint erasers with their skins (called by BuildTools).
void BuildEraserTools(ContentOut& out);
// The picking tools (flake, bug and thorn tweezers) with their skins, and what they pick.
void BuildPickingTools(ContentOut& out);
void BuildPickingObstacles(ContentOut& out);
// The game scene's HUD (start panel, coin bar, day bar, tool bar, VIP panel, decoration area)
// and the HUD's item templates. Adds its roots to the game scene.
void BuildHud(ContentOut& out);
// The decoration models of the doctor's room: four per category, each standing at its slot.
void BuildDecorations(ContentOut& out);
// The game scene's controller object and touch surface, wired to the scene and the HUD.
void BuildGameManager(ContentOut& out);
// The storage-permission popup of the album picker ("AndroindPermissionPopup").
void BuildPermissionPopup(ContentOut& out);
// The day reward, gift, tool-unlock and tool cabinet screens (after the tools: their models are made of the skins).
void BuildRewardScreens(ContentOut& out);

// Resource paths shared between the parts.
inline constexpr const char* kEarOuterMesh = "_Models/Ear/EarOutMode";
inline constexpr const char* kEarCanalMesh = "_Models/Ear/EarInModel";
inline constexpr const char* kEarOuterMaterial = "Materials/EarOuterSkin";
// The canal's material is swapped by the level's light: its name ends in the light's name.
inline constexpr const char* kEarCanalMaterial = "_ForLight/EarCanal_normal";
inline constexpr const char* kOfficePrefab = "Prefabs/Office";
inline constexpr const char* kGameScene = "Scenes/GameScene.scene.json";

}  // namespace content
