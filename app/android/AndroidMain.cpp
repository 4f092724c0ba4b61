// The game's entry points on Android. SDL's activity loads this library and runs SDL_main on a
// thread of its own; the JVM calls JNI_OnLoad when the library is loaded.
#include <SDL.h>
#include <SDL_main.h>
#include <jni.h>

#include "platform/android/jni/GameMessagesNative.h"
#include "platform/android/jni/JniBridge.h"
#include "app/android/AndroidGame.h"

// Binds GameMessages.send as soon as the library is in, so host code may answer before the game runs
// (answers wait for the game then).
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    jclass entry = env->FindClass(platform::jni::JniBridge::kEntryClass);
    if (!entry) {
        env->ExceptionClear();
        return JNI_VERSION_1_6;
    }
    if (!platform::jni::GameMessagesNative::Register(env, entry)) env->ExceptionClear();
    env->DeleteLocalRef(entry);
    return JNI_VERSION_1_6;
}

int main(int, char**) {
    app::android::AndroidGame game;
    return game.Run();
}
