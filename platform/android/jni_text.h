// Texts between the game (UTF-8) and Java (UTF-16). They travel as UTF-16 (NewString, GetStringRegion),
// never as the VM's "modified UTF-8": a character outside the Basic Multilingual Plane (an emoji in a
// reward tag) or a NUL byte is malformed there, and the device's JNI checks abort the app on it.
#pragma once

#include <jni.h>

#include <string>
#include <string_view>

#include "platform/android/jni_env.h"

namespace platform::android {

// Broken UTF-8 becomes U+FFFD, one for each byte that starts no valid sequence.
std::u16string toUtf16(std::string_view utf8);
// A lone surrogate becomes U+FFFD.
std::string toUtf8(std::u16string_view utf16);

// A new Java string; null with the VM's exception pending when the VM cannot make one (out of memory).
LocalRef<jstring> javaString(JNIEnv* env, std::string_view utf8);
// The text of a Java string; empty for null.
std::string gameString(JNIEnv* env, jstring text);

}  // namespace platform::android
