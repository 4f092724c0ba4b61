#include "platform/android/jni/GameMessagesNative.h"

#include <mutex>
#include <new>

#include "platform/android/jni/JavaText.h"

namespace platform::jni {

namespace {

// Where answers go. Java threads may call send until the process ends, also after main has
// returned and while static objects are being destroyed: this state is therefore never destroyed
// (it lives in static storage and its destructor never runs), so a late call finds a whole mutex
// and queue rather than freed ones.
struct RouteState {
    std::mutex mutex;
    engine::HostCallbackQueue* routed = nullptr;
    engine::HostCallbackQueue held;
    bool closed = false;  // the game has quit: answers are refused until a game is routed again
};

RouteState& State() {
    alignas(RouteState) static unsigned char storage[sizeof(RouteState)];
    static RouteState* const state = new (storage) RouteState();
    return *state;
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
    RouteState& state = State();
    const std::lock_guard lock(state.mutex);
    state.routed = queue;
    if (!queue) return;
    state.closed = false;
    for (engine::HostCallback& held : state.held.TakeAll()) queue->Post(std::move(held));
}

void GameMessagesNative::Close() {
    RouteState& state = State();
    const std::lock_guard lock(state.mutex);
    state.routed = nullptr;
    state.closed = true;
    state.held.TakeAll();
}

bool GameMessagesNative::Post(engine::HostCallback callback) {
    RouteState& state = State();
    const std::lock_guard lock(state.mutex);
    if (state.closed) return false;
    (state.routed ? *state.routed : state.held).Post(std::move(callback));
    return true;
}

}  // namespace platform::jni
