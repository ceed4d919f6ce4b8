#pragma once
// One icon of the top tool bar: the tool's small icon on a background that tells waiting,
// selected and finished apart, a check mark once the tool is done, and a connector to the next
// icon. The game manager creates one per tool of the level.
#include <memory>
#include <vector>

#include "engine/assets/FieldReader.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/tools/ToolType.h"

namespace oto {
class GameObject;
class Image;
class Sprite;
class Transform;
}  // namespace oto

class GameToolUiHandler : public oto::Component {
  public:
    static constexpr const char* kPrefab = "ToolStepPrefab";
    static constexpr float kSelectTime = 0.2f;

    ToolType SelfType = ToolType::Null;
    oto::Handle<oto::GameObject> FinishedUi;
    oto::Handle<oto::GameObject> LinkUi;
    oto::Handle<oto::GameObject> ScaleRoot;
    oto::Handle<oto::Image> BgImage;
    oto::Handle<oto::Image> IconImage;
    // Backgrounds: [0] waiting, [1] finished, [2] selected.
    std::vector<std::shared_ptr<oto::Sprite>> ChangePrites;
    float m_UnSelectScale = 0.75f;

    // An icon for the tool under pParent, initialised; null (logged) without the template.
    static GameToolUiHandler* Create(ToolType pType, oto::Transform* pParent);

    void Init(ToolType pType);
    void ProcessFinished();
    void SetSelectStatus(bool pSelect);

    // Fields set by the template, by their names.
    void Fields(oto::FieldReader& r) override;

  protected:
    void Start() override;

  private:
    void SetBackground(std::size_t pIndex);
};
