// Being written: registers nothing yet.
#include "engine/simsdk/SimSdks.h"

namespace oto::simsdk {

void RegisterAnalyticsSdk(SimJavaRuntime& /*runtime*/) {}

}  // namespace oto::simsdk
