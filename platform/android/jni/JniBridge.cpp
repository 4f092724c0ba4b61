/*
 * Lets the game call Java methods by name with string arguments, and hold Java objects behind
 * numeric ids. The constructor looks up the class loader and method ids that later calls rely on,
 * and binds the entry class through which Java answers. Calls go through InvokeStatic or
 * InvokeInstance into Invoke, which takes method ids from a cache and turns a Java exception into
 * a log line and an empty Outcome. Whatever outlives a call is kept as a global reference, until
 * ReleaseObject, DropActivity or the destructor deletes it.
 */
#include "platform/android/jni/JniBridge.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "platform/android/jni/GameMessagesNative.h"
#include "platform/android/jni/JavaText.h"
#include "platform/android/jni/LocalRef.h"

namespace platform::jni {

namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;

// JNI's FindClass wants slashes where ClassLoader.loadClass wants dots, so a.b.C becomes a/b/C for
// the former.
std::string SlashName(std::string name) {
    std::replace(name.begin(), name.end(), '.', '/');
    return name;
}

// Detaches the thread from the JVM when the thread ends, for threads the bridge attached itself.
struct ThreadDetacher {
    // Set only by Env after it attached the thread itself; threads that were already attached are
    // not detached here.
    JavaVM* vm = nullptr;
    ~ThreadDetacher() {
        if (vm) vm->DetachCurrentThread();
    }
};

// The two jni.h versions declare the first parameter differently: JNIEnv** on Android, void** on
// the desktop.
jint AttachThread(JavaVM* vm, JNIEnv** env) {
#ifdef __ANDROID__
    return vm->AttachCurrentThread(env, nullptr);
#else
    return vm->AttachCurrentThread(reinterpret_cast<void**>(env), nullptr);
#endif
}

}  // namespace

// Every argument is a string, so the count alone fixes the parameter part. Two arguments with a
// text result give (Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String; and without one the
// ending is )V.
std::string JniBridge::Signature(size_t argCount, bool returnsText) {
    std::string sig = "(";
    for (size_t i = 0; i < argCount; ++i) sig += "Ljava/lang/String;";
    sig += returnsText ? ")Ljava/lang/String;" : ")V";
    return sig;
}

JniBridge::JniBridge(JavaVM* vm, engine::Log& log) : vm_(vm), log_(log) {
    JNIEnv* env = Env();
    if (!env) return;
    LocalRef<jclass> object(env, env->FindClass("java/lang/Object"));
    LocalRef<jclass> classClass(env, env->FindClass("java/lang/Class"));
    LocalRef<jclass> loaderClass(env, env->FindClass("java/lang/ClassLoader"));
    if (ClearException(env, "looking up the JVM's own classes")) return;
    toString_ = env->GetMethodID(object.get(), "toString", "()Ljava/lang/String;");
    getName_ = env->GetMethodID(classClass.get(), "getName", "()Ljava/lang/String;");
    loadClass_ = env->GetMethodID(loaderClass.get(), "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    const jmethodID systemLoader =
        env->GetStaticMethodID(loaderClass.get(), "getSystemClassLoader", "()Ljava/lang/ClassLoader;");
    if (ClearException(env, "looking up the JVM's own methods")) return;

    // A missing entry class is logged but does not end the setup: outgoing calls can still work
    // through the system class loader chosen below.
    LocalRef<jclass> entry(env, env->FindClass(kEntryClass));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        log_.Error(std::string("JNI: ") + SlashName(kEntryClass) +
                   " is not on the class path; the host's answers cannot reach the game");
    }
    LocalRef<jobject> loader;
    if (entry) {
        // On a thread attached from native code, FindClass searches the system loader, which on
        // Android does not know the app's classes. The loader that loaded the entry class does, so
        // it is kept for later lookups.
        const jmethodID getClassLoader = env->GetMethodID(classClass.get(), "getClassLoader", "()Ljava/lang/ClassLoader;");
        if (!ClearException(env, "looking up Class.getClassLoader"))
            loader = LocalRef<jobject>(env, env->CallObjectMethod(entry.get(), getClassLoader));
        ClearException(env, "asking for the game's class loader");
        currentActivity_ = env->GetStaticFieldID(entry.get(), "currentActivity", "Ljava/lang/Object;");
        // Without this field CurrentActivity answers 0, while the rest of the bridge goes on
        // working.
        if (ClearException(env, "looking up GameMessages.currentActivity")) currentActivity_ = nullptr;
        // The entry class is kept only when its native method was bound. CurrentActivity needs it
        // too, so a failed binding also makes that answer 0.
        if (GameMessagesNative::Register(env, entry.get())) entry_ = static_cast<jclass>(env->NewGlobalRef(entry.get()));
        else ClearException(env, "binding GameMessages.send");
    }
    if (!loader) {
        loader = LocalRef<jobject>(env, env->CallStaticObjectMethod(loaderClass.get(), systemLoader));
        ClearException(env, "asking for the system class loader");
    }
    // The local reference ends with this constructor, so the loader has to be kept as a global
    // one.
    if (loader) loader_ = env->NewGlobalRef(loader.get());
}

JniBridge::~JniBridge() {
    JNIEnv* env = Env();
    if (!env) return;
    // This covers the current activity's object as well, since it sits in the same table. Its
    // class is not in classes_ and is deleted separately below.
    for (auto& [id, object] : objects_) env->DeleteGlobalRef(object.ref);
    for (auto& [name, cls] : classes_)
        if (cls) env->DeleteGlobalRef(cls);
    if (activityClass_) env->DeleteGlobalRef(activityClass_);
    if (loader_) env->DeleteGlobalRef(loader_);
    if (entry_) env->DeleteGlobalRef(entry_);
}

// A JNIEnv belongs to one thread, so each operation asks for it afresh instead of storing it. A
// thread the JVM does not know yet is attached here, and null means that failed.
JNIEnv* JniBridge::Env() {
    JNIEnv* env = nullptr;
    if (vm_->GetEnv(reinterpret_cast<void**>(&env), kJniVersion) == JNI_OK) return env;
    if (AttachThread(vm_, &env) != JNI_OK) {
        ReportOnce("JNI: this thread cannot be attached to the JVM");
        return nullptr;
    }
    // Being thread_local, it is destroyed when this thread ends and detaches it then. Android
    // aborts the process if a thread exits while still attached.
    thread_local ThreadDetacher detacher;
    detacher.vm = vm_;
    return env;
}

void JniBridge::ReportOnce(const std::string& line) {
    // The whole line is the key, so the same failure is logged once however often a call repeats,
    // while a different class or method still gets its own line.
    if (reported_.insert(line).second) log_.Error(line);
}

// Runs Java code, so no exception may be pending on entry; ClearException clears it first.
std::string JniBridge::Describe(JNIEnv* env, jthrowable error) {
    if (!error || !toString_) return "a Java exception";
    LocalRef<jstring> text(env, static_cast<jstring>(env->CallObjectMethod(error, toString_)));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();  // toString itself threw
        return "a Java exception";
    }
    return ReadJavaString(env, text.get()).value_or("a Java exception");
}

bool JniBridge::ClearException(JNIEnv* env, const std::string& during) {
    if (!env->ExceptionCheck()) return false;
    LocalRef<jthrowable> error(env, env->ExceptionOccurred());
    // The throwable is taken before clearing, which would lose it, and described after, because
    // toString must not be called with an exception pending.
    env->ExceptionClear();
    log_.Error("JNI: " + during + " threw " + Describe(env, error.get()));
    return true;
}

jclass JniBridge::FindClass(JNIEnv* env, const std::string& className) {
    // A stored null is a valid hit: it records that the class was not found, and the search is not
    // repeated.
    if (auto it = classes_.find(className); it != classes_.end()) return it->second;
    LocalRef<jclass> found;
    if (loader_) {
        LocalRef<jstring> name(env, NewJavaString(env, className));
        // If the name string could not be made, its exception is still pending and loadClass must
        // not be called; the check below then treats the class as not found.
        if (!env->ExceptionCheck())
            found = LocalRef<jclass>(env, static_cast<jclass>(env->CallObjectMethod(loader_, loadClass_, name.get())));
    } else {
        found = LocalRef<jclass>(env, env->FindClass(SlashName(className).c_str()));
    }
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        found.Reset();
    }
    // The cache outlives this call, so it needs a global reference. That reference also keeps the
    // class loaded, which the cached method ids depend on.
    jclass global = found ? static_cast<jclass>(env->NewGlobalRef(found.get())) : nullptr;
    classes_[className] = global;
    if (!global) ReportOnce("JNI: class " + className + " not found");
    return global;
}

jmethodID JniBridge::FindMethod(JNIEnv* env, jclass cls, const std::string& className, const std::string& method,
                                const std::string& signature, bool isStatic) {
    // Signature and static flag are part of the key because one name can have overloads: the same
    // method with one and with two arguments gets two entries.
    const auto key = std::make_tuple(className, method, signature, isStatic);
    if (auto it = methods_.find(key); it != methods_.end()) return it->second;
    const jmethodID id = isStatic ? env->GetStaticMethodID(cls, method.c_str(), signature.c_str())
                                  : env->GetMethodID(cls, method.c_str(), signature.c_str());
    // A failed lookup returns null and leaves an error pending, which would make the next JNI
    // calls illegal. The null is cached like a missing class.
    if (env->ExceptionCheck()) env->ExceptionClear();  // NoSuchMethodError
    methods_[key] = id;
    if (!id)
        ReportOnce("JNI: no " + std::string(isStatic ? "static " : "") + "method " + className + "." + method +
                   signature);
    return id;
}

// A null target means a static call on cls; otherwise cls must be the target's class. An empty
// Outcome means the method did not complete, whereas called being true with no text means it
// returned null or was void.
JniBridge::Outcome JniBridge::Invoke(jclass cls, jobject target, const std::string& className,
                                     const std::string& method, const std::vector<std::string>& args,
                                     bool returnsText) {
    JNIEnv* env = Env();
    if (!env) return {};
    const jmethodID id = FindMethod(env, cls, className, method, Signature(args.size(), returnsText), !target);
    if (!id) return {};

    // These own the Java strings until the call is over, since values holds only bare handles to
    // them. Reserving first avoids moving them while the vector fills.
    std::vector<LocalRef<jstring>> strings;
    std::vector<jvalue> values(args.size());
    strings.reserve(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        strings.emplace_back(env, NewJavaString(env, args[i]));
        if (ClearException(env, "making the arguments of " + className + "." + method)) return {};
        values[i].l = strings.back().get();
    }

    Outcome outcome;
    LocalRef<jstring> result;
    // The variants ending in A take the arguments as an array, which suits a count known only at
    // run time.
    if (target && returnsText) result = LocalRef<jstring>(env, static_cast<jstring>(env->CallObjectMethodA(target, id, values.data())));
    else if (target) env->CallVoidMethodA(target, id, values.data());
    else if (returnsText) result = LocalRef<jstring>(env, static_cast<jstring>(env->CallStaticObjectMethodA(cls, id, values.data())));
    else env->CallStaticVoidMethodA(cls, id, values.data());
    // Checked before the result is read, because a returned reference means nothing after an
    // exception.
    if (ClearException(env, className + "." + method)) return {};
    outcome.called = true;
    if (returnsText) outcome.text = ReadJavaString(env, result.get());
    return outcome;
}

JniBridge::Outcome JniBridge::InvokeStatic(const std::string& className, const std::string& method,
                                           const std::vector<std::string>& args, bool returnsText) {
    JNIEnv* env = Env();
    if (!env) return {};
    const jclass cls = FindClass(env, className);
    if (!cls) return {};
    return Invoke(cls, nullptr, className, method, args, returnsText);
}

JniBridge::Outcome JniBridge::InvokeInstance(ObjectId object, const std::string& method,
                                             const std::vector<std::string>& args, bool returnsText) {
    const auto it = objects_.find(object);
    if (it == objects_.end()) {
        log_.Error("JNI: call of " + method + " on unknown object " + std::to_string(object));
        return {};
    }
    // The class was stored with the object, so no lookup by name is needed.
    return Invoke(it->second.cls, it->second.ref, it->second.className, method, args, returnsText);
}

engine::NativeBridge::ObjectId JniBridge::NewObject(const std::string& className) {
    JNIEnv* env = Env();
    if (!env) return 0;
    const jclass cls = FindClass(env, className);
    if (!cls) return 0;
    // JNI treats a constructor as an instance method with this special name and a void result.
    // Only the one without parameters is looked up.
    const jmethodID constructor = FindMethod(env, cls, className, "<init>", "()V", false);
    if (!constructor) return 0;
    LocalRef<jobject> made(env, env->NewObject(cls, constructor));
    if (ClearException(env, "new " + className + "()") || !made) return 0;
    const ObjectId id = nextId_++;
    // The object gets its own global reference, but cls is shared with the class cache. That is
    // why ReleaseObject deletes only the object's reference.
    objects_[id] = Object{env->NewGlobalRef(made.get()), cls, className};
    return id;
}

void JniBridge::ReleaseObject(ObjectId object) {
    // 0 is "no object"; the activity belongs to the Java side, not to whoever asked for it.
    if (object == 0 || object == activityId_) return;
    const auto it = objects_.find(object);
    if (it == objects_.end()) {
        log_.Error("JNI: release of unknown object " + std::to_string(object));
        return;
    }
    if (JNIEnv* env = Env()) env->DeleteGlobalRef(it->second.ref);
    objects_.erase(it);
}

std::string JniBridge::ClassName(JNIEnv* env, jclass cls) {
    LocalRef<jstring> name(env, static_cast<jstring>(env->CallObjectMethod(cls, getName_)));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return "?";
    }
    return ReadJavaString(env, name.get()).value_or("?");
}

void JniBridge::DropActivity(JNIEnv* env) {
    if (!activityId_) return;
    // The entry is sure to exist while activityId_ is set, because ReleaseObject refuses that id.
    // After this the old id is unknown, and calls with it are logged and fail.
    env->DeleteGlobalRef(objects_[activityId_].ref);
    objects_.erase(activityId_);
    env->DeleteGlobalRef(activityClass_);
    activityClass_ = nullptr;
    activityId_ = 0;
}

engine::NativeBridge::ObjectId JniBridge::CurrentActivity() {
    JNIEnv* env = Env();
    if (!env || !entry_ || !currentActivity_) return 0;
    LocalRef<jobject> activity(env, env->GetStaticObjectField(entry_, currentActivity_));
    if (!activity) {
        DropActivity(env);
        return 0;
    }
    // Handles can differ for one object, so they are compared through the JVM. While the activity
    // stays the same, callers keep getting the same id.
    if (activityId_ && env->IsSameObject(activity.get(), objects_[activityId_].ref)) return activityId_;
    DropActivity(env);  // a new activity (Android recreates it on some configuration changes)
    LocalRef<jclass> cls(env, env->GetObjectClass(activity.get()));
    // Taken from the object itself rather than looked up by name, so it is held outside classes_
    // and DropActivity must delete it.
    activityClass_ = static_cast<jclass>(env->NewGlobalRef(cls.get()));
    activityId_ = nextId_++;
    objects_[activityId_] = Object{env->NewGlobalRef(activity.get()), activityClass_, ClassName(env, cls.get())};
    return activityId_;
}

bool JniBridge::CallStatic(const std::string& className, const std::string& method,
                           const std::vector<std::string>& args) {
    return InvokeStatic(className, method, args, false).called;
}

std::optional<std::string> JniBridge::CallStaticText(const std::string& className, const std::string& method,
                                                     const std::vector<std::string>& args) {
    // Nullopt covers both a failed call and a Java method that returned null; the log tells them
    // apart only when a failure was reported.
    return InvokeStatic(className, method, args, true).text;
}

bool JniBridge::CallInstance(ObjectId object, const std::string& method, const std::vector<std::string>& args) {
    return InvokeInstance(object, method, args, false).called;
}

std::optional<std::string> JniBridge::CallInstanceText(ObjectId object, const std::string& method,
                                                       const std::vector<std::string>& args) {
    return InvokeInstance(object, method, args, true).text;
}

}  // namespace platform::jni
