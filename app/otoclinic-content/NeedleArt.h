#pragma once
// The meshes of the needles and of what they work on: the morphing pimple dome, the pimple
// needle and the syringe with its plunger.
#include "ContentOut.h"
#include "engine/assets/Mesh.h"

namespace content {

class EarSurfaces;

// The needles with their skins (ToolsNeedle.cpp) and their pimples (ObstaclesNeedle.cpp).
void BuildNeedleTools(ContentOut& out);
void BuildNeedleObstacles(ContentOut& out, const EarSurfaces& ear);

class NeedleArt {
  public:
    // A pimple rising along +Y from a flat skirt of skin `radius` * 1.6 across, `height` tall,
    // with its texture's v running from the skirt's edge (0) to the top (1). Blend shape 0
    // ("Burst") opens the top into a small crater; blend shape 1 ("Swell") raises it into a ripe
    // head. No seam: u is constant, the texture only runs along v.
    static oto::Mesh PimpleDome(float radius, float height, int segments, int rings);

    // A rod along +Z from z0 to z1 with radius r, capped.
    static oto::Mesh Barrel(float r, float z0, float z1, int segments = 20);
    // A point along -Z: from radius r at z0 to a sharp tip at z1 (< z0).
    static oto::Mesh Point(float r, float z0, float z1, int segments = 12);
    // The syringe's plunger: rod, rubber stopper and thumb rest; blend shape 0 ("Push") moves it
    // `stroke` toward -Z.
    static oto::Mesh Plunger(float barrelRadius, float front, float back, float stroke);
};

}  // namespace content
