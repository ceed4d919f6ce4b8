#include "engine/device/jni/JniVirtualMachine.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "engine/core/Debug.h"

namespace oto {
namespace {

std::mutex g_VmMutex;
JavaVM* g_Vm = nullptr;
std::string g_Settings;

void LogVmLine(const std::string& line) {
    const std::string text = "JVM: " + line;
    if (line.find("FATAL") != std::string::npos || line.find("ERROR") != std::string::npos) {
        Debug::LogError(text);
    } else if (line.find("WARNING") != std::string::npos) {
        Debug::LogWarning(text);
    } else {
        Debug::Log(text);
    }
}

// The JVM's "vfprintf" hook: its messages come in pieces, a line is logged once complete.
jint JNICALL ForwardVmOutput(FILE*, const char* format, va_list args) {
    thread_local std::string pending;
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0) return length;
    std::string piece(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(piece.data(), piece.size(), format, args);
    piece.resize(static_cast<std::size_t>(length));
    pending += piece;
    for (std::size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
        std::string line = pending.substr(0, end);
        pending.erase(0, end + 1);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) LogVmLine(line);
    }
    return length;
}

}  // namespace

JavaVM* StartJavaVm(const std::string& classPath, const std::vector<std::string>& options,
                    std::string& error) {
    std::lock_guard lock(g_VmMutex);
    std::string settings = classPath;
    for (const auto& option : options) settings += "\n" + option;
    if (g_Vm != nullptr) {
        if (settings == g_Settings) return g_Vm;
        error = "bridge: this process already runs a JVM with other settings (class path " +
                g_Settings.substr(0, g_Settings.find('\n')) + ")";
        return nullptr;
    }
    JavaVM* running = nullptr;
    jsize count = 0;
    if (JNI_GetCreatedJavaVMs(&running, 1, &count) == JNI_OK && count > 0) {
        error = "bridge: this process already runs a JVM; wrap it with JniJavaBridge::Create";
        return nullptr;
    }

    std::vector<std::string> texts;
    texts.push_back("-Djava.class.path=" + classPath);
    texts.insert(texts.end(), options.begin(), options.end());
    std::vector<JavaVMOption> vmOptions;
    for (auto& text : texts) vmOptions.push_back({text.data(), nullptr});
    vmOptions.push_back({const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&ForwardVmOutput)});

    JavaVMInitArgs init{};
    init.version = JNI_VERSION_1_8;
    init.nOptions = static_cast<jint>(vmOptions.size());
    init.options = vmOptions.data();
    init.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    const jint result = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &init);
    if (result != JNI_OK) {
        error = "bridge: the JVM did not start (JNI error " + std::to_string(result) + ")";
        return nullptr;
    }
    g_Vm = vm;
    g_Settings = std::move(settings);
    return vm;
}

}  // namespace oto
