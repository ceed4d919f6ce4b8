#pragma once
// What the HUD's items share: making one from its template under a parent, and showing a sprite
// by name at its native size.
#include <string>
#include <string_view>

#include "engine/assets/Prefab.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace hud {

// A copy of the template at pPath under pParent and its component T; null (logged with
// pWhat) when the template is missing or carries no T.
template <class T>
T* CreateFromTemplate(std::string_view pPath, oto::Transform* pParent, std::string_view pWhat) {
    auto prefab = oto::Prefab::Load(pPath);
    oto::GameObject* go = prefab ? oto::Instantiate(prefab, pParent) : nullptr;
    T* item = go != nullptr ? go->GetComponent<T>() : nullptr;
    if (item == nullptr) oto::Debug::LogError(std::string(pWhat) + "模板缺失: " + std::string(pPath));
    return item;
}

// Shows the sprite named pName on the image at its native size; false when there is no such
// sprite (the image is left as it was).
inline bool ShowSprite(oto::Image* pImage, const std::string& pName) {
    if (pImage == nullptr) return false;
    auto sprite = oto::Sprite::Load(pName);
    if (!sprite) return false;
    pImage->SetSprite(sprite);
    pImage->SetNativeSize();
    return true;
}

}  // namespace hud
