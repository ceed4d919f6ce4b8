#pragma once
// Puts every process-wide static of the game back at its launch value, so that the next game
// started in the same process begins as a fresh launch: both event hubs, the main loop's queue,
// the simulated SDKs' settings, the settings asset and its channel override, the game data and
// tables, the localization, haptics, physics, vibration, the start root's guard, the analytics
// wrapper, the Android activity, the plug-in manager, the application flags (not editor, desktop
// platform, headless, no quit, no page-opening hook), multi-touch on, the UI framework's
// singletons and registries, every game folder's own statics, a 720x1280 screen without a safe
// area, game time from zero and an empty resource cache. The random generator is left to the
// caller, which seeds it as its launch needs.
//
// The game's test fixture calls it for each launch, and so do the level benchmarks before each
// level they measure.
void ResetGameProcessStatics();
