/*
 * Carries messages from Java threads into the running game's queue. Send turns the three Java
 * strings into a callback, and Post puts it in the routed queue, or in a holding queue while none
 * is routed. One mutex covers both Post and Route.
 */
#include "platform/android/jni/GameMessagesNative.h"

#include <mutex>

#include "platform/android/jni/JavaText.h"

namespace platform::jni {

namespace {

std::mutex& RouteMutex() {
    static std::mutex mutex;
    return mutex;
}
engine::HostCallbackQueue* routed = nullptr;
engine::HostCallbackQueue& Held() {
    static engine::HostCallbackQueue held;
    return held;
}

void JNICALL Send(JNIEnv* env, jclass, jstring objectName, jstring methodName, jstring text) {
    // A null Java string arrives as empty text.
    GameMessagesNative::Post({ReadJavaString(env, objectName).value_or(""),
                              ReadJavaString(env, methodName).value_or(""),
                              ReadJavaString(env, text).value_or("")});
}

}  // namespace

bool GameMessagesNative::Register(JNIEnv* env, jclass entryClass) {
    static const JNINativeMethod methods[] = {
        {const_cast<char*>("send"), const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&Send)},
    };
    return env->RegisterNatives(entryClass, methods, 1) == JNI_OK;
}

void GameMessagesNative::Route(engine::HostCallbackQueue* queue) {
    const std::lock_guard lock(RouteMutex());
    routed = queue;
    // Moving the held messages under the same lock keeps them ahead of any message posted after
    // the switch.
    if (routed)
        for (engine::HostCallback& held : Held().TakeAll()) routed->Post(std::move(held));
}

void GameMessagesNative::Post(engine::HostCallback callback) {
    const std::lock_guard lock(RouteMutex());
    (routed ? *routed : Held()).Post(std::move(callback));
}

}  // namespace platform::jni
