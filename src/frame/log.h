#pragma once
// The game's log: events worth a line that the player is not shown (a cup
// round that could not be completed and the like). Lines go to stderr unless
// a sink is installed (tests).
#include <functional>
#include <string>

void LogLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
using LogSink = std::function<void(const std::string& line)>;
void SetLogSink(LogSink sink);   // empty: stderr again
