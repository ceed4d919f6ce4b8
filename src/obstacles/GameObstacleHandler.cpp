/*
 * Builds one ear-cleaning obstacle from its template, gives it a random look, tracks the work done
 * on it and plays its removal. Create loads the template and normally runs Init, which prepares
 * the fields that the later steps of that obstacle type rely on. While the obstacle is worked on,
 * callers drive it through PaintColor, ProcessUpdate, ChangeColor or ChangePimBlend, and
 * ProcessFinished then starts the removal once. Init and PlayRemoval both branch on SelfType and
 * share RootTrans, ChangeToMat and ColorAlpha, so a change to one type's setup has to be checked
 * against its removal.
 */
#include "src/obstacles/GameObstacleHandler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <utility>

#include "engine/assets/Prefab.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "src/data/GameConfig.h"
#include "src/data/GameData.h"
#include "src/gameplay/GameManager.h"
#include "src/obstacles/PaintMask.h"
#include "src/ui/NuvSoundManager.h"
#include "src/ui/NuvTag.h"

using oto::Vector3;

namespace {

constexpr int kModelLayerMask = 16;
constexpr const char* kPaintModelName = "PaintModel_New";
constexpr const char* kBugSound = "_Sounds/chongzi";
// Removed pieces are parked here, 100 units below their parent, rather than destroyed, so the
// handler and the handles to its parts stay valid after the removal.
const Vector3 kAwayLocal{0, -100, 0};

// Pads the number to at least three digits: 7 gives "007" and 123 stays "123". Longer numbers are
// not cut, and 16 characters hold any 32-bit int with its sign and terminator.
std::string Numbered(std::string_view prefix, int number) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", number);
    return std::string(prefix) + digits;
}

// Turns "solid_new_007(Clone)" into "solid_new_007"; a name without the suffix comes back
// unchanged.
std::string WithoutClone(std::string name) {
    constexpr std::string_view kClone = "(Clone)";
    if (const auto at = name.find(kClone); at != std::string::npos) name.erase(at, kClone.size());
    return name;
}

oto::Transform* TransformOf(const oto::Handle<oto::GameObject>& object) {
    oto::GameObject* go = object.get();
    return go != nullptr ? go->transform() : nullptr;
}

// Where a pulled skin flake flies, by the first name fragment the obstacle's name contains.
Vector3 SkinEndPosition(const std::string& name) {
    // The names are matched as fragments because an instance's name may carry a suffix:
    // "Obstacle_Skin_003(Clone)" still finds the third entry. The ends are world positions, since
    // PlayRemoval hands them to DOMove.
    static const std::pair<std::string_view, Vector3> kEnds[] = {
        {"Obstacle_Skin_001", {3.22f, 66.2f, -64.83f}},  {"Obstacle_Skin_002", {2.3f, 64.63f, -63.19f}},
        {"Obstacle_Skin_003", {1.47f, 67.26f, -67.62f}}, {"Obstacle_Skin_004", {-1.9f, 64.34f, -67.14f}},
        {"Obstacle_Skin_005", {0.05f, 64.5f, -68.26f}},  {"Obstacle_Skin_006", {1.84f, 65.08f, -67.98f}},
    };
    for (const auto& [fragment, end] : kEnds) {
        if (name.find(fragment) != std::string::npos) return end;
    }
    // Skin obstacles with any other number share this end, so a new skin template works without an
    // entry of its own.
    return {3.22f, 66.04f, -64.83f};
}

}  // namespace

// Runs shape 1 between the pimple's own two limits, with p from 0 to 1. With StartPercent 0.6 and
// EndPercent 1.0, a p of 0.5 gives 0.8 and so a weight of 80; one call can therefore drive pimples
// of different sizes in step.
void PimpleRef::SetBlend(float p) const {
    if (auto* smr = Smr.get())
        smr->SetBlendShapeWeight(1, (StartPercent + (EndPercent - StartPercent) * p) * 100.0f);
}

void PimpleRef::Fields(oto::FieldReader& r) {
    r("Smr", Smr)("Particle", Particle)("RootTrans", RootTrans)("StartPercent", StartPercent)("EndPercent",
                                                                                              EndPercent);
}

// Template names follow the pattern "Obstacle_Skin_001", so the type names and the resource names
// have to be changed together.
std::string GameObstacleHandler::ResourcePath(ObstacleType pType, int pIndex) {
    return Numbered("Obstacle_" + std::string(ObstacleTypeName(pType)) + "_", pIndex);
}

// The short form takes variant 1 and initialises it at once.
GameObstacleHandler* GameObstacleHandler::Create(ToolType pTool, ObstacleType pType,
                                                 oto::Transform* pParent) {
    return Create(pTool, pType, pParent, 1, true);
}

GameObstacleHandler* GameObstacleHandler::Create(ToolType pTool, ObstacleType pType, oto::Transform* pParent,
                                                 int pIndex, bool pInit) {
    const std::string path = ResourcePath(pType, pIndex);
    auto prefab = oto::Prefab::Load(path);
    if (!prefab) {
        oto::Debug::LogError("obstacle resource missing: " + path);
        return nullptr;
    }
    oto::GameObject* go = oto::Instantiate(prefab, pParent);
    if (go == nullptr) return nullptr;
    auto* handler = go->GetComponent<GameObstacleHandler>();
    // The handler may sit below the template's root, even on an inactive child, so the search
    // widens before the template is given up as unusable.
    if (handler == nullptr) handler = go->GetComponentInChildren<GameObstacleHandler>(true);
    if (handler == nullptr) {
        oto::Debug::LogError("obstacle resource without GameObstacleHandler: " + path);
        return nullptr;
    }
    // With pInit false the handler is returned as the template describes it; the caller then has
    // to run Init before working on it, because the type, the status and the random look are set
    // there.
    if (pInit) handler->Init(pTool, pType);
    return handler;
}

oto::Transform* GameObstacleHandler::RootTransform() const {
    return TransformOf(RootTrans);
}
oto::Transform* GameObstacleHandler::FinishedTransform() const {
    return TransformOf(FinishedChild);
}
oto::Transform* GameObstacleHandler::PivotTransform() const {
    return TransformOf(SkinPovitTrans);
}

// Leaves the model alone for tools that work on the ear and for models that carry a NuvTag. A null
// model is accepted, which lets InitSolid call this even when its wax model failed to load.
void GameObstacleHandler::ApplyLightMats(oto::GameObject* pModel) const {
    if (pModel == nullptr || GameManager::IsOnEar(TargetTool)) return;
    if (pModel->GetComponent<NuvTag>() != nullptr) return;
    if (auto* gm = GameManager::Instance()) gm->SetMatsByLight(pModel, true);
}

void GameObstacleHandler::Init(ToolType pTool, ObstacleType pType) {
    TargetTool = pTool;
    SelfType = pType;
    // Back to Start, which also lets ProcessFinished run again for a handler that was already
    // completed.
    SelfStatus = ProcessStaus::Start;
    if (auto* finished = FinishedChild.get()) finished->SetActive(false);
    SelfAnimator = GetComponentInChildren<oto::Animator>();

    if (pType == ObstacleType::SwabObs) {
        const std::string path = Numbered("_ForLight/wet_earwax_", GameData::Instance().CurWetObsType);
        if (auto wet = oto::Material::Load(path)) {
            // The list holds a single material, so each renderer ends up with one slot. This comes
            // before ApplyLightMats so that the light pass sees the wet material and not the
            // template's.
            for (auto* r : GetComponentsInChildren<oto::Renderer>(true)) r->SetSharedMaterials({wet});
        } else {
            oto::Debug::LogWarning("wet earwax material missing: " + path);
        }
    }
    ApplyLightMats(gameObject());

    switch (pType) {
        case ObstacleType::Solid:
            InitSolid();
            break;
        case ObstacleType::Hair:
            InitHair();
            break;
        case ObstacleType::Skin:
            Skmr = GetComponentInChildren<oto::SkinnedMeshRenderer>();
            // The skin's pivot is the object that holds its collider; without a collider the pivot
            // named by the template stays in place.
            if (auto* collider = GetComponentInChildren<oto::Collider>())
                SkinPovitTrans = collider->gameObject();
            break;
        case ObstacleType::Pimple:
            InitPimpleGroups();
            break;
        case ObstacleType::BubbleCreate:
            // The whole obstacle becomes its own root, so the default branch of PlayRemoval moves
            // all of it away and not just a visible part.
            RootTrans = gameObject();
            break;
        case ObstacleType::EraseDirty:
        case ObstacleType::EraseScar:
            // These layers are painted on the renderer's second material, whereas EraseHurt below
            // uses the first.
            InitPaintTexture(1);
            break;
        case ObstacleType::EraseHurt:
            // Has to be set before InitPaintTexture, which weakens the brush while it loads it.
            IsFadeAlpha = true;
            InitPaintTexture(0);
            break;
        case ObstacleType::EraseSwelling:
            IsFadeAlpha = true;
            // The renderer's own copy: fading the shared asset would leave every later swelling
            // made from it faded before it is ever touched.
            if (auto* r = GetComponentInChildren<oto::Renderer>()) ChangeToMat = r->material();
            break;
        default:
            break;
    }
}

void GameObstacleHandler::InitSolid() {
    oto::Transform* root = RootTransform();
    if (root == nullptr) {
        oto::Debug::LogError(name() + ": wax lump without RootTrans");
        return;
    }
    const int n = oto::Random::Range(1, 26);
    const std::string path = Numbered("solid_new_", n);
    oto::GameObject* model = nullptr;
    if (auto prefab = oto::Prefab::Load(path)) {
        model = oto::Instantiate(prefab, root);
    } else {
        oto::Debug::LogError("wax model missing: " + path);
    }
    if (model != nullptr) {
        // GameHandlerSpoon gets the plain resource name, without the suffix an instance may have.
        if (auto* gm = GameManager::Instance()) gm->GameHandlerSpoon.push_back(WithoutClone(model->name()));
        // Lumps 11 to 14 are the big ones: they may only shrink.
        const float scale =
            (n >= 11 && n <= 14) ? oto::Random::Range(0.85f, 1.0f) : oto::Random::Range(1.0f, 1.25f);
        model->transform()->SetLocalScale({scale, scale, scale});
    }
    // Lumps 18 to 20 are long: they lie along the canal, never across it.
    float angle = 0;
    if (n >= 18 && n <= 20) {
        // Both ranges lie within 40 degrees of the canal's line, one facing each way: 0 plus or
        // minus 40, or 180 plus or minus 40.
        angle = oto::Random::value() > 0.5f ? oto::Random::Range(-40.0f, 40.0f)
                                            : oto::Random::Range(140.0f, 220.0f);
    } else {
        angle = oto::Random::Range(-180.0f, 180.0f);
    }
    Vector3 euler = root->localEulerAngles();
    euler.y = angle;
    root->SetLocalEulerAngles(euler);
    MoveEffectParticle = root->gameObject()->GetComponentInChildren<oto::ParticleSystem>();
    // One of the template's own variants (positions 1 and up) shows; the wax model just added is
    // not one of them and stays shown.
    const int f = oto::Random::Range(1, 3);
    for (int i = 1; i < root->childCount(); ++i) {
        oto::GameObject* child = root->GetChild(i)->gameObject();
        if (child == model) continue;
        child->SetActive(i == f);
    }
    // Init already ran the light pass over the obstacle, but the wax model did not exist then, so
    // it needs a pass of its own.
    ApplyLightMats(model);
}

void GameObstacleHandler::InitHair() {
    if (oto::Transform* finished = FinishedTransform()) {
        // The cut pieces are scattered now, while FinishedChild is still hidden; PlayRemoval only
        // has to show them and push them off.
        for (oto::Transform* piece : finished->children()) {
            piece->SetLocalPosition({oto::Random::Range(-0.3f, 0.3f), oto::Random::Range(-0.1f, 0.1f),
                                     oto::Random::Range(-0.3f, 0.3f)});
            const float s = oto::Random::Range(0.2f, 0.5f);
            piece->SetLocalScale({s, s, s});
            piece->SetLocalEulerAngles({oto::Random::Range(-180.0f, 180.0f),
                                        oto::Random::Range(-180.0f, 180.0f),
                                        oto::Random::Range(-180.0f, 180.0f)});
        }
    }
    // Replaces the animator Init found, which may belong to another part of the obstacle, with the
    // one under RootTrans.
    if (auto* root = RootTrans.get()) SelfAnimator = root->GetComponentInChildren<oto::Animator>();
}

void GameObstacleHandler::InitPimpleGroups() {
    AllPimRefs.clear();
    oto::Transform* root = RootTransform();
    if (root == nullptr) {
        oto::Debug::LogError(name() + ": pimple group without RootTrans");
        return;
    }
    const float v = oto::Random::value();
    const int wanted = v > 0.85f ? 3 : (v > 0.5f ? 2 : 1);
    // A draw of 0.9 wants three pimples, 0.6 wants two and 0.3 wants one, but never more than the
    // template has children. The first children are used and the rest are hidden.
    const int count = std::min(wanted, root->childCount());
    for (int i = 0; i < root->childCount(); ++i) {
        oto::GameObject* child = root->GetChild(i)->gameObject();
        child->SetActive(i < count);
        if (i >= count) continue;
        PimpleRef ref;
        ref.Smr = child->GetComponentInChildren<oto::SkinnedMeshRenderer>(true);
        ref.Particle = child->GetComponentInChildren<oto::ParticleSystem>(true);
        ref.RootTrans = child;
        AllPimRefs.push_back(ref);
    }
    float turn = 0;
    for (int k = 0; k < static_cast<int>(AllPimRefs.size()); ++k) {
        PimpleRef& ref = AllPimRefs[static_cast<size_t>(k)];
        oto::Transform* t = ref.RootTrans->transform();
        t->SetLocalScale(oto::math::kOne);
        if (k == 0) {
            ref.StartPercent = oto::Random::Range(0.58f, 0.62f);
            ref.EndPercent = oto::Random::Range(0.98f, 1.0f);
        } else {
            // The satellites go round the first pimple, each turned further on.
            turn += k == 1 ? oto::Random::Range(0.0f, 360.0f) : oto::Random::Range(50.0f, 270.0f);
            t->SetLocalEulerAngles(oto::math::kUp * turn);
            // The rotation must be set first, because right() follows it and gives the direction
            // in which the satellite is pushed out.
            t->SetLocalPosition(t->right() * oto::Random::Range(0.9f, 1.2f));
            ref.StartPercent = oto::Random::Range(0.08f, 0.2f);
            ref.EndPercent = oto::Random::Range(0.56f, 0.62f);
        }
        // Shows the pimple at its StartPercent, before any work has been done on it.
        ref.SetBlend(0);
    }
}

void GameObstacleHandler::InitPaintTexture(int pIndex) {
    // A second Init keeps the existing texture, together with whatever has already been erased
    // from it.
    if (PaintTexture) return;
    // Inactive ones too: the canal's layers are made while the in-ear parent is still hidden.
    auto* renderer = GetComponentInChildren<oto::Renderer>(true);
    if (renderer == nullptr) {
        oto::Debug::LogError(name() + ": paint layer without a renderer");
        return;
    }
    // The name marks a renderer whose materials and textures are already private copies. Another
    // pass over the same renderer then reuses them; copying again would cut the link to a texture
    // that is already being painted.
    if (renderer->name().find(kPaintModelName) == std::string::npos) {
        renderer->gameObject()->SetName(kPaintModelName);
        std::vector<std::shared_ptr<oto::Material>> copies;
        const auto& shared = renderer->sharedMaterials();
        for (size_t i = 0; i < shared.size(); ++i) {
            if (!shared[i]) {
                // Empty slots are kept so that the copies stay at the same positions and pIndex
                // still picks the intended material.
                copies.push_back(nullptr);
                continue;
            }
            auto copy = std::make_shared<oto::Material>(*shared[i]);
            copy->name = "Temp_" + std::to_string(i);
            if (auto* old = dynamic_cast<oto::Texture2D*>(shared[i]->mainTexture.get())) {
                // Erasing writes into this texture, so the layer needs one of its own; otherwise
                // the strokes would end up in the shared asset and show on the next obstacle made
                // from it.
                auto fresh = std::make_shared<oto::Texture2D>(old->width(), old->height());
                fresh->name = old->name;
                fresh->filterMode = old->filterMode;
                fresh->wrapMode = old->wrapMode;
                oto::Graphics::CopyTexture(*old, *fresh);
                copy->mainTexture = fresh;
            }
            copies.push_back(std::move(copy));
        }
        renderer->SetSharedMaterials(std::move(copies));
    }
    const auto& mats = renderer->sharedMaterials();
    if (pIndex >= 0 && pIndex < static_cast<int>(mats.size()))
        ChangeToMat = mats[static_cast<size_t>(pIndex)];
    // Stays null when the material's main texture is not a Texture2D. The counts below then become
    // zero and LayerClean reports the layer as done, so a broken layer cannot block the player.
    if (ChangeToMat) PaintTexture = std::dynamic_pointer_cast<oto::Texture2D>(ChangeToMat->mainTexture);

    if (PaintTexture) {
        ColorArray = PaintTexture->GetPixels32();
        m_DirtyCount = PaintMask::CountDirty(ColorArray);
        // PixelCount is the threshold of dirty pixels that may remain, not the size of the
        // texture. At 2 %, 1030 dirty pixels give 20.6, rounded down to 20, and the layer is clean
        // once 19 or fewer are left.
        PixelCount = static_cast<int>(std::floor(m_NeedClearPercent * static_cast<float>(m_DirtyCount)));
    } else {
        oto::Debug::LogError(name() + ": paint layer has no texture on material " + std::to_string(pIndex));
        ColorArray.clear();
        m_DirtyCount = 0;
        PixelCount = 0;
    }
    if (PaintTexture && PixelCount == 0) {
        // Fewer than 50 dirty pixels: the 2 % rule could never be met, so the layer counts as
        // clean once no dirty pixel is left (at once when there is none).
        oto::Debug::LogWarning(name() + ": paint layer has only " + std::to_string(m_DirtyCount) +
                               " dirty pixels; it counts as clean when none is left");
    }

    BrushArray.clear();
    m_BrushWidth = m_BrushHeight = 0;
    if (BrushTex) {
        m_BrushWidth = BrushTex->width();
        m_BrushHeight = BrushTex->height();
        const auto brush = BrushTex->pixels();
        BrushArray.reserve(brush.size());
        for (const auto& p : brush) BrushArray.push_back(p.a);
    }
    oto::Debug::LogError("TTTTBA " + std::to_string(m_BrushWidth) + "  " + std::to_string(m_BrushHeight) +
                         "  " + std::to_string(BrushArray.size()));
    if (IsFadeAlpha) {
        for (auto& b : BrushArray) {
            // Scales the brush to at most 32: an alpha of 255 becomes 32 and 128 becomes 16, while
            // values from 1 to 3 round to 0 and drop out of the brush.
            if (b != 0) b = static_cast<std::uint8_t>(std::lround(b * 32.0 / 255.0));
        }
    }
}

// The first test is the normal rule. The second covers a PixelCount of 0, where no count could be
// smaller and only a fully erased layer passes.
bool GameObstacleHandler::LayerClean() const {
    return m_DirtyCount < PixelCount || m_DirtyCount == 0;
}

// Erases one brush stroke at pUv and returns whether the layer is now clean. pPainted is only ever
// set to true, so a caller can pass the same flag through several layers and learn whether any of
// them was touched.
bool GameObstacleHandler::PaintColor(const oto::Vector2& pUv, bool& pPainted) {
    if (!PaintTexture || ColorArray.empty()) return LayerClean();
    const PaintMask::Stroke stroke =
        PaintMask::Erase(ColorArray, PaintTexture->width(), PaintTexture->height(), BrushArray, m_BrushWidth,
                         m_BrushHeight, pUv.x, pUv.y);
    if (stroke.painted) pPainted = true;
    // The stroke reports how many pixels it newly cleaned, so the count stays right without
    // scanning the whole array again. ColorArray is the working copy, and the block uploaded next
    // makes the texture match it.
    m_DirtyCount -= stroke.cleaned;
    PaintMask::UploadBlock(ColorArray, *PaintTexture, stroke);
    return LayerClean();
}

// Each bug draws its own short wait, between 0.1 and 1 second, before ProcessUpdate may set it
// moving.
void GameObstacleHandler::ResetBugStatus() {
    m_BugStatus = BugMoveStatus::Idle;
    m_BugTime = oto::Random::Range(0.1f, 1.0f);
}

// Needs one call per frame, since it counts m_BugTime down by the frame time. The bug alternates
// between resting and circling the pivot, and in both states it is set back onto the model's
// surface at the end.
void GameObstacleHandler::ProcessUpdate() {
    oto::Transform* pivot = PivotTransform();
    if (pivot == nullptr) return;
    m_BugTime -= oto::Time::deltaTime();
    auto* sound = NuvFramework::NuvSoundManager::Instance();
    oto::Transform* root = RootTransform();

    if (m_BugStatus == BugMoveStatus::Idle) {
        if (m_BugTime <= 0) {
            const float v = oto::Random::value();
            // Above 0.7 the bug goes left, from 0.4 to 0.7 it goes right, and otherwise it rests
            // for another one to three seconds.
            if (v > 0.4f) {
                const bool left = v > 0.7f;
                m_BugStatus = left ? BugMoveStatus::MoveLeft : BugMoveStatus::MoveRight;
                const float speed = oto::Random::Range(30.0f, 90.0f);
                // The sign carries the direction, so the turning code below needs no case for left
                // or right. At 60 degrees per second, a move of three seconds takes the bug half
                // way round.
                m_MoveSpeed = left ? speed : -speed;
                m_BugTime = oto::Random::Range(2.0f, 5.0f);
                if (root != nullptr && root->childCount() > 0) {
                    root->GetChild(0)->SetLocalEulerAngles({0, left ? -90.0f : 90.0f, 0});
                }
                if (auto* anim = SelfAnimator.get()) anim->Play("play");
                if (EnableAudio && sound != nullptr) {
                    sound->PlayOnTarget(gameObject(), kBugSound, SoundLayer::Main, true, 1.0f);
                }
            } else {
                m_BugTime = oto::Random::Range(1.0f, 3.0f);
                if (sound != nullptr) sound->StopOnTarget(gameObject());
            }
        }
    } else {
        pivot->SetLocalEulerAngles(pivot->localEulerAngles() +
                                   Vector3{0, 0, m_MoveSpeed * oto::Time::deltaTime()});
        if (m_BugTime <= 0) {
            if (auto* anim = SelfAnimator.get()) anim->Play("idle");
            m_BugStatus = BugMoveStatus::Idle;
            m_BugTime = oto::Random::Range(1.0f, 3.0f);
            if (sound != nullptr) sound->StopOnTarget(gameObject());
        }
    }

    // Drop the bug onto the model under the pivot; off the model it stays where it was.
    oto::RaycastHit hit;
    // Cast while resting too, so the bug stays on the surface when the model or the pivot moves.
    if (root != nullptr &&
        oto::Physics::Raycast(pivot->position(), -pivot->up(), hit, 100.0f, kModelLayerMask)) {
        const Vector3 d = oto::math::SafeNormalize(pivot->position() - hit.point);
        // The bug's up points from the surface to the pivot, and it sits 0.1 units above the hit
        // point so that it does not sink into the model. With the pivot 10 units straight above
        // the hit, up is (0, 1, 0) and the height is 0.1.
        root->SetUp(d);
        root->SetPosition(hit.point + d * 0.1f);
    }
}

void GameObstacleHandler::ChangePimBlend(float p) {
    for (const auto& ref : AllPimRefs) ref.SetBlend(p);
}

// Shifts the shared alpha by pRate per second and writes it to the renderers in ChildRenders: a
// rate of -0.5 over a 0.02-second frame lowers it by 0.01. Nothing clamps the value here, so the
// caller decides when to stop.
void GameObstacleHandler::ChangeColor(float pRate) {
    ColorAlpha += oto::Time::deltaTime() * pRate;
    for (const auto& handle : ChildRenders) {
        auto* r = handle.get();
        if (r == nullptr) continue;
        if (auto m = r->material()) m->color.a = ColorAlpha;
    }
}

// Gathers the renderers that ChangeColor will fade. ColorAlpha keeps its current value, unlike in
// CloneRenderMats, which starts again from 1.
void GameObstacleHandler::ChangeMat() {
    ChildRenders.clear();
    for (auto* r : GetComponentsInChildren<oto::Renderer>()) {
        ChildRenders.emplace_back(r);
        // Shared here; ChangeColor then works on each renderer's own copy, never on the asset.
        if (ChangeToMat) r->SetSharedMaterial(ChangeToMat);
    }
}

// Reaches inactive renderers as well and leaves ChildRenders as it was, so it does not change what
// ChangeColor fades.
void GameObstacleHandler::SetMat(const std::shared_ptr<oto::Material>& pMaterial) {
    for (auto* r : GetComponentsInChildren<oto::Renderer>(true)) r->SetSharedMaterial(pMaterial);
}

void GameObstacleHandler::CloneRenderMats() {
    ChildRenders.clear();
    for (auto* r : GetComponentsInChildren<oto::Renderer>()) {
        // Called for its effect alone: asking for material() gives the renderer its own copy, so
        // later fades stay off the shared asset.
        ChildRenders.emplace_back(r);
        (void)r->material();
    }
    ColorAlpha = 1;
}

void GameObstacleHandler::ChangleSkmrBlend(int pIndex, float pValue) {
    if (auto* smr = Skmr.get()) smr->SetBlendShapeWeight(pIndex, pValue);
}

void GameObstacleHandler::ProcessFinished() {
    if (SelfStatus == ProcessStaus::Completed) return;
    // Set before the removal starts, so a repeated call returns above and cannot start the tweens
    // or impulses twice.
    SelfStatus = ProcessStaus::Completed;
    PlayRemoval();
}

void GameObstacleHandler::FlyAwayBody(Vector3 pImpulse) {
    auto* body = GetComponent<oto::Rigidbody>();
    if (body == nullptr) body = GetComponentInChildren<oto::Rigidbody>();
    if (body == nullptr) {
        // Without a body there is nothing to throw, so the obstacle is parked at once.
        transform()->SetLocalPosition(kAwayLocal);
        return;
    }
    body->isKinematic = false;
    body->AddForce(pImpulse, oto::ForceMode::Impulse);
    body->angularVelocity = Vector3{static_cast<float>(oto::Random::Range(-10, 10)),
                                    static_cast<float>(oto::Random::Range(-10, 10)),
                                    static_cast<float>(oto::Random::Range(-10, 10))};
    // The body may be destroyed during the three seconds of flight, so the delayed call holds a
    // handle and checks it again before stopping and parking the body.
    oto::Handle<oto::Rigidbody> handle(body);
    oto::TweenManager::DelayedCall(
        3.0f,
        [handle] {
            if (auto* b = handle.get()) {
                b->isKinematic = true;
                b->transform()->SetLocalPosition(kAwayLocal);
            }
        },
        this);
}

void GameObstacleHandler::FinishPimples() {
    for (size_t i = 0; i < AllPimRefs.size(); ++i) {
        const PimpleRef& ref = AllPimRefs[i];
        if (auto* smr = ref.Smr.get()) {
            smr->SetBlendShapeWeight(0, 100);
            // The first pimple is the main one and takes ChangeToMat2; its satellites take
            // ChangeToMat. A missing material leaves the renderer's own in place.
            const auto& mat = i == 0 ? ChangeToMat2 : ChangeToMat;
            if (mat) smr->SetSharedMaterial(mat);
        }
        if (auto* particle = ref.Particle.get()) particle->Play(true);
    }
    // Plays the growth backwards, from EndPercent to StartPercent, after a pause of 1.1 seconds.
    // With 0.3 seconds for this and 0.3 for the shrinking that follows, the pimples are gone after
    // about 1.7 seconds.
    oto::TweenManager::Value(1.0f, 0.0f, 0.3f, [this](float p) { ChangePimBlend(p); })
        .SetDelay(1.1f)
        .SetLink(this)
        .OnComplete([this] {
            for (const auto& ref : AllPimRefs) {
                if (auto* go = ref.RootTrans.get()) oto::DOScale(go->transform(), 0.0f, 0.3f);
            }
        });
}

void GameObstacleHandler::PlayRemoval() {
    oto::Transform* root = RootTransform();
    auto fadeMat = [this](float from, float duration) {
        // The tween holds its own pointer to the material, so a later change of ChangeToMat does
        // not redirect a running fade.
        auto mat = ChangeToMat;
        if (!mat) return;
        oto::TweenManager::Value(from, 0.0f, duration, [mat](float a) { mat->color.a = a; }).SetLink(this);
    };
    switch (SelfType) {
        case ObstacleType::Solid:
            oto::DOMoveZ(transform(), -60.0f, 1.0f);
            break;
        case ObstacleType::SwabObs:
            if (root != nullptr) {
                oto::DOScale(root, 0.0f, 0.25f).SetLink(this).OnComplete([this] {
                    transform()->SetPosition({0, -10, 0});
                });
            } else {
                transform()->SetPosition({0, -10, 0});
            }
            break;
        case ObstacleType::Hair: {
            if (transform()->childCount() > 0) {
                oto::Transform* first = transform()->GetChild(0);
                first->SetLocalScale(first->localScale() * oto::Random::Range(0.6f, 0.75f));
            }
            // The pieces must be active before the bodies are collected, because the search below
            // passes over inactive children.
            if (auto* finished = FinishedChild.get()) finished->SetActive(true);
            std::vector<oto::Handle<oto::Rigidbody>> bodies;
            for (auto* body : GetComponentsInChildren<oto::Rigidbody>()) {
                body->isKinematic = false;
                body->AddForce({0, oto::Random::Range(3.0f, 5.0f), oto::Random::Range(3.0f, 6.0f)},
                               oto::ForceMode::Impulse);
                bodies.emplace_back(body);
            }
            oto::TweenManager::DelayedCall(
                3.0f,
                [bodies] {
                    for (const auto& handle : bodies) {
                        if (auto* b = handle.get()) {
                            b->isKinematic = true;
                            b->transform()->SetLocalPosition(kAwayLocal);
                        }
                    }
                },
                this);
            break;
        }
        case ObstacleType::Skin: {
            if (auto* anim = SelfAnimator.get()) anim->Play("end", -1, 0.0f);
            const Vector3 end = SkinEndPosition(gameObject()->name());
            // SkinFlySpeed is passed to DOMove as a duration in seconds, so a larger value makes
            // the flake fly more slowly.
            const float flight = GameConfig::Instance().SkinFlySpeed;
            oto::TweenManager::DelayedCall(
                0.1f, [this, end, flight] { oto::DOMove(transform(), end, flight); }, this);
            break;
        }
        case ObstacleType::Pimple:
            FinishPimples();
            break;
        case ObstacleType::WaterObs:
            if (auto* body = GetComponentInChildren<oto::Rigidbody>()) {
                body->isKinematic = false;
                body->AddForce({0, oto::Random::Range(3.0f, 5.0f), oto::Random::Range(15.0f, 25.0f)},
                               oto::ForceMode::Impulse);
            }
            break;
        case ObstacleType::BubbleDirty:
            oto::TweenManager::Value(ColorAlpha, 0.0f, 0.3f, [this](float) {
                ChangeColor(-2.5f);
            }).SetLink(this);
            break;
        case ObstacleType::EraseDirty:
        case ObstacleType::EraseHurt:
        case ObstacleType::EraseScar:
            fadeMat(1.0f, 0.2f);
            break;
        case ObstacleType::EraseSwelling:
            // The swelling may already be partly faded by ChangeColor, so its fade starts from the
            // current alpha and does not jump back to full.
            fadeMat(ColorAlpha, 0.2f);
            break;
        case ObstacleType::LaserInEar: {
            oto::Transform* parent = transform()->parent();
            // Under this parent the piece is drawn smaller, at 0.37 to 0.5 of full size against
            // 0.5 to 0.75 elsewhere; renaming that model would silently switch it to the larger
            // range.
            const bool thick = parent != nullptr &&
                               parent->gameObject()->name().find("inthick_ears_001") != std::string::npos;
            const float s = thick ? oto::Random::Range(0.37f, 0.5f) : oto::Random::Range(0.5f, 0.75f);
            transform()->SetLocalScale({s, s, s});
            FlyAwayBody({oto::Random::Range(-2.0f, 2.0f), oto::Random::Range(3.0f, 6.0f),
                         oto::Random::Range(6.0f, 10.0f)});
            break;
        }
        case ObstacleType::LaserOurEar:
            FlyAwayBody({oto::Random::Range(-5.0f, 5.0f), oto::Random::Range(-6.0f, 10.0f),
                         oto::Random::Range(8.0f, 15.0f)});
            break;
        case ObstacleType::Throns:
            if (auto* anim = SelfAnimator.get()) {
                // Moves the animator's object and not the handler's own, so the handler itself
                // stays where it is.
                oto::DOMoveY(anim->transform(), 40.0f, 0.5f).SetEase(oto::Ease::InQuad);
            }
            break;
        default:
            // Crumbs and every other kind: the visible part leaves the scene.
            if (root != nullptr) root->SetLocalPosition(kAwayLocal);
            break;
    }
}

void GameObstacleHandler::Fields(oto::FieldReader& r) {
    // The tool may be named ("BugClip") as well as numbered.
    if (const auto it = r.json().find("TargetTool"); it != r.json().end() && it->is_string()) {
        std::string tool;
        r("TargetTool", tool);
        if (auto type = ToolTypeFromName(tool)) {
            TargetTool = *type;
        } else {
            oto::Debug::LogWarning(r.context() + ": field TargetTool: no tool " + tool);
        }
    } else {
        r("TargetTool", TargetTool);
    }
    r("SelfType", SelfType)("SelfStatus", SelfStatus);
    r("FinishedChild", FinishedChild)("RootTrans", RootTrans)("MoveEffectParticle", MoveEffectParticle);
    r("TargetTip", TargetTip)("EnableAudio", EnableAudio)("ChildRenders", ChildRenders)("ColorAlpha",
                                                                                        ColorAlpha);
    r("SkinPovitTrans", SkinPovitTrans)("Skmr", Skmr)("SelfAnimator", SelfAnimator)("AnimProgress",
                                                                                    AnimProgress);
    r("ChangeToMat", ChangeToMat)("ChangeToMat2", ChangeToMat2)("BrushTex", BrushTex);
    r("IsFadeAlpha", IsFadeAlpha)("m_MoveSpeed", m_MoveSpeed)("AllPimRefs", AllPimRefs);
}
