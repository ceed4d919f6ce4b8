#include "ContentParts.h"

namespace content {

void BuildObstacles(ContentOut& /*out*/) {}

}  // namespace content
