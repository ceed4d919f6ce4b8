#pragma once
// The in-game HUD's components, created by name from templates.
void RegisterHudComponents();
// Puts the folder's process-wide state back to its start, so each test starts from a fresh launch.
void ResetHudStatics();
