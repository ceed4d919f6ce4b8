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

// Resource paths shared between the parts.
inline constexpr const char* kEarOuterMesh = "_Models/Ear/EarOutMode";
inline constexpr const char* kEarCanalMesh = "_Models/Ear/EarInModel";
inline constexpr const char* kEarOuterMaterial = "Materials/EarOuterSkin";
// The canal's material is swapped by the level's light: its name ends in the light's name.
inline constexpr const char* kEarCanalMaterial = "_ForLight/EarCanal_normal";
inline constexpr const char* kOfficePrefab = "Prefabs/Office";

}  // namespace content
