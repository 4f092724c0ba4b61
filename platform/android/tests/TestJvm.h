#pragma once
#include <jni.h>

#include <string>
#include <vector>

namespace androidtest {

// The test process's JVM, started on first use with the Java stand-ins on its class path and
// -Xcheck:jni, so every JNI misuse of the code under test is reported.
JavaVM* TestJvm();
JNIEnv* TestEnv();

// Everything the process writes to its standard output and error (the JVM's warnings included)
// while it lives.
class CapturedOutput {
public:
    CapturedOutput();
    ~CapturedOutput();
    // Stops capturing and returns what was written.
    std::string Finish();

private:
    int saved_[2] = {-1, -1};
    std::string path_;
    bool finished_ = false;
};

std::vector<std::string> Lines(const std::string& text);

}  // namespace androidtest
