#pragma once
// Localizes the text (or sprite) of the UI element it sits on, the first time the element is
// enabled: the text of `key` (with one of PosStrs appended at random when there are any; the
// element's own text when no key is given) in the player's language. On an image the text is a
// sprite path, shown at its native size.
#include <string>
#include <vector>

#include "engine/assets/FieldReader.h"
#include "engine/core/Component.h"

class GameUILocalizeView : public oto::Component {
  public:
    std::string key;
    std::vector<std::string> PosStrs;
    bool mStarted = false;

    // Shows a localized string on the element; an empty one is ignored.
    void SetValue(const std::string& pValue);
    void Localize();

    // Fields: key, PosStrs.
    void Fields(oto::FieldReader& r) override { r("key", key)("PosStrs", PosStrs); }

  protected:
    void OnEnable() override;
    void Start() override { mStarted = true; }
};
