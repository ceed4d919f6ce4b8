// Being written: registers nothing yet.
#include "engine/simsdk/SimSdks.h"

namespace oto::simsdk {

void RegisterMediationSdk(SimJavaRuntime& /*runtime*/) {}

}  // namespace oto::simsdk
