// Being written: registers nothing yet.
#include "engine/simsdk/SimSdks.h"

namespace oto::simsdk {

void RegisterNativeAdSdk(SimJavaRuntime& /*runtime*/) {}

}  // namespace oto::simsdk
