#pragma once
#include <cstdint>
#include <cstring>

// The one exception type of the game: a code and a short text for the user or the log.
// Thrown and caught by value.
class CGFXException {
public:
    enum : int32_t {
        kGeneral = -0x10000,
        kFileNotFound = -0xffff,
        kOutOfMemory = -0xfffe,
        kAbort = -0xfffd,
        kStreamFailed = -0xfffc,  // a record's stream was closed, a write fell short or a stored form is bad
        kModalFailed = -0xfffb,   // a modal loop was abandoned: a quit request, EndModal(-1), or run twice
        kLeaveGame = 20030,
    };

    int32_t code = 0;
    char text[512] = {};

    CGFXException() = default;
    CGFXException(const char* message, int32_t c) : code(c) { SetText(message); }

    void SetText(const char* message) {
        if (!message) { text[0] = 0; return; }
        // Longer texts are cut rather than overrunning the buffer.
        const size_t n = strnlen(message, sizeof text - 1);
        std::memcpy(text, message, n);
        std::memset(text + n, 0, sizeof text - n);
    }
};
