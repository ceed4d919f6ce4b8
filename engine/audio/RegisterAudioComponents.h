#pragma once
// Makes the audio components known to object templates by class name.
namespace oto {

void RegisterAudioComponents();

}  // namespace oto
