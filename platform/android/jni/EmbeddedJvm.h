#pragma once
#include <jni.h>

#include <string>
#include <vector>

namespace platform::jni {

// The desktop's Java virtual machine, started inside the game's process so that the JNI bridge can
// talk to Java host code (a publisher's host class, or the tests' stand-ins) as it does on Android.
// libjvm is opened at run time, so the game itself needs no Java unless --jvm is asked for.
//
// A process can start one JVM only, and it runs until the process ends (destroying it would wait for
// every Java thread).
class EmbeddedJvm {
public:
    struct Options {
        std::string classPath;              // the host code's class path (entries separated by ':')
        std::vector<std::string> vmOptions;  // e.g. "-Xcheck:jni"
    };

    // Starts the JVM, or returns the running one when it was started with the same options. Null,
    // with `error` saying why, when libjvm cannot be found or the JVM does not start.
    static JavaVM* Start(const Options& options, std::string& error);

    // Where libjvm is looked for: $JAVA_HOME's, then the one found when the game was built, then the
    // loader's search path.
    static std::vector<std::string> LibraryCandidates();
};

}  // namespace platform::jni
