#pragma once
// One level marker of the day bar: whether the level is still to play or done, and, on a level
// that unlocks a tool combination, that combination's icon.
#include <memory>
#include <vector>

#include "engine/assets/FieldReader.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace oto {
class GameObject;
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace oto
class LevelGld;

class GameMainLevelItem : public oto::Component {
  public:
    static constexpr const char* kPrefab = "MainLevelItem";

    // Plain level to play, plain level done, gift level to play, gift level done.
    std::vector<std::shared_ptr<oto::Sprite>> StatusSprites;
    oto::Handle<oto::Image> NormalImage;
    oto::Handle<oto::Image> GiftImage;
    oto::Handle<oto::GameObject> CurTagUi;
    oto::Handle<oto::Text> UnlockToolText;

    // A marker under pParent; null (logged) without the template.
    static GameMainLevelItem* Create(oto::Transform* pParent);

    // Shows the level's record; hides the marker when there is none.
    void UpdateUi(const std::shared_ptr<const LevelGld>& pLevelGld);
    // The current-level tag, which the day bar puts on its current level.
    void SetCurrent(bool pCurrent);

    void Fields(oto::FieldReader& r) override;

  private:
    void SetStatusSprite(std::size_t pIndex);
};
