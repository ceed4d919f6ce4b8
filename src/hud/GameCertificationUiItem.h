#pragma once
// One doctor certificate on the in-game interface: shown once the doctor level reaches it,
// normal or gold, with its title in the certificate's colour.
#include <optional>

#include "engine/assets/FieldReader.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/data/CertificateData.h"

namespace oto {
class Image;
class Text;
class Transform;
}  // namespace oto

class GameCertificationUiItem : public oto::Component {
  public:
    static constexpr const char* kPrefab = "CertificationUiPrefab";
    static constexpr float kPopTime = 0.3f;

    std::optional<CertificateData> SelfData;
    oto::Handle<oto::Image> BgImage;
    oto::Handle<oto::Text> NameText;
    oto::Handle<oto::Image> FrameImage;

    // The certificate of doctor level pLv under pParent; null (logged) without the template.
    static GameCertificationUiItem* Create(int pLv, oto::Transform* pParent);

    void Init(int pLv);
    // The certificate was just earned: shows it with a pop.
    void ProcessUnlock();
    // The doctor level this item stands for, 0 before Init.
    [[nodiscard]] int Level() const { return SelfData ? SelfData->Level : 0; }

    void Fields(oto::FieldReader& r) override;

  private:
    void UpdateUi();
};
