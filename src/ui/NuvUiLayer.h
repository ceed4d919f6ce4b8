#pragma once
// A canvas that can be lifted above popups and put back: its sorting order is a layer plus its
// own offset. Layers register by id and by group, so reward screens can lift, for instance, the
// coin bar to layer 95 while they run. Group lifts are counted (one count for all groups): a
// group goes back only when every lift has been matched by a lowering.
#include <map>
#include <string>
#include <vector>

#include "engine/assets/FieldReader.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace oto {
class Canvas;
}

class NuvUiLayer : public oto::Component {
  public:
    std::string UnqueId;
    std::string GroupId;
    int OffsetLayer = 0;
    // The order found at the first frame, minus the offset.
    int OldLayer = 0;

    static inline std::map<std::string, oto::Handle<NuvUiLayer>> UiLayerDic;
    static inline std::map<std::string, std::vector<oto::Handle<NuvUiLayer>>> UiLayerGroupDic;
    static inline int AsTopCount = 0;

    void SetLayer(int pLayer);
    void SetDefaultLayer();

    static void SetAsTopLayerById(const std::string& pId, int pLayer);
    static void SetAsLowLayerById(const std::string& pId);
    static void SetAsTopLayerByGroup(const std::string& pGroup, int pLayer);
    static void SetAsLowLayerByGroup(const std::string& pGroup);

    static void ResetStatics();

    // Fields: UnqueId, GroupId, OffsetLayer.
    void Fields(oto::FieldReader& r) override;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    // Takes the canvas over and records the original order, once (before a lift that comes
    // ahead of the first frame, too).
    oto::Canvas* Prepare();
    bool m_Prepared = false;
    oto::Handle<oto::Canvas> m_Canvas;
};
