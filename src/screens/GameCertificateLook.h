#pragma once
// How a doctor certificate is drawn on the day reward screen: the normal or gold paper at its
// own size, and the title in the certificate's colour on the paper's band.
#include <string>

#include "src/data/CertificateData.h"

namespace oto {
class Image;
class Text;
}  // namespace oto

class GameCertificateLook {
  public:
    // "<color=#{colour}>{localized title}</color>".
    [[nodiscard]] static std::string TitleMarkup(const CertificateData& pData);
    // The paper of pData on pImage (native size) and its title on pTitle; either may be null.
    static void Show(const CertificateData& pData, oto::Image* pImage, oto::Text* pTitle);
};
