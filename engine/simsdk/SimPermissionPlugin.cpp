// The runtime-permission plug-in on the simulated runtime, com.otoclinic.plugins.RuntimePermissions:
//   static boolean isPermissionGranted(Activity, String permission)
//   static void requestPermissions(Activity, String[] permissions, RuntimePermissions$Listener)
// with the listener's onGranted, onDenied and onDeniedAndDontAskAgain (String permission).
//
// It plays the device's part too. A permission already granted is answered granted, and one
// refused for good is answered denied-for-good, at once and without asking. Any other is asked:
// kAnswerSeconds later the simulated player answers by SimSdkSettings::permission (grant, deny,
// never). Granted and refused-for-good stay so across launches: the device keeps them in
// sim_permissions.json in the data folder, rewritten through a temporary file and a rename.
// Answers come from the Java thread, like the real plug-in's.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/device/Application.h"
#include "engine/simsdk/SimSdkSettings.h"
#include "engine/simsdk/SimSdks.h"

namespace oto::simsdk {
namespace {

constexpr const char* kPluginClass = "com.otoclinic.plugins.RuntimePermissions";
constexpr const char* kStateFile = "sim_permissions.json";
constexpr double kAnswerSeconds = 0.5;

enum class Answer { Granted, Denied, Never };

// What the device remembers. Read from the data folder on every question, so a new launch (or a
// new data folder) sees what the last one left.
class DeviceState {
  public:
    // The answer the device gives without asking, if any.
    std::optional<Answer> Known(const std::string& permission) {
        std::lock_guard lock(m_Mutex);
        Load();
        if (m_Granted.count(permission) != 0) return Answer::Granted;
        if (m_Never.count(permission) != 0) return Answer::Never;
        return std::nullopt;
    }

    void Remember(const std::string& permission, Answer answer) {
        if (answer == Answer::Denied) return;
        std::lock_guard lock(m_Mutex);
        Load();
        (answer == Answer::Granted ? m_Granted : m_Never).insert(permission);
        Save();
    }

  private:
    static std::string Path() { return Application::persistentDataPath() + "/" + kStateFile; }

    void Load() {
        m_Granted.clear();
        m_Never.clear();
        std::ifstream in(Path(), std::ios::binary);
        if (!in) return;
        const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (!doc.is_object()) {
            Debug::LogWarning("RuntimePermissions: " + Path() +
                              " is unreadable; every permission is asked again");
            return;
        }
        const auto read = [&doc](const char* key, std::set<std::string>& into) {
            auto it = doc.find(key);
            if (it == doc.end() || !it->is_array()) return;
            for (const auto& name : *it) {
                if (name.is_string()) into.insert(name.get<std::string>());
            }
        };
        read("granted", m_Granted);
        read("deniedForGood", m_Never);
    }

    void Save() const {
        const std::string path = Path();
        const std::string temp = path + ".tmp";
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out << nlohmann::json{{"granted", m_Granted}, {"deniedForGood", m_Never}}.dump(2) << '\n';
            out.flush();
            if (!out) {
                Debug::LogWarning("RuntimePermissions: cannot write " + temp);
                return;
            }
        }
        std::error_code ec;
        std::filesystem::rename(temp, path, ec);
        if (ec) Debug::LogWarning("RuntimePermissions: cannot replace " + path + ": " + ec.message());
    }

    std::mutex m_Mutex;
    std::set<std::string> m_Granted;
    std::set<std::string> m_Never;
};

Answer FromChoice(PermissionChoice choice) {
    switch (choice) {
        case PermissionChoice::Grant:
            return Answer::Granted;
        case PermissionChoice::Deny:
            return Answer::Denied;
        case PermissionChoice::Never:
            return Answer::Never;
    }
    return Answer::Denied;
}

void Tell(SimJavaRuntime& runtime, const JavaObjectPtr& listener, const std::string& permission,
          Answer answer) {
    const char* method = answer == Answer::Granted  ? "onGranted"
                         : answer == Answer::Denied ? "onDenied"
                                                    : "onDeniedAndDontAskAgain";
    JavaResult r = runtime.Call(listener, method, {permission});
    if (!r)
        Debug::LogWarning(std::string("RuntimePermissions: the listener's ") + method +
                          " failed: " + r.error);
}

bool IsActivity(const JavaArgs& args) {
    auto activity = sim::SimObject(args, 0);
    return activity != nullptr && activity->InstanceOf("android.app.Activity");
}

}  // namespace

void RegisterPermissionPlugin(SimJavaRuntime& runtime) {
    std::weak_ptr<SimJavaRuntime> weak = runtime.weak_from_this();
    auto device = std::make_shared<DeviceState>();

    runtime.RegisterStaticMethod(kPluginClass, "isPermissionGranted",
                                 [device](const JavaArgs& args) -> JavaResult {
                                     if (!IsActivity(args) || args.size() != 2) {
                                         return sim::IllegalArgument("isPermissionGranted(Activity, String)");
                                     }
                                     return {device->Known(sim::Text(args, 1)) == Answer::Granted, {}};
                                 });

    runtime.RegisterStaticMethod(
        kPluginClass, "requestPermissions", [device, weak](const JavaArgs& args) -> JavaResult {
            auto rt = weak.lock();
            if (!rt) return JavaResult::Error("java.lang.IllegalStateException: the runtime is gone");
            const auto* names = args.size() == 3 ? std::get_if<std::vector<std::string>>(&args[1]) : nullptr;
            JavaObjectPtr listener = sim::Object(args, 2);
            if (!IsActivity(args) || names == nullptr) {
                return sim::IllegalArgument("requestPermissions(Activity, String[], Listener)");
            }
            if (!listener) return sim::NullPointer("requestPermissions without a listener");
            std::vector<std::string> asked;
            for (const std::string& name : *names) {
                const std::optional<Answer> known = device->Known(name);
                if (!known) {
                    if (std::find(asked.begin(), asked.end(), name) == asked.end()) asked.push_back(name);
                    continue;
                }
                rt->After(0.0, [weak, listener, name, answer = *known] {
                    if (auto r = weak.lock()) Tell(*r, listener, name, answer);
                });
            }
            if (asked.empty()) return {JavaNull{}, {}};
            rt->After(kAnswerSeconds, [weak, device, listener, asked] {
                auto r = weak.lock();
                if (!r) return;
                const Answer answer = FromChoice(SimSdkSettings::Current().permission);
                for (const std::string& name : asked) {
                    device->Remember(name, answer);
                    Tell(*r, listener, name, answer);
                }
            });
            return {JavaNull{}, {}};
        });
}

}  // namespace oto::simsdk
