#pragma once
// The debug tools' components, and their process-wide state for tests.
void RegisterDebugComponents();
void ResetDebugStatics();
