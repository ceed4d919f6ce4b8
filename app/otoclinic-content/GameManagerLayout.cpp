#include "ContentParts.h"

namespace content {

void BuildGameManager(ContentOut& /*out*/) {}

}  // namespace content
