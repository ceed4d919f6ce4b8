#pragma once
// The game's screens, created by name from templates.
void RegisterScreenComponents();
// Puts the folder's process-wide state back to its start, so each test starts from a fresh launch.
void ResetScreenStatics();
