# The sound files' headers; no audio device.
oto_add_fuzzer(audio_info_fuzz "${OTO_FUZZ_ROOT}/engine/audio/AudioFileInfo.cpp")
