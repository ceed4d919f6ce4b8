#pragma once
// The obstacle components, created by name from templates.
void RegisterObstacleComponents();
// Puts the folder's process-wide state back to its start, so each test starts from a fresh launch.
void ResetObstacleStatics();
