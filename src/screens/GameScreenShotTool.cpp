/*
 * Copies the main camera's pose, lens and background onto the screenshot camera, renders once into
 * a new square texture and keeps the result in one of two static slots. LateUpdate fills the first
 * when the manager enters Play; TakeAfter fills the second on request. The slots outlive the
 * component, until they are overwritten or ResetStatics drops them.
 */
#include "src/screens/GameScreenShotTool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "src/gameplay/GameManager.h"

std::shared_ptr<oto::RenderTexture> GameScreenShotTool::TakePicture() {
    GameManager* gm = GameManager::Instance();
    if (gm == nullptr || !gm->m_MainCam || !gm->ScreenShotCam) return nullptr;
    oto::Camera* shot = gm->ScreenShotCam->GetComponent<oto::Camera>();
    oto::Camera* main = gm->m_MainCam.get();
    if (shot == nullptr) return nullptr;
    oto::Transform* t = shot->transform();
    t->SetPosition(main->transform()->position());
    t->SetRotation(main->transform()->rotation());
    shot->fieldOfView = main->fieldOfView;
    shot->nearClipPlane = main->nearClipPlane;
    shot->farClipPlane = main->farClipPlane;
    shot->clearFlags = main->clearFlags;
    shot->backgroundColor = main->backgroundColor;
    shot->cullingMask = main->cullingMask;
    auto picture = std::make_shared<oto::RenderTexture>(kPictureSize, kPictureSize, 24);
    shot->targetTexture = picture;
    // Drawn now, once: the camera itself stays off and never draws with the frame.
    shot->Render();
    // Detached so that a later render of this camera cannot draw over the finished picture.
    shot->targetTexture = nullptr;
    return picture;
}

void GameScreenShotTool::TakeBefore() {
    BeforeTexture = TakePicture();
    // The old after picture belongs to the previous play.
    AfterTexture.reset();
}

void GameScreenShotTool::TakeAfter() {
    AfterTexture = TakePicture();
}

void GameScreenShotTool::ResetStatics() {
    BeforeTexture.reset();
    AfterTexture.reset();
}

void GameScreenShotTool::LateUpdate() {
    GameManager* gm = GameManager::Instance();
    const bool playing = gm != nullptr && gm->curStatus == GameStatus::Play;
    // Only the step into Play counts, so staying in Play takes no second picture.
    if (playing && !m_WasPlaying) TakeBefore();
    m_WasPlaying = playing;
}
