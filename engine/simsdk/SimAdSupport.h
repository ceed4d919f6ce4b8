#pragma once
// What the simulated ad SDKs share: listener calls delivered later from the runtime's Java
// thread (never inside the game's own call), screen work moved to the main loop, and the SDKs'
// error and list objects with Java-like texts for the logs.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/device/SimJavaObject.h"
#include "engine/device/SimJavaRuntime.h"

namespace oto::simsdk {

using RuntimeRef = std::weak_ptr<SimJavaRuntime>;

// Calls `method` of `listener` on the runtime's Java thread once `delay` seconds have passed
// on its clock. Calls scheduled for the same moment arrive in the order they were made.
void CallListenerLater(const RuntimeRef& runtime, JavaObjectPtr listener, std::string method, JavaArgs args,
                       double delay = 0);

// Runs `work` on the main loop: now when the caller is there, else posted to it (SDK work that
// the game posted to the UI thread puts its placeholders up this way).
void OnMainLoop(const RuntimeRef& runtime, std::function<void()> work);

// Seconds an ad load takes, and whether it fills (drawn from the runtime's own generator).
double LoadLatency();
bool LoadFills(SimJavaRuntime& runtime);

// An SDK error: a code and a message, readable through getCode/getMsg (and the mediation SDK's
// getErrorCode/getErrorMessage); toString gives "MMAdError{errorCode=-300, errorMessage=no fill}".
class SimAdError : public SimJavaObject {
  public:
    SimAdError(std::string className, std::int32_t code, std::string message);
    [[nodiscard]] std::string ToString() const override;
    [[nodiscard]] std::int32_t code() const { return m_Code; }
    [[nodiscard]] const std::string& message() const { return m_Message; }

  private:
    std::int32_t m_Code;
    std::string m_Message;
};

// A java.util.ArrayList that prints as Java prints one: "[item, item]".
class SimAdList : public SimJavaList {
  public:
    explicit SimAdList(JavaArgs items);
    [[nodiscard]] std::string ToString() const override;
};

// Error codes of the simulated SDKs.
inline constexpr std::int32_t kErrorNotInitialised = -100;
inline constexpr std::int32_t kErrorBadRequest = -200;
inline constexpr std::int32_t kErrorNoFill = -300;
inline constexpr std::int32_t kErrorAlreadyUsed = -400;
inline constexpr std::int32_t kErrorPlayback = -500;

}  // namespace oto::simsdk
