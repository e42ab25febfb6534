#pragma once

// One line at error priority under the tag "from jni": the phone's system log, or stderr on a desktop.
void platformLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
