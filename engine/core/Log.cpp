#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>

namespace engine {

int Log::AddSink(LogSink sink) {
    const int id = nextId_++;
    // An empty sink (e.g. a FileSink whose file could not be opened) is accepted and ignored, so
    // callers need not check before adding.
    if (sink) sinks_.push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    std::erase_if(sinks_, [id](const Entry& entry) { return entry.id == id; });
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }

void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    const LogLine line{level, std::string(text)};
    // A sink may add or remove sinks while it runs; the line goes to the sinks present when it was
    // written, and the list being walked is never the one being changed.
    const std::vector<Entry> sinks = sinks_;
    for (const Entry& entry : sinks) entry.sink(line);
}

LogSink StderrSink() {
    return [](const LogLine& line) {
        const std::string out =
            (line.level == LogLevel::Error ? "[error] " : "[info] ") + line.text + '\n';
        // One write per line keeps lines whole when several threads or processes share stderr.
        std::fwrite(out.data(), 1, out.size(), stderr);
    };
}

LogSink FileSink(const std::string& path) {
    auto file = std::make_shared<std::ofstream>(path, std::ios::out | std::ios::app);
    if (!*file) return {};
    // Flushed per line so the file holds every line written before a crash.
    return [file](const LogLine& line) {
        *file << line.text << '\n';
        file->flush();
    };
}

}  // namespace engine
