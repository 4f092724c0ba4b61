#pragma once
#include <jni.h>

#include <map>
#include <set>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/host/NativeBridge.h"

namespace engine {
class Log;
}

namespace platform::jni {

// The engine's native bridge over JNI: Java classes by name, objects made with their constructor
// without arguments, static and instance methods called by name with String arguments, returning
// nothing or a String.
//
// Classes are loaded once, through the class loader of the engine's Java entry class
// (org.ringpour.host.GameMessages), and kept as global references with their method ids: FindClass
// on a thread attached from native code only sees the system classes. Every local reference a
// call makes is released before it returns. A Java exception thrown by a called method is cleared
// and written as one error line; a class or method that does not exist is written as one error
// line when it is first asked for and fails quietly after that. Either way the caller gets false /
// nullopt and the game goes on.
//
// Calls come from the game's thread; a thread not yet known to the JVM is attached on its first
// call and detached when it ends.
class JniBridge : public engine::NativeBridge {
public:
    static constexpr const char* kEntryClass = "org/ringpour/host/GameMessages";

    // `vm` must outlive the bridge. Make it on a thread that sees the game's classes (on Android the
    // thread the activity started; on the desktop the thread that created the JVM).
    JniBridge(JavaVM* vm, engine::Log& log);
    ~JniBridge() override;
    JniBridge(const JniBridge&) = delete;
    JniBridge& operator=(const JniBridge&) = delete;

    // Whether the entry class was found and its native `send` bound, so host answers can come back.
    bool answersConnected() const { return entry_ != nullptr; }

    ObjectId NewObject(const std::string& className) override;
    void ReleaseObject(ObjectId object) override;
    ObjectId CurrentActivity() override;
    bool CallStatic(const std::string& className, const std::string& method,
                    const std::vector<std::string>& args) override;
    std::optional<std::string> CallStaticText(const std::string& className, const std::string& method,
                                              const std::vector<std::string>& args) override;
    bool CallInstance(ObjectId object, const std::string& method, const std::vector<std::string>& args) override;
    std::optional<std::string> CallInstanceText(ObjectId object, const std::string& method,
                                                const std::vector<std::string>& args) override;

    // The JNI signature of a method taking `argCount` Strings and returning void or String.
    static std::string Signature(size_t argCount, bool returnsText);

private:
    struct Object {
        jobject ref;  // global
        jclass cls;   // global, owned by classes_ (or activityClass_ for the activity)
        std::string className;
    };
    struct Outcome {
        bool called = false;
        std::optional<std::string> text;
    };

    JNIEnv* Env();
    // Writes a pending Java exception as one error line and clears it; true when there was one.
    bool ClearException(JNIEnv* env, const std::string& during);
    std::string Describe(JNIEnv* env, jthrowable error);
    void ReportOnce(const std::string& line);
    // The class with this binary name (dots), or null once reported.
    jclass FindClass(JNIEnv* env, const std::string& className);
    jmethodID FindMethod(JNIEnv* env, jclass cls, const std::string& className, const std::string& method,
                         const std::string& signature, bool isStatic);
    Outcome Invoke(jclass cls, jobject target, const std::string& className, const std::string& method,
                   const std::vector<std::string>& args, bool returnsText);
    Outcome InvokeStatic(const std::string& className, const std::string& method,
                         const std::vector<std::string>& args, bool returnsText);
    Outcome InvokeInstance(ObjectId object, const std::string& method, const std::vector<std::string>& args,
                           bool returnsText);
    std::string ClassName(JNIEnv* env, jclass cls);
    void DropActivity(JNIEnv* env);

    JavaVM* vm_;
    engine::Log& log_;
    jclass entry_ = nullptr;    // global; null when the entry class is not on the class path
    jobject loader_ = nullptr;  // global
    jmethodID loadClass_ = nullptr;
    jmethodID toString_ = nullptr;
    jmethodID getName_ = nullptr;
    jfieldID currentActivity_ = nullptr;

    std::map<std::string, jclass> classes_;  // null: not found (reported)
    std::map<std::tuple<std::string, std::string, std::string, bool>, jmethodID> methods_;  // null: missing
    std::set<std::string> reported_;
    std::map<ObjectId, Object> objects_;
    ObjectId activityId_ = 0;
    jclass activityClass_ = nullptr;  // global, class of the activity object
    ObjectId nextId_ = 1;
};

}  // namespace platform::jni
