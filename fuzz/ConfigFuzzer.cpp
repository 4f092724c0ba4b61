// The configuration check over hostile text: the input is split at its first NUL byte into the level
// list and the layout list. The check must answer every input with ok or one short error line,
// and what it accepts must build its records.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/core/ConfigValidator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    const std::string levels = input.substr(0, split);
    const std::string layout = split == std::string::npos ? std::string("{\"columnCounts\":[]}") : input.substr(split + 1);
    const std::vector<int> markers{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const game::ConfigCheck check = game::CheckConfigs(levels, layout, markers);
    if (check.ok == !check.error.empty()) std::abort();  // exactly one of the two
    if (check.error.size() > 400) std::abort();          // an error line stays short
    if (check.ok && check.levels.levels.empty()) std::abort();
    return 0;
}
