/*
 * Sets up a small scene with one tool model, lets its camera draw into a texture and hands that
 * texture to a raw image on the screen. Create first clears what an earlier call built, settles
 * which combination can be shown and loads both prefabs before it instantiates either, so a
 * missing one leaves nothing to tidy up. The model then goes under the stage's first child and the
 * camera gets its texture. Destroy takes all of this down again, the image's texture included.
 */
#include "src/screens/GameUnlockToolStage.h"

#include "engine/assets/Prefab.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "src/data/GameData.h"
#include "src/data/GldValue.h"
#include "src/screens/GameFinshedPopup.h"

namespace {

// Works down the tree by recursion, because setting the layer on the root alone would leave the
// nested parts of a model on the layer they were made with.
void SetLayerDeep(oto::Transform* pRoot, int pLayer) {
    pRoot->gameObject()->SetLayer(pLayer);
    for (int i = 0; i < pRoot->childCount(); ++i) SetLayerDeep(pRoot->GetChild(i), pLayer);
}

}  // namespace

std::string GameUnlockToolStage::ModelPath(std::string_view pComb, int pSkin) {
    return "3D_UI/Prefabs/" + std::string(pComb) + "_" + GldValue::Digits3(pSkin);
}

std::string GameUnlockToolStage::ShownComb(std::string_view pComb) {
    const GameData& data = GameData::Instance();
    if (!pComb.empty() && data.AllCombDic.Contains(pComb)) return std::string(pComb);
    // Returns on its first pass: the loop just fetches the table's first entry, and an empty table
    // falls through to the name as given.
    for (const auto& [comb, tools] : data.AllCombDic) return comb;
    return std::string(pComb);
}

oto::Vector3 GameUnlockToolStage::ModelEuler(std::string_view pComb, const oto::Vector3& pSingleEuler) {
    const GameData::ToolList* tools = GameData::Instance().AllCombDic.Find(pComb);
    // A name that is not in the table is posed like a single tool.
    return tools != nullptr && tools->size() >= 2 ? kPairEuler : pSingleEuler;
}

bool GameUnlockToolStage::Create(std::string_view pComb, int pSkin, const oto::Vector3& pSingleEuler,
                                 oto::RawImage* pImage) {
    Destroy();
    const std::string comb = ShownComb(pComb);
    const std::string modelPath = ModelPath(comb, pSkin);
    auto modelPrefab = oto::Prefab::Load(modelPath);
    auto stagePrefab = oto::Prefab::Load(kStage);
    // The warning names the model when both prefabs are missing.
    if (!modelPrefab || !stagePrefab) {
        oto::Debug::LogWarning("GameUnlockToolStage -> no " + std::string(modelPrefab ? kStage : modelPath));
        return false;
    }
    oto::GameObject* stage = oto::Instantiate(stagePrefab);
    // The model is hung under child 0 further down, so a stage without children has to be turned
    // away here.
    if (stage == nullptr || stage->transform()->childCount() == 0) {
        oto::Debug::LogError("GameUnlockToolStage -> the stage has no model parent " + std::string(kStage));
        if (stage != nullptr) oto::Destroy(stage);
        return false;
    }
    m_Stage = stage;
    oto::GameObject* model = oto::Instantiate(modelPrefab, stage->transform()->GetChild(0));
    if (model != nullptr) {
        oto::Transform* t = model->transform();
        t->SetLocalPosition(kModelPosition);
        t->SetLocalEulerAngles(ModelEuler(comb, pSingleEuler));
        // The skins are made for the ear's layer; here only the stage's camera may see them.
        SetLayerDeep(t, kStageLayer);
        m_Model = model;
    }
    if (auto* camera = stage->GetComponentInChildren<oto::Camera>(true)) {
        camera->fieldOfView = GameFinshedPopup::StageFieldOfView(camera->fieldOfView, oto::Screen::width(),
                                                                 oto::Screen::height());
        m_Texture = std::make_shared<oto::RenderTexture>(kTextureSize, kTextureSize, 24);
        camera->targetTexture = m_Texture;
        if (pImage != nullptr) {
            pImage->SetTexture(m_Texture);
            pImage->gameObject()->SetActive(true);
            m_Image = pImage;
        }
    }
    return true;
}

// Can be called with nothing built, as Create does on first use: each handle is tested before it
// is followed.
void GameUnlockToolStage::Destroy() {
    if (m_Stage) oto::Destroy(m_Stage.get());
    m_Stage = nullptr;
    m_Model = nullptr;
    if (m_Image) m_Image->SetTexture(nullptr);
    m_Image = nullptr;
    m_Texture.reset();
}
