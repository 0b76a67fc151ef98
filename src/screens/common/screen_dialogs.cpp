/*
 * Holds the shared screen dialogs and match options flag, and writes a line to stderr for what was
 * shown when tracing is on.
 */
#include "screens/common/screen_dialogs.h"

#include <cstdio>
#include <cstdlib>

CScreenDialogs g_screenDialogs;
int g_matchOptionsShown = 0;

namespace {
bool Tracing() {
    // Read once: unset, empty or starting with 0 means off.
    static const bool on = [] {
        const char* v = std::getenv("VARDOLIN98_TRACE");
        return v && *v && *v != '0';
    }();
    return on;
}
}  // namespace

void TraceShown(const char* what) {
    if (!Tracing()) return;
    std::fprintf(stderr, "shown %s\n", what);
    std::fflush(stderr);
}

void TraceShown(int screenId) {
    if (!Tracing()) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", screenId);
    TraceShown(text);
}
