// Being written: registers nothing yet.
#include "engine/simsdk/SimSdks.h"

namespace oto::simsdk {

void RegisterPermissionPlugin(SimJavaRuntime& /*runtime*/) {}

}  // namespace oto::simsdk
