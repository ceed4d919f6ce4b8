#pragma once
// The game scene's controller components, created by name from templates.
void RegisterGameplayComponents();
// Puts the folder's process-wide state back to its start, so each test starts from a fresh launch.
void ResetGameplayStatics();
