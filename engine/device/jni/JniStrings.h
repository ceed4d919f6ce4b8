#pragma once
// Java strings and string arrays to and from UTF-8. The JNI's own "UTF" functions speak
// modified UTF-8, which writes characters outside the basic plane (emoji) differently; these go
// through UTF-16 so every character survives the trip.
#include <jni.h>

#include <string>
#include <string_view>
#include <vector>

namespace oto {

// A new local java.lang.String; bytes that are not UTF-8 become U+FFFD. Null if the JVM is out
// of memory (its exception is then pending).
[[nodiscard]] jstring NewJavaString(JNIEnv* env, std::string_view utf8);
// The text of a Java string (null gives ""); unpaired surrogates become U+FFFD.
[[nodiscard]] std::string JavaStringText(JNIEnv* env, jstring string);

// A new local String[] (null on failure, with the exception pending).
[[nodiscard]] jobjectArray NewJavaStringArray(JNIEnv* env, jclass stringClass,
                                              const std::vector<std::string>& items);
// The texts of a String[]; null elements give "".
[[nodiscard]] std::vector<std::string> JavaStringArrayTexts(JNIEnv* env, jobjectArray array);

// UTF-8 and UTF-16 themselves, for the two above.
[[nodiscard]] std::u16string Utf8ToUtf16(std::string_view utf8);
[[nodiscard]] std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace oto
