#include "platform/android/jni/JvmHost.h"

#include "platform/android/jni/EmbeddedJvm.h"
#include "platform/android/jni/GameMessagesNative.h"
#include "platform/android/jni/JniBridge.h"

namespace platform::jni {

std::unique_ptr<JvmHost> JvmHost::Start(const std::string& classPath, engine::Log& log, std::string& error) {
    JavaVM* vm = EmbeddedJvm::Start({classPath, {}}, error);
    if (!vm) return nullptr;
    return std::unique_ptr<JvmHost>(new JvmHost(std::make_unique<JniBridge>(vm, log)));
}

JvmHost::JvmHost(std::unique_ptr<JniBridge> bridge) : bridge_(std::move(bridge)) {}

// The game has quit: a Java thread still sending is refused from now on, safely.
JvmHost::~JvmHost() { GameMessagesNative::Close(); }

engine::NativeBridge& JvmHost::bridge() { return *bridge_; }

void JvmHost::RouteAnswers(engine::HostCallbackQueue* queue) { GameMessagesNative::Route(queue); }

}  // namespace platform::jni
