/*
 * Loads and saves whole files as text and renders the level and layout lists as JSON, both through
 * one template that puts each item on a line of its own.
 */
#include "app/leveltool/ConfigFiles.h"

#include <fstream>
#include <sstream>

namespace leveltool {
namespace {

template <typename Item>
std::string ListText(const char* key, const std::vector<Item>& items) {
    std::string text = std::string("{\n  \"") + key + "\": [\n";
    // The comma is left off after the last item, since JSON allows no trailing one.
    for (size_t i = 0; i < items.size(); ++i)
        text += "    " + nlohmann::json(items[i]).dump() + (i + 1 < items.size() ? ",\n" : "\n");
    return text + "  ]\n}\n";
}

}  // namespace

std::optional<std::string> ConfigFiles::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool ConfigFiles::Write(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing first lets a write error still held in the buffer show in the result.
    return static_cast<bool>(out.flush());
}

std::string ConfigFiles::LevelText(const game::LevelData& levels) { return ListText("levels", levels.levels); }

std::string ConfigFiles::LayoutText(const game::Root& layout) { return ListText("columnCounts", layout.columnCounts); }

}  // namespace leveltool
