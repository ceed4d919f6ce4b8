// The sound files' headers (RIFF WAVE and Ogg Vorbis), read to know a clip's length headless.
// Whatever is read must be a sound that can play: a positive rate, one channel or more, a length
// that is not negative; what is refused says why.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/audio/AudioFileInfo.h"

namespace {

void Check(bool pCondition) {
    if (!pCondition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize) {
    std::string error;
    const auto info = oto::ReadAudioFileInfo(std::span<const std::uint8_t>(pData, pSize), error);
    if (!info) {
        Check(!error.empty());
        return 0;
    }
    Check(info->frequency > 0 && info->channels > 0 && info->frames >= 0);
    Check(info->length() >= 0);
    return 0;
}
