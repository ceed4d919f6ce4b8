#pragma once
// Starting the process's JVM on desktop. On Android there is none to start: the VM comes from
// JNI_OnLoad (and the NDK has no JNI_CreateJavaVM), so an Android build leaves this file out.
#include <jni.h>

#include <string>
#include <vector>

namespace oto {

// Starts the JVM with the class path and further options ("-Xmx256m", "-Xcheck:jni"); the
// JVM's own messages go to the log, one line each, as "JVM: ...". A process holds one JVM for
// good: a second start with the same settings returns the running one, other settings are an
// error. Null, with the reason in `error`, when it cannot start.
[[nodiscard]] JavaVM* StartJavaVm(const std::string& classPath, const std::vector<std::string>& options,
                                  std::string& error);

}  // namespace oto
