#pragma once
// Makes the render components known to object templates by class name.
namespace oto {

void RegisterRenderComponents();

}  // namespace oto
