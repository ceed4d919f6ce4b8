/*
 * Running this again only replaces the same two entries, since the registry overwrites by name and
 * by type.
 */
#include "engine/audio/RegisterAudioComponents.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"

namespace oto {

void RegisterAudioComponents() {
    auto& r = ComponentRegistry::Instance();
    r.Register<AudioSource>("AudioSource");
    r.Register<AudioListener>("AudioListener");
}

}  // namespace oto
