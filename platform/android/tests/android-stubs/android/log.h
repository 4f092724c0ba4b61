// Only for compiling the Android shell on the desktop as a check: the NDK has the real header.
#pragma once
enum { ANDROID_LOG_INFO = 4, ANDROID_LOG_ERROR = 6 };
extern "C" int __android_log_write(int prio, const char* tag, const char* text);
