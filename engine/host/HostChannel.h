#pragma once
#include <optional>
#include <string>

namespace engine {

class NativeBridge;

// Messages to the host class through the native bridge. Each message makes a new object of the host
// class (its constructor without arguments) and, through it, calls the class's static method named
// by the message with the one text argument (none at all when `argument` is nullopt).
class HostChannel {
public:
    HostChannel(NativeBridge& bridge, std::string hostClass) : bridge_(bridge), hostClass_(std::move(hostClass)) {}
    void Send(const std::string& method, std::optional<std::string> argument);
    // Same, expecting a text result; the empty text when the host returned none.
    std::string Query(const std::string& method, const std::string& argument);
    const std::string& hostClass() const { return hostClass_; }

private:
    NativeBridge& bridge_;
    std::string hostClass_;
};

}  // namespace engine
