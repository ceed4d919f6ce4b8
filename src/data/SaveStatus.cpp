/*
 * Ties the key-value store, the kept record files and the failure tip to the frame loop and to the
 * moments when saving cannot wait. Two frame hooks do the routine work: one commits and retries at
 * the end of the frame, the other asks SaveHealth and shows the tip. SaveNow and FinishRun run the
 * same two savers directly, the store before the records, and return true only when both came
 * through.
 */
#include "src/data/SaveStatus.h"

#include "engine/core/Debug.h"
#include "engine/core/FrameHook.h"
#include "engine/core/World.h"
#include "engine/device/BackgroundSaver.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/device/SaveHealth.h"
#include "engine/device/SyncCounter.h"
#include "src/data/GameLocalization.h"
#include "src/data/RecordFile.h"
#include "src/ui/NuvTipMessage.h"

namespace {

using oto::Debug;

// Comparing this with the current episode number is what keeps the tip from coming up again in
// every frame of a long failure.
int g_ShownEpisode = 0;

std::string Problems() {
    std::string text;
    for (const oto::SaveHealth::Problem& problem : oto::SaveHealth::Problems()) {
        text += (text.empty() ? "" : "; ") + problem.what + ": " + problem.why;
    }
    return text;
}

void SaveAtFrameEnd() {
    oto::PlayerPrefs::Store().CommitAtFrameEnd();
    RecordFile::RetryPendingAtFrameEnd();
}

// Once per failure episode, while it lasts.
void ShowTipWhenFailing() {
    if (!oto::SaveHealth::Failing()) return;
    const int episode = oto::SaveHealth::Episodes();
    if (episode == g_ShownEpisode) return;
    g_ShownEpisode = episode;
    const std::string text = GameLocalization::Get(SaveStatus::kTipKey);
    Debug::LogWarning("Saving fails (" + Problems() + "); the player is told: " + text);
    NuvTipMessage::Show(text);
}

// The hook is allocated once and never deleted, so no destructor runs for it at exit, in whatever
// order the other statics are torn down.
oto::detail::FrameHook& SavingHook() {
    static auto* hook = new oto::detail::FrameHook(oto::FramePhase::AfterDestroy, SaveAtFrameEnd);
    return *hook;
}

// The tip goes up before the frame's scene loading, so that a load does not take it away.
oto::detail::FrameHook& TipHook() {
    static auto* hook = new oto::detail::FrameHook(oto::FramePhase::Tweens, ShowTipWhenFailing);
    return *hook;
}

}  // namespace

void SaveStatus::Attach(oto::World& pWorld) {
    SavingHook().Attach(pWorld);
    TipHook().Attach(pWorld);
}

void SaveStatus::Detach(oto::World& pWorld) {
    SavingHook().Detach(pWorld);
    TipHook().Detach(pWorld);
}

bool SaveStatus::SaveNow() {
    const bool prefs = oto::PlayerPrefs::Save();
    // The second saver runs before the results are joined; written as one && expression, a failing
    // store would keep the records from being tried.
    const bool records = RecordFile::RetryPending();
    oto::PlayerPrefs::Store().SyncInBackground();
    return prefs && records;
}

bool SaveStatus::FinishRun() {
    const oto::SyncCounter::SafeMoment exiting;
    oto::KeyValueStore& store = oto::PlayerPrefs::Store();
    // A store that cannot be opened but holds nothing new loses nothing.
    const bool prefs = store.Commit() || store.PendingCount() == 0;
    const bool records = RecordFile::RetryPending();
    oto::BackgroundSaver::Drain();
    if (prefs) store.SyncNow();
    if (prefs && records) {
        // The counts are read after the drain and the store's own sync, so that these last steps
        // can still show up in the logged totals.
        const oto::SyncCounter::Counts syncs = oto::SyncCounter::Get();
        Debug::Log("Saving: everything is saved; syncs this run: " + std::to_string(syncs.total) + " (" +
                   std::to_string(syncs.background) + " in the background, " + std::to_string(syncs.safeMoment) +
                   " at start and exit, " + std::to_string(syncs.inPlay) + " in play)");
        return true;
    }
    // With two unsaved values and one kept record the text becomes "2 values of <store path> (a,
    // b); <record path>".
    std::string lost;
    if (!prefs) {
        std::string keys;
        for (const std::string& key : store.PendingKeys()) keys += (keys.empty() ? "" : ", ") + key;
        lost = std::to_string(store.PendingCount()) + " values of " + store.Path() + " (" + keys + ")";
    }
    for (const std::string& path : RecordFile::PendingPaths()) lost += (lost.empty() ? "" : "; ") + path;
    Debug::LogError("Saving: not saved at exit: " + lost + " (" + Problems() + ")");
    return false;
}

void SaveStatus::ResetStatics() { g_ShownEpisode = 0; }
