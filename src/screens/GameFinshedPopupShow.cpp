// The level-finished screen's 3D show: the stage, the plate and the bin, the dirt of each
// combination, the tip into the bin and the coin pile. Moves are local, ease-in-quad, in beats
// of kBeat seconds.
#include <algorithm>
#include <string>

#include "engine/assets/Prefab.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "src/data/GameData.h"
#include "src/gameplay/GameManager.h"
#include "src/screens/GameFinshedPopup.h"

using oto::Vector3;
using oto::WaitForSeconds;

namespace {

constexpr oto::Ease kMove = oto::Ease::InQuad;
constexpr float kPlateScale = 1.5f;
const Vector3 kPlateFrom{20, 0, 0};
const Vector3 kBinAway{-20, -16, -3};
const Vector3 kBinIn{0, -16, -3};
const Vector3 kBinEuler{-15, 0, 0};
// Dirt positions are local to the plate, so this start point lies above it along the plate's own
// tilted axis.
const Vector3 kDirtStart{0, 20, 0};
// Where the dirt leaves the plate: its low front edge, over the bin.
const Vector3 kIntoBin{0, 1.5f, -6};
// The rows of dirt lie between these two points of the plate, and each row from front to back.
const Vector3 kRowsFrom{-6, 0.3f, 0};
const Vector3 kRowsTo{5, 0.3f, 0};
constexpr float kRowFront = 2.2f;
constexpr float kRowBack = -3.0f;
const Vector3 kMoneyAt{0, 0.3f, 0};

// Collects what GameFinshedDirt::For needs for one combination. The wet type is raised to at least
// 1, so an unset 0 still names the first variant. Without a game manager the spoon and thorn lists
// stay empty, and those combinations show nothing.
GameFinshedDirt::Level LevelDirt(const std::string& pComb) {
    GameFinshedDirt::Level level;
    level.skin = GameData::Instance().GetCurSkinByType(pComb);
    level.wetType = std::max(1, GameData::Instance().CurWetObsType);
    level.hairColor = GameManager::hairColor;
    if (GameManager* gm = GameManager::Instance()) {
        level.spoonObstacles = gm->GameHandlerSpoon;
        level.thornColors = gm->thronsColorList;
    }
    return level;
}

}  // namespace

bool GameFinshedPopup::CreateStage() {
    auto prefab = oto::Prefab::Load(kStage);
    oto::GameObject* stage = prefab ? oto::Instantiate(prefab) : nullptr;
    // ShowFinishedTools parents the plate and bin to the stage's first child, so a stage without
    // children counts as a failure and is destroyed here.
    if (stage == nullptr || stage->transform()->childCount() == 0) {
        oto::Debug::LogError("GameFinshedPopup -> no stage " + std::string(kStage));
        if (stage != nullptr) oto::Destroy(stage);
        return false;
    }
    // From here on DestroyStage is responsible for the stage.
    RenderCamera = stage;
    if (auto* camera = stage->GetComponentInChildren<oto::Camera>(true)) {
        const int w = oto::Screen::width();
        const int h = oto::Screen::height();
        camera->fieldOfView = StageFieldOfView(camera->fieldOfView, w, h);
        // The show is drawn behind the screen's texts, at the screen's own size.
        m_StageTexture = std::make_shared<oto::RenderTexture>(std::max(1, w), std::max(1, h), 24);
        // The camera and the StageImage share this one texture: what the first draws, the second
        // shows.
        camera->targetTexture = m_StageTexture;
        if (StageImage) {
            StageImage->SetTexture(m_StageTexture);
            StageImage->SetColor(oto::Color::white);
        }
    }
    return true;
}

// Gives null when the prefab cannot be loaded, so callers must check the result.
oto::GameObject* GameFinshedPopup::CreateOnPlate(const std::string& pPath, oto::Transform* pParent) {
    auto prefab = oto::Prefab::Load(pPath);
    return prefab ? oto::Instantiate(prefab, pParent) : nullptr;
}

// Creates the dirt as children of the plate, waiting above it until PlaceDirt drops it. Being
// children, the objects also follow the plate as it moves and tips.
void GameFinshedPopup::CreateDirt() {
    FinshedShowTools.clear();
    m_SolidList.clear();
    GameManager* gm = GameManager::Instance();
    if (gm == nullptr || !pPrefab) return;
    oto::Transform* plate = pPrefab->transform();
    for (const std::string& comb : gm->CombList) {
        const GameFinshedDirt::Level level = LevelDirt(comb);
        const GameFinshedDirt dirt = GameFinshedDirt::For(comb, level);
        const bool spoon = comb == "Spoon_dry_earwax";
        std::vector<oto::Handle<oto::GameObject>> objects;
        for (std::size_t i = 0; i < dirt.prefabs.size(); ++i) {
            oto::GameObject* go = CreateOnPlate(dirt.prefabs[i], plate);
            if (go == nullptr) {
                if (spoon) {
                    // The index is valid for the lumps too, because the spoon branch makes exactly
                    // one prefab per lump, in order.
                    oto::Debug::LogError("道具预设不存在！ " + level.spoonObstacles[i]);
                } else {
                    oto::Debug::LogWarning("GameFinshedPopup -> no dirt " + dirt.prefabs[i]);
                }
                continue;
            }
            go->transform()->SetLocalPosition(kDirtStart);
            go->transform()->SetLocalEulerAngles(
                DirtEuler + Vector3(0, oto::Random::Range(-dirt.yawRange, dirt.yawRange), 0));
            go->transform()->SetLocalScale({dirt.scale, dirt.scale, dirt.scale});
            objects.emplace_back(go);
            if (spoon) m_SolidList.emplace_back(go);
        }
        // Added even when empty, so a combination with nothing to show still takes up a row in
        // PlaceDirt's spacing.
        FinshedShowTools.emplace_back(comb, std::move(objects));
    }
}

void GameFinshedPopup::PlaceDirt() {
    const auto rows = static_cast<float>(FinshedShowTools.size());
    for (std::size_t c = 0; c < FinshedShowTools.size(); ++c) {
        // Dividing by the count plus one keeps rows off both ends: three rows get 0.25, 0.5 and
        // 0.75, which puts them at x -3.25, -0.5 and 2.25 before the random shift.
        const float tc = static_cast<float>(c + 1) / (rows + 1);
        const Vector3 row = kRowsFrom + (kRowsTo - kRowsFrom) * tc;
        const auto& objects = FinshedShowTools[c].second;
        const auto k = static_cast<float>(objects.size());
        for (std::size_t j = 0; j < objects.size(); ++j) {
            if (!objects[j]) continue;
            // The same spacing runs front to back within a row; a single object gets 0.5 and lands
            // at z -0.4.
            const float tj = static_cast<float>(j + 1) / (k + 1);
            const Vector3 at{row.x + oto::Random::Range(-1.0f, 1.0f), row.y,
                             kRowFront + (kRowBack - kRowFront) * tj};
            oto::DOLocalMove(objects[j]->transform(), at, kBeat).SetEase(kMove);
        }
    }
}

// The caller must have checked pPrefab. Each piece waits r + kBeat and then slides for the same
// time, so it finishes at 2r + 2 kBeat, at most 1.8 seconds for r = 0.6. The returned delay lets
// the caller time the plate's return.
float GameFinshedPopup::TipDirt() {
    oto::DOLocalRotate(pPrefab->transform(), {-70, 0, 0}, kBeat).SetDelay(kBeat).SetEase(kMove);
    float longest = 0;
    for (auto& [comb, objects] : FinshedShowTools) {
        for (auto& handle : objects) {
            if (!handle) continue;
            const float r = oto::Random::Range(0.1f, 0.6f);
            longest = std::max(longest, r);
            oto::Transform* t = handle->transform();
            const Vector3 turn = t->localEulerAngles() + Vector3(0, oto::Random::Range(-90.0f, 90.0f), 0);
            oto::DOLocalRotate(t, turn, r + kBeat).SetDelay(r + kBeat).SetEase(kMove);
            // The completion callback keeps a handle rather than the raw pointer, because the
            // stage may be torn down before the slide ends.
            const oto::Handle<oto::GameObject> dirt = handle;
            oto::DOLocalMove(t, kIntoBin, r + kBeat).SetDelay(r + kBeat).SetEase(kMove).OnComplete([dirt] {
                if (dirt) oto::Destroy(dirt.get());
            });
        }
    }
    return longest;
}

void GameFinshedPopup::GrowMoney() {
    oto::GameObject* money = CreateOnPlate(kMoney, pPrefab->transform());
    if (money == nullptr) {
        oto::Debug::LogWarning("GameFinshedPopup -> no coin pile " + std::string(kMoney));
        return;
    }
    oto::Transform* t = money->transform();
    t->SetLocalEulerAngles(MoneyEuler);
    t->SetLocalPosition(kMoneyAt);
    t->SetLocalScale({0, 0, 0});
    oto::ParticleSystem* particle =
        RenderCamera ? RenderCamera->GetComponentInChildren<oto::ParticleSystem>(true) : nullptr;
    // Without a particle system the handle is empty and the callback below does nothing, while the
    // pile still grows.
    const oto::Handle<oto::ParticleSystem> effect(particle);
    // Takes 0.3 s of waiting, 0.6 s of swelling and 0.1 s of settling. Linking it to the pile ties
    // the sequence to that object's lifetime.
    oto::Sequence grow = oto::TweenManager::Sequence();
    // The pile swells, and settles while the stage's sparkle plays.
    grow.AppendInterval(kBeat)
        .Append(oto::DOScale(t, Vector3(1.3f, 1.5f, 1.4f), 2 * kBeat).SetEase(oto::Ease::OutBack))
        .AppendCallback([effect] {
            if (!effect) return;
            effect->gameObject()->SetActive(true);
            effect->Play();
        })
        .Append(oto::DOScale(t, Vector3(1.2f, 1.3f, 1.3f), 0.1f).SetEase(oto::Ease::OutBack))
        .SetLink(money);
}

// Runs the show step by step, starting tweens and then waiting out their time, since the tweens
// themselves are not awaited. Every path ends in FillAndCount, so a missing stage or plate costs
// only the animation. The handles are tested again after the waits because DestroyStage can clear
// them in between.
oto::Co GameFinshedPopup::ShowFinishedTools() {
    const float w = kBeat;
    if (!CreateStage()) {
        // Without the stage the screen still counts and pays.
        if (gameTitle) gameTitle->SetActive(true);
        co_await FillAndCount();
        co_return;
    }
    oto::Transform* root = RenderCamera->transform()->GetChild(0);
    if (oto::GameObject* plate = CreateOnPlate(kPlate, root)) {
        pPrefab = plate;
        plate->transform()->SetLocalEulerAngles(PlateEuler);
        plate->transform()->SetLocalPosition(kPlateFrom);
        plate->transform()->SetLocalScale({kPlateScale, kPlateScale, kPlateScale});
        oto::DOLocalMove(plate->transform(), {0, 0, 0}, w).SetEase(kMove);
    }
    // The bin is optional: if it fails to load, its moves are skipped and the rest plays on.
    if (oto::GameObject* bin = CreateOnPlate(kBin, root)) {
        pPrefab1 = bin;
        bin->transform()->SetLocalEulerAngles(kBinEuler);
        bin->transform()->SetLocalPosition(kBinAway);
        bin->transform()->SetLocalScale({kPlateScale, kPlateScale, kPlateScale});
    }
    if (!pPrefab) {
        oto::Debug::LogError("GameFinshedPopup -> no plate " + std::string(kPlate));
        if (gameTitle) gameTitle->SetActive(true);
        co_await FillAndCount();
        co_return;
    }
    // The dirt needs the plate as its parent, so it is created only after the plate check.
    CreateDirt();
    co_await WaitForSeconds{w};

    PlaceDirt();
    co_await WaitForSeconds{w};

    if (pPrefab1) oto::DOLocalMove(pPrefab1->transform(), kBinIn, w).SetEase(kMove);
    // One beat brings the bin in; the second holds before the plate starts to tip.
    co_await WaitForSeconds{2 * w};

    const float longest = pPrefab ? TipDirt() : 0;
    // With the one-beat delay on the plate's return below, the plate starts back longest + 4 beats
    // after tipping began. For the largest delay, 0.6, that is 1.8 s, just when the slowest piece
    // reaches the bin.
    co_await WaitForSeconds{longest + 3 * w};

    if (pPrefab) oto::DOLocalRotate(pPrefab->transform(), PlateEuler, w).SetDelay(w).SetEase(kMove);
    co_await WaitForSeconds{w};

    // The delay makes the bin leave when the plate has turned back, and the two-beat wait below
    // ends as the bin arrives off to the side.
    if (pPrefab1) oto::DOLocalMove(pPrefab1->transform(), kBinAway, w).SetDelay(w).SetEase(kMove);
    co_await WaitForSeconds{2 * w};

    if (pPrefab) GrowMoney();
    if (gameTitle) gameTitle->SetActive(true);
    // GrowMoney is not awaited, so the bar and counts start while the pile is still growing.
    co_await FillAndCount();
}
