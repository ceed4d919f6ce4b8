#pragma once
// The cotton swab: rubbing shrinks the wet wax smears under its head, the cotton takes on the
// colour of the wax, and now and then a crumb of wax sticks to it.
#include <array>
#include <memory>
#include <vector>

#include "engine/render/Color32.h"
#include "src/tools/GameToolHandler.h"

namespace oto {
class Material;
class ParticleSystem;
class Prefab;
}  // namespace oto

class GameToolHandlerSwab : public GameToolHandler {
  public:
    oto::Handle<oto::GameObject> HeadCentTrans;  // the cotton head of the skin model
    oto::Handle<oto::ParticleSystem> HitParticle;
    std::shared_ptr<oto::Material> m_SwabMat;  // the head's own material copy
    oto::Color32 m_StartColor{255, 255, 255, 255};
    oto::Color32 m_SwablToColor{255, 255, 255, 255};
    static constexpr std::array<oto::Color32, 3> m_ColorArray = {
        oto::Color32{106, 139, 25, 255}, oto::Color32{126, 98, 46, 255}, oto::Color32{122, 57, 49, 255}};
    oto::Handle<oto::GameObject> m_ObsParent;
    std::vector<std::shared_ptr<oto::AudioClip>> m_OutClips;
    float m_SwabColorProgress = 0;
    std::shared_ptr<oto::Prefab> m_CreatePrefab;  // the crumb that sticks to the head
    int m_CurIndex = 0;                           // rubbing frames so far
    CanalPlacement m_Placement{
        .SurfaceOffset = 0.4f, .AnchorOnSurfaceOffset = true, .AxisPoint = {3.09f, 65.41f, 0}};

    // A smear is gone once any axis of its scale is below this.
    static constexpr float kGoneScale = 0.4f;

    void InitObstacles(const LevelGld& pLevelGld) override;
    void Show(int pStep) override;
    void ProcessDrag(int pStatus, const oto::PointerEventData& pData) override;
    void ProcessPress(bool pDown, const oto::PointerEventData& pData) override;
    void DestroyTool() override;

  protected:
    void OnShowArrived() override;
    void ShowToolTips() override;

  private:
    void UpdatePosition(const oto::Vector2& pDelta);
    void StickCrumb();
    int m_ParticleStop = -1;
};
