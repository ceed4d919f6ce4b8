#pragma once
// The first-run tap tutorial ("GameFtuePopup"), part of the game scene's layout: a hint marker
// that stands at one of three places (left, centre, right) for each of the twelve steps of
// GameData::FtueStepList. Each press on the game's touch surface starts the next step: the
// marker hides, and a quarter of a second later it stands at the next step's place. The steps
// done are kept in "CurFtueStep", so an interrupted tutorial resumes where it stopped; after the
// last step the tutorial closes and stores 12. A tutorial already done removes itself at once.
// It never takes the back key, and it lets every touch through.
#include <string>

#include "engine/assets/FieldReader.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "src/ui/NuvPopupBase.h"

class GameOperationControl;

class GameFtuePopup : public NuvFramework::NuvPopupBase {
  public:
    static constexpr int kStepCount = 12;
    static constexpr float kStepPause = 0.25f;

    oto::Handle<GameOperationControl> OpeCtrl;
    oto::Handle<oto::GameObject> TipBtnTrans;  // the hint marker
    int CurStep = 0;

    // Where the marker stands for a step (its local position), or nothing once all are done.
    [[nodiscard]] static std::optional<oto::Vector3> MarkerPosition(int pStep);
    [[nodiscard]] bool stepping() const { return m_Stepping; }

    void ProcessAwake() override;
    void ProcessStart() override;
    void ClosePopup() override;
    bool ProcessBackKeyEvent() override { return false; }
    void Fields(oto::FieldReader& r) override;

  protected:
    void OnDestroy() override;

  private:
    void OnPress(bool pDown);
    oto::Co NextStep();
    void PlaceMarker();
    void Unsubscribe();
    bool m_Subscribed = false;
    bool m_Stepping = false;
};
