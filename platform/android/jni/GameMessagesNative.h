#pragma once
#include <jni.h>

#include "engine/host/HostCallbackQueue.h"

namespace platform::jni {

// The native side of org.ringpour.host.GameMessages.send(objectName, methodName, text): the one way
// Java code answers the game. It may be called from any Java thread; each call is posted to the
// queue of the running game, which the scene drains on the game's thread before its next frame
// (and delivers only to active objects with that method registered). Answers that arrive while no
// game is routed (before the first session, between two) wait and go to the next queue routed.
class GameMessagesNative {
public:
    // Binds the native method on the entry class. False with a Java exception pending when it fails.
    static bool Register(JNIEnv* env, jclass entryClass);
    // Where answers go from now on; null holds them. Routing a queue also ends a Close.
    static void Route(engine::HostCallbackQueue* queue);
    // The game has quit for good (its Java host is stopping): answers held are dropped, and every
    // later one is refused until a queue is routed again. Safe to call while Java threads still send.
    static void Close();
    // False when the answer was refused (after Close).
    static bool Post(engine::HostCallback callback);
};

}  // namespace platform::jni
