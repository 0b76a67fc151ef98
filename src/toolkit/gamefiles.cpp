#include "toolkit/gamefiles.h"

#include "frame/exception.h"
#include "platform/files.h"

namespace tk {

bool ReadGameFile(const char* gamePath, std::vector<uint8_t>& out) {
    try {
        return plat::ReadWholeFile(gamePath, out);
    } catch (const CGFXException&) {
        return false;
    }
}

bool GameFileExists(const char* gamePath) {
    try {
        return plat::FileExists(gamePath);
    } catch (const CGFXException&) {
        return false;
    }
}

bool WriteGameFile(const char* gamePath, const void* data, size_t size) {
    try {
        return plat::WriteWholeFile(gamePath, data, size);
    } catch (const CGFXException&) {
        return false;
    }
}

}  // namespace tk
