/*
 * Fills the shared ComponentRegistry with the render components, pairing a C++ type with the name
 * used to find it.
 */
#include "engine/render/RegisterRenderComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBlur.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace oto {

void RegisterRenderComponents() {
    auto& r = ComponentRegistry::Instance();
    // The string is the name that templates use, separate from the C++ type: renaming a class here
    // leaves templates working, while changing its string breaks those that use it.
    r.Register<Camera>("Camera");
    r.Register<Light>("Light");
    r.Register<MeshFilter>("MeshFilter");
    r.Register<MeshRenderer>("MeshRenderer");
    r.Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    r.Register<ParticleSystem>("ParticleSystem");
    r.Register<ParticleSystemRenderer>("ParticleSystemRenderer");
    r.Register<Animator>("Animator");
    r.Register<CameraBlur>("CameraBlur");
}

}  // namespace oto
