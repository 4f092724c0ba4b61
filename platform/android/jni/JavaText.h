#pragma once
#include <jni.h>

#include <optional>
#include <string>
#include <string_view>

namespace platform::jni {

// Java strings are UTF-16; the game's texts are UTF-8. These convert through NewString /
// GetStringRegion rather than the "modified UTF-8" calls, so characters outside the basic plane
// (emoji) and embedded zeros survive, and malformed UTF-8 becomes U+FFFD instead of undefined
// behaviour inside the JVM.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

// A new local reference to a Java string with this text; null (exception cleared by the caller's
// check) when the JVM is out of memory.
jstring NewJavaString(JNIEnv* env, std::string_view utf8);
// The text of a Java string; nullopt for a null reference.
std::optional<std::string> ReadJavaString(JNIEnv* env, jstring text);

}  // namespace platform::jni
