#pragma once
#include <map>
#include <string>

namespace platform::desktop {

// The host's switches ("getSP" / "setSP") as earlier versions kept them: key -> value texts in a small
// JSON file. They now live in the host's store; the file is only read, once, to move them there.
class SwitchFile {
public:
    // The switches in the file at `path`; none when it is missing or not a JSON object of texts.
    static std::map<std::string, std::string> Read(const std::string& path);
};

}  // namespace platform::desktop
