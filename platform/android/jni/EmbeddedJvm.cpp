/*
 * Loads libjvm at run time, creates the process's Java virtual machine and remembers what it was
 * started with. Start holds a lock for its whole run: it answers from the remembered record if
 * there is one, otherwise it gets JNI_CreateJavaVM from OpenLibjvm and builds the option list. The
 * record is written only after creation succeeds, so a failed start can be tried again.
 */
#include "platform/android/jni/EmbeddedJvm.h"

#include <dlfcn.h>

#include <cstdlib>
#include <mutex>

namespace platform::jni {

namespace {

using CreateJavaVM = jint (*)(JavaVM**, void**, void*);

struct Running {
    // Null until a start succeeds. The classPath beside it is the caller's own, without the
    // engine's entry, so Start compares like with like.
    JavaVM* vm = nullptr;
    std::string classPath;
    std::vector<std::string> vmOptions;
};

Running& TheJvm() {
    static Running running;
    return running;
}

// The engine's own Java classes (the answer entry point) go on the class path behind the host's.
std::string FullClassPath(const std::string& classPath) {
#ifdef RINGPOUR_ENGINE_CLASSES
    const std::string ours = RINGPOUR_ENGINE_CLASSES;
    // The empty case is separate because a leading ':' would add an empty entry, which Java reads
    // as the current directory.
    return classPath.empty() ? ours : classPath + ":" + ours;
#else
    return classPath;
#endif
}

CreateJavaVM OpenLibjvm(std::string& error) {
    std::string tried;
    for (const std::string& candidate : EmbeddedJvm::LibraryCandidates()) {
        if (void* lib = dlopen(candidate.c_str(), RTLD_NOW | RTLD_GLOBAL)) {
            // A library that opens but lacks the symbol counts as tried, and the search goes on.
            if (auto create = reinterpret_cast<CreateJavaVM>(dlsym(lib, "JNI_CreateJavaVM"))) return create;
        }
        tried += (tried.empty() ? "" : ", ") + candidate;
    }
    error = "no libjvm found (tried " + tried + "); install a JDK (openjdk-17-jdk-headless) or set JAVA_HOME";
    return nullptr;
}

}  // namespace

std::vector<std::string> EmbeddedJvm::LibraryCandidates() {
    std::vector<std::string> out;
    if (const char* home = std::getenv("JAVA_HOME"); home && *home)
        out.push_back(std::string(home) + "/lib/server/libjvm.so");
#ifdef RINGPOUR_LIBJVM
    out.push_back(RINGPOUR_LIBJVM);
#endif
    out.push_back("libjvm.so");
    return out;
}

JavaVM* EmbeddedJvm::Start(const Options& options, std::string& error) {
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    Running& running = TheJvm();
    if (running.vm) {
        if (running.classPath == options.classPath && running.vmOptions == options.vmOptions) return running.vm;
        error = "a JVM is already running in this process with other options";
        return nullptr;
    }
    const CreateJavaVM create = OpenLibjvm(error);
    if (!create) return nullptr;

    std::vector<std::string> texts = {"-Djava.class.path=" + FullClassPath(options.classPath)};
    texts.insert(texts.end(), options.vmOptions.begin(), options.vmOptions.end());
    std::vector<JavaVMOption> vmOptions(texts.size());
    // Each option points into texts, so texts must be complete here and outlive the create call.
    for (size_t i = 0; i < texts.size(); ++i) vmOptions[i].optionString = texts[i].data();
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(vmOptions.size());
    args.options = vmOptions.data();
    args.ignoreUnrecognized = JNI_FALSE;

    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (create(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        error = "the JVM did not start";
        return nullptr;
    }
    running = Running{vm, options.classPath, options.vmOptions};
    return vm;
}

}  // namespace platform::jni
