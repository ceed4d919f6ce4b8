#pragma once
// The tool handler components, created by name from templates.
void RegisterToolComponents();
// Puts the folder's process-wide state back to its start, so each test starts from a fresh launch.
void ResetToolStatics();
