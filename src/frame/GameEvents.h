#pragma once
// The game's event hub: level selection, and the selection signals of the level list, the
// tool and skin lists and the decoration buttons.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

class GameEvents {
public:
    static inline oto::Event<int> SelectLevelAc;                          // level number
    static inline oto::Event<oto::GameObject*> ClickLevelItem;            // the clicked list item
    static inline oto::Event<const std::string&> SelectToolItemAc;        // tool combination key
    static inline oto::Event<const std::string&, int> SelectToolSkinAc;   // skin key, index
    static inline oto::Event<> RefreshUnlockModelAc;

    static void ResetAll() {
        SelectLevelAc.Clear();
        ClickLevelItem.Clear();
        SelectToolItemAc.Clear();
        SelectToolSkinAc.Clear();
        RefreshUnlockModelAc.Clear();
    }
};
