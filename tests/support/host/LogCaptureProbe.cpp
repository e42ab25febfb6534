// Native side of the Java host test's log capture: the bridge and the game log to the process's stderr.
#include <jni.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {
FILE* capture = nullptr;
int savedStderr = -1;
} // namespace

extern "C" {

// While capturing, stderr is a temporary file.
JNIEXPORT void JNICALL Java_com_pethouse_hosttest_LogCapture_start(JNIEnv*, jclass) {
    std::fflush(stderr);
    capture = std::tmpfile();
    savedStderr = dup(STDERR_FILENO);
    dup2(fileno(capture), STDERR_FILENO);
}

JNIEXPORT jstring JNICALL Java_com_pethouse_hosttest_LogCapture_stop(JNIEnv* env, jclass) {
    std::fflush(stderr);
    dup2(savedStderr, STDERR_FILENO);
    close(savedStderr);
    std::string text;
    std::rewind(capture);
    for (int c; (c = std::fgetc(capture)) != EOF;) {
        text += static_cast<char>(c);
    }
    std::fclose(capture);
    return env->NewStringUTF(text.c_str());
}

} // extern "C"
