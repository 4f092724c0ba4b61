#include "platform/desktop/host/SwitchFile.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace platform::desktop {

SwitchFile::SwitchFile(std::string path) : path_(std::move(path)) {
    std::ifstream in(path_);
    if (!in) return;
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_object()) return;
    for (const auto& [key, value] : json.items())
        if (value.is_string()) values_[key] = value.get<std::string>();
}

std::optional<std::string> SwitchFile::Get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool SwitchFile::Set(const std::string& key, const std::string& value) {
    values_[key] = value;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
    const std::string temp = path_ + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        if (!out) return false;
        out << nlohmann::json(values_).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
        if (!out.flush()) return false;
    }
    std::filesystem::rename(temp, path_, ec);
    return !ec;
}

}  // namespace platform::desktop
