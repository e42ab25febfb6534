/*
 * Formats one printf-style message and hands it to Android's log on a phone or to stderr
 * elsewhere, cutting the desktop line at 1023 characters.
 */
#include "utils/PlatformLog.h"

#include <cstdarg>
#include <cstdio>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace {
constexpr const char* kTag = "from jni";
}

void platformLog(const char* format, ...) {
    va_list args;
    va_start(args, format);
#ifdef __ANDROID__
    __android_log_vprint(ANDROID_LOG_ERROR, kTag, format, args);
#else
    char line[1024];
    std::vsnprintf(line, sizeof line, format, args);
    std::fprintf(stderr, "E/%s: %s\n", kTag, line);
#endif
    va_end(args);
}
