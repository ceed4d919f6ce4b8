#pragma once
// The on-screen log of developers and testers. Every line goes to the error-level log; with
// GlobalSettingData::EnableGUIDebug on, it also appears on screen: the first line creates the
// log object "NuvOnGUIDebug" (it survives scene loads), which keeps the newest kMaxLines and
// draws them as labels, oldest first, under a 100-pixel gap at the top of the screen, over
// everything else. HideLog destroys the object; the next line makes a new one.
//
// Lines may come from any thread: they are kept under a lock, and the object is made and drawn
// on the main thread only (a line from another thread appears with the next main-thread frame).
#include <cstddef>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace oto {
class Text;
}

class NuvOnGUIDebug : public oto::Component {
  public:
    static constexpr std::size_t kMaxLines = 21;
    static constexpr const char* kObjectName = "NuvOnGUIDebug";
    // The gap above the first line, in screen pixels.
    static constexpr float kTopGap = 100;
    static constexpr int kSortingOrder = 32700;  // over the simulated ads' placeholders

    static void Log(const std::string& pMessage);
    template <typename T>
    requires(!std::is_convertible_v<const T&, std::string>) static void Log(const T& pValue) {
        std::ostringstream text;
        text << pValue;
        Log(text.str());
    }
    static void HideLog();
    // The live log object, or null.
    [[nodiscard]] static NuvOnGUIDebug* Instance();
    // The kept lines, oldest first.
    [[nodiscard]] static std::vector<std::string> MessageList();
    // Forgets the kept lines and the object (a fresh process, for tests).
    static void Reset();

    // What the object shows: the kept non-empty lines, oldest first, one per line.
    [[nodiscard]] const std::string& ShownText() const { return m_Shown; }

  protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void Refresh();
    static NuvOnGUIDebug* CreateObject();
    oto::Handle<oto::Text> m_Label;
    unsigned long m_SeenGeneration = ~0ul;
    std::string m_Shown;
};
