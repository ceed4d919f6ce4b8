#pragma once
// One obstacle on the patient model (a wax lump, a wet smear, a hair tuft, a flake, a pimple
// group, a bug, a stain...). Tools create and place obstacles, measure the player's work on them
// and call ProcessFinished when one is done; the obstacle then plays its removal and reads
// Completed, which is what a tool's IsFinished counts. Three pieces of obstacle-side logic live
// here because several tools share them: the erasable paint mask, the pimple group with its
// blend shapes, and the crawling bug.
//
// References to transforms are kept as handles to their game objects (a transform lives and
// dies with its object); templates set them by name like any reference: "RootTrans": {"ref": "Root"}.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/FieldReader.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math3D.h"
#include "engine/render/Color32.h"
#include "src/obstacles/ObstacleType.h"
#include "src/tools/ToolType.h"

namespace oto {
class Animator;
class GameObject;
class Material;
class ParticleSystem;
class Renderer;
class SkinnedMeshRenderer;
class Texture2D;
class Transform;
}  // namespace oto

// One pimple of a pimple group.
struct PimpleRef {
    oto::Handle<oto::SkinnedMeshRenderer> Smr;
    oto::Handle<oto::ParticleSystem> Particle;  // its pus
    oto::Handle<oto::GameObject> RootTrans;     // the pimple's own object
    float StartPercent = 0;
    float EndPercent = 100;

    // Blend shape 1 of Smr to (StartPercent + (EndPercent - StartPercent) * p) * 100.
    void SetBlend(float p) const;

    void Fields(oto::FieldReader& r);
};

class GameObstacleHandler : public oto::Component {
  public:
    // Loads "Obstacle_{type name}_001", builds it under pParent, Init(pTool, pType); null (logged)
    // when the resource or its handler is missing.
    static GameObstacleHandler* Create(ToolType pTool, ObstacleType pType, oto::Transform* pParent);
    // The same with number pIndex; Init only when pInit.
    static GameObstacleHandler* Create(ToolType pTool, ObstacleType pType, oto::Transform* pParent,
                                       int pIndex, bool pInit);
    // "Obstacle_{type name}_{index:D3}".
    [[nodiscard]] static std::string ResourcePath(ObstacleType pType, int pIndex);

    ToolType TargetTool = ToolType::Null;
    ObstacleType SelfType = ObstacleType::Solid;
    ProcessStaus SelfStatus = ProcessStaus::Start;
    oto::Handle<oto::GameObject> FinishedChild;  // pieces shown once finished (hair clippings)
    oto::Handle<oto::GameObject> RootTrans;      // the visible part tools move, scale or hide
    oto::Handle<oto::ParticleSystem> MoveEffectParticle;
    oto::Handle<oto::GameObject> TargetTip;  // the hint marker following a bug
    bool EnableAudio = false;                // a crawling bug plays its sound
    std::vector<oto::Handle<oto::Renderer>> ChildRenders;
    float ColorAlpha = 1;
    oto::Handle<oto::GameObject> SkinPovitTrans;  // grip of a flake or thorn, crawl pivot of a bug
    oto::Handle<oto::SkinnedMeshRenderer> Skmr;
    oto::Handle<oto::Animator> SelfAnimator;
    float AnimProgress = 0;
    std::shared_ptr<oto::Material> ChangeToMat;
    std::shared_ptr<oto::Material> ChangeToMat2;
    std::shared_ptr<oto::Texture2D> BrushTex;  // only its alpha is used
    std::shared_ptr<oto::Texture2D> PaintTexture;
    std::vector<oto::Color32> ColorArray;  // working copy of PaintTexture's pixels
    std::vector<std::uint8_t> BrushArray;  // brush alpha per pixel, row by row
    static constexpr int m_ErasePercent = 120;
    int PixelCount = 0;
    static constexpr float m_NeedClearPercent = 0.02f;
    static constexpr bool UseColor32 = true;
    bool IsFadeAlpha = false;
    BugMoveStatus m_BugStatus = BugMoveStatus::Idle;
    float m_BugTime = 0;
    float m_MoveSpeed = 1;
    std::vector<PimpleRef> AllPimRefs;

    // Sets the tool and kind, Start, and the per-kind set-up (wax model, materials, groups, masks).
    virtual void Init(ToolType pTool, ObstacleType pType);
    // Ends the obstacle and plays its removal; does nothing once Completed.
    virtual void ProcessFinished();
    // Erases at texture coordinate pUv; pPainted is set when the stroke met dirty pixels.
    // True when the layer counts as clean.
    bool PaintColor(const oto::Vector2& pUv, bool& pPainted);
    // One frame of bug crawling (nothing without SkinPovitTrans).
    void ProcessUpdate();
    void ChangePimBlend(float p);
    // ColorAlpha += frame time * pRate, written as the alpha of every ChildRenders material.
    void ChangeColor(float pRate);
    // ChildRenders = the active renderers under the obstacle, each showing ChangeToMat.
    void ChangeMat();
    // The shared material of every renderer under the obstacle, inactive ones included.
    void SetMat(const std::shared_ptr<oto::Material>& pMaterial);
    // ChildRenders = the active renderers under the obstacle, each with its own material copy.
    void CloneRenderMats();
    void ChangleSkmrBlend(int pIndex, float pValue);
    // Idle, with a timer from [0.1, 1].
    void ResetBugStatus();
    // Prepares the paint mask on material pIndex of the first renderer (once per obstacle).
    void InitPaintTexture(int pIndex);
    void InitPimpleGroups();

    // Pixels of the layer still above the dirty line, kept up to date by every stroke.
    [[nodiscard]] int DirtyPixelCount() const { return m_DirtyCount; }
    [[nodiscard]] bool IsCompleted() const { return SelfStatus == ProcessStaus::Completed; }
    // The transforms behind the object references, or null.
    [[nodiscard]] oto::Transform* RootTransform() const;
    [[nodiscard]] oto::Transform* FinishedTransform() const;
    [[nodiscard]] oto::Transform* PivotTransform() const;

    void Fields(oto::FieldReader& r) override;

  private:
    void InitSolid();
    void InitHair();
    void ApplyLightMats(oto::GameObject* pModel) const;
    void PlayRemoval();
    void FinishPimples();
    void FlyAwayBody(oto::Vector3 pImpulse);
    [[nodiscard]] bool LayerClean() const;

    int m_DirtyCount = 0;
    int m_BrushWidth = 0;
    int m_BrushHeight = 0;
};
