#pragma once
// The 3D view of a tool combination in one of its skins, shown by the tool-unlock and gift
// screens: the stage "GameUnlockToolCamera" (far from the room, its camera drawing only its own
// layer) with the model "3D_UI/Prefabs/{combination}_{skin:D3}" in its first child. The stage
// camera draws into a square texture that the screen's raw image shows, so the model stands on
// the screen's own panel.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/math/Math3D.h"

namespace oto {
class GameObject;
class RawImage;
class RenderTexture;
}  // namespace oto

class GameUnlockToolStage {
  public:
    static constexpr const char* kStage = "GameUnlockToolCamera";
    // The stage's own layer: its camera and lights see it alone, no other camera sees it.
    static constexpr int kStageLayer = 10;
    static constexpr int kTextureSize = 640;
    inline static const oto::Vector3 kModelPosition{0, 2, 0};
    inline static const oto::Vector3 kPairEuler{-90, 0, 0};

    // "3D_UI/Prefabs/{pComb}_{pSkin:D3}".
    [[nodiscard]] static std::string ModelPath(std::string_view pComb, int pSkin);
    // The combination the view shows: pComb, or the table's first for a name that is empty or
    // not in the table.
    [[nodiscard]] static std::string ShownComb(std::string_view pComb);
    // pSingleEuler for a combination of one tool, the pair's standing pose for two.
    [[nodiscard]] static oto::Vector3 ModelEuler(std::string_view pComb, const oto::Vector3& pSingleEuler);

    // Builds the stage with the model of the combination's skin and shows it on pImage. False
    // (logged, nothing left behind) without the stage or the model: the screen shows the icon.
    bool Create(std::string_view pComb, int pSkin, const oto::Vector3& pSingleEuler, oto::RawImage* pImage);
    void Destroy();
    [[nodiscard]] bool exists() const { return static_cast<bool>(m_Stage); }
    [[nodiscard]] oto::GameObject* model() const { return m_Model.get(); }

  private:
    oto::Handle<oto::GameObject> m_Stage;
    oto::Handle<oto::GameObject> m_Model;
    oto::Handle<oto::RawImage> m_Image;
    std::shared_ptr<oto::RenderTexture> m_Texture;
};
