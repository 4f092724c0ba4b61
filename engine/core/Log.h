#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

// A log line as the program wrote it. Sinks receive every line in the order it was written.
struct LogLine {
    LogLevel level;
    std::string text;
};

using LogSink = std::function<void(const LogLine&)>;

// The engine log. Not a singleton: each engine context owns one, and tests give it their own sinks.
class Log {
public:
    // Adds a sink; returns its id for RemoveSink.
    int AddSink(LogSink sink);
    void RemoveSink(int id);

    void Info(std::string_view text);
    void Error(std::string_view text);
    void Write(LogLevel level, std::string_view text);

private:
    struct Entry {
        int id;
        LogSink sink;
    };
    std::vector<Entry> sinks_;
    int nextId_ = 1;
};

// Sink that writes "[info] text" / "[error] text" lines to stderr.
LogSink StderrSink();
// Sink that appends plain lines to a file (opened once, flushed per line). Empty sink if the file
// cannot be opened.
LogSink FileSink(const std::string& path);

}  // namespace engine
