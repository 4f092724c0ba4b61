#pragma once
#include <memory>
#include <string>

#include "engine/host/NativeBridge.h"

namespace engine {
class Log;
class HostCallbackQueue;
}  // namespace engine

namespace platform::jni {

class JniBridge;

// The desktop's Java host: an embedded JVM with the host code's class path, the JNI bridge to it,
// and the route of its answers into the running game's callback queue.
class JvmHost {
public:
    // Null, with `error` saying why, when the JVM cannot be started.
    static std::unique_ptr<JvmHost> Start(const std::string& classPath, engine::Log& log, std::string& error);
    ~JvmHost();

    engine::NativeBridge& bridge();
    // Where the host's answers go from now on (null holds them until a queue is routed).
    void RouteAnswers(engine::HostCallbackQueue* queue);

private:
    explicit JvmHost(std::unique_ptr<JniBridge> bridge);
    std::unique_ptr<JniBridge> bridge_;
};

}  // namespace platform::jni
