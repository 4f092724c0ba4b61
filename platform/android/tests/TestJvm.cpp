/*
 * Gives the tests one JVM for the whole process and a way to read what the process prints. TestEnv
 * goes through TestJvm, so either call may be the one that starts the JVM. CapturedOutput points
 * descriptors 1 and 2 at a temporary file, and Finish restores the saved ones before it reads and
 * deletes that file.
 */
#include "platform/android/tests/TestJvm.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/android/jni/EmbeddedJvm.h"

namespace androidtest {

JavaVM* TestJvm() {
    // If the start throws, the static stays uninitialised and the next call tries again.
    static JavaVM* vm = [] {
        std::string error;
        JavaVM* started = platform::jni::EmbeddedJvm::Start({RINGPOUR_STANDIN_CLASSES, {"-Xcheck:jni"}}, error);
        if (!started) throw std::runtime_error("JVM: " + error);
        return started;
    }();
    return vm;
}

JNIEnv* TestEnv() {
    JNIEnv* env = nullptr;
    // GetEnv leaves env null when the calling thread is not attached to the JVM.
    TestJvm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    return env;
}

CapturedOutput::CapturedOutput() {
    std::string name = (std::filesystem::temp_directory_path() / "ringpour-jvm-output-XXXXXX").string();
    const int fd = mkstemp(name.data());
    if (fd < 0) throw std::runtime_error("cannot make a capture file");
    path_ = name;
    // Text still buffered from before the capture must go to the old destination, not into the
    // file.
    std::fflush(stdout);
    std::fflush(stderr);
    for (int i = 0; i < 2; ++i) {
        saved_[i] = dup(i + 1);
        dup2(fd, i + 1);
    }
    close(fd);
}

std::string CapturedOutput::Finish() {
    // The destructor calls Finish too, so a second call must not restore descriptors that are
    // already closed.
    if (finished_) return {};
    finished_ = true;
    std::fflush(stdout);
    std::fflush(stderr);
    for (int i = 0; i < 2; ++i) {
        dup2(saved_[i], i + 1);
        close(saved_[i]);
    }
    std::ifstream in(path_);
    std::stringstream text;
    text << in.rdbuf();
    std::remove(path_.c_str());
    return text.str();
}

CapturedOutput::~CapturedOutput() { Finish(); }

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

}  // namespace androidtest
