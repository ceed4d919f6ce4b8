#pragma once
// The game's side of saving: at the end of every frame the key-value store commits the frame's
// writes and kept record files are tried again; while saves are failing the player is told once
// per failure episode ("txt_save_failed"); pause, focus loss and the end of the run save at once.
#include <string>

namespace oto {
class World;
}

class SaveStatus {
  public:
    static constexpr const char* kTipKey = "txt_save_failed";

    // Hooks the end-of-frame saving and the tip into the world's frame.
    static void Attach(oto::World& pWorld);
    static void Detach(oto::World& pWorld);

    // Saves what waits now (pause, focus loss) and has the store synced in the background.
    static bool SaveNow();

    // Before the program ends: saves what waits, syncs it to the disk, and logs either that
    // everything is saved (with the run's sync counts) or exactly what could not be saved.
    // False when something could not be saved.
    static bool FinishRun();

    // The failure episode whose tip was shown last (tests).
    static void ResetStatics();
};
