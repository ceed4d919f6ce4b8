#pragma once
// The designers' tuning of the tools and the camera (resource "GameConfig", a JSON object of
// the fields below by name). Loaded once, on first use; a missing or malformed resource is
// logged and the defaults below are used, so a value can always be read.
#include <string>

#include "engine/assets/FieldReader.h"

class GameConfig {
  public:
    static constexpr const char* kResource = "GameConfig";

    float SpoonSpeedNear = 1.0f;        // spoon drag factor while working near the ear
    float SpoonSpeedFar = 1.0f;         // spoon (and in-ear needle placement) drag factor moving freely
    float SwapColorSpeed = 0.45f;       // per second, the swab taking on the dirt colour
    float SwapObsScaleSpeed = 0.45f;    // wet earwax shrinking under the swab
    float SocissorWorkDuration = 0.5f;  // seconds between two cuts (and two outer feather strokes)
    float ClipSkinSpeed = 1.0f;         // peeling a skin flake with the tweezers
    float SkinFlySpeed = 0.75f;         // flight time of a removed skin flake
    float PimpleBreakSpeed = 0.75f;     // a pimple breaking under the needle
    float PimpleRotateSpeed = 20.0f;    // needle turn per horizontal drag
    float PimpleResumeSpeed = 0.75f;    // an unfinished pimple swelling back
    float BugClipSpeed = 10.0f;         // insect tweezers along their forward axis
    float BubbleCleanSpeed = 2.0f;      // colour change per second wiping foam
    float SwellingSpeed = 1.0f;         // colour change per second wiping swelling
    float ScarOutCoolDown = 0.02f;      // seconds between two strokes of the scar erasers
    float ScarSwellingSpeed = 1.0f;     // outer swelling eraser
    float LaserOutRange = 1.0f;         // reach of the outer-ear laser
    float LaserInRange = 1.0f;          // reach of the in-ear laser
    float ThronAnimSpeed = 1.0f;        // pull animation of a thorn
    float NeedleInSpeed = 1.0f;         // in-ear needle (blend per second x 100)
    float PimpleInSpeed = 1.0f;         // an in-ear pimple shrinking
    float CamTransInTime = 1.0f;        // seconds of the blur-in of a camera transition
    float CamTransOutTime = 1.0f;       // seconds of the blur-out
    float CamTransOffset = 0.1f;        // seconds of delay inside a transition
    float CamMaxBlur = 0.6f;            // blur strength in the middle of a transition
    float CameRotateSpeed = 30.0f;      // smoothing rate of the camera turn
    float CameDragSpeed = 1.0f;         // camera turn per unit of horizontal drag
    float CameAutoRotate = 2.0f;        // speed of the automatic camera sweep

    void Fields(oto::FieldReader& f);
    // Nothing to prepare; kept for the callers that prepare every asset they use.
    void InitForRunning() {}

    // The asset: loaded from "GameConfig" on first use (or after ResetInstance).
    static GameConfig& Instance();
    // Builds the asset from JSON text instead of the resource (tests, tools).
    static GameConfig& LoadFromText(const std::string& json);
    // Forgets the loaded asset; the next Instance() loads it again.
    static void ResetInstance();
};
