/*
 * Formats each line into a fixed buffer and passes it to the installed sink, or to stderr without
 * one.
 */
#include "frame/log.h"

#include <cstdarg>
#include <cstdio>
#include <utility>

namespace {
LogSink& Sink() {
    static LogSink sink;
    return sink;
}
}  // namespace

void SetLogSink(LogSink sink) { Sink() = std::move(sink); }

void LogLine(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    // Text beyond 511 characters is cut.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (Sink()) {
        Sink()(text);
        return;
    }
    std::fprintf(stderr, "vardolin98: %s\n", text);
}
