/*
 * Reads, looks up and writes whole game files by path, turning a CGFXException from the file layer
 * into a plain false, so callers have one kind of failure to handle.
 */
#include "toolkit/gamefiles.h"

#include <cstring>

#include "core/exception.h"
#include "frame/packagemanager.h"
#include "platform/files.h"

namespace tk {

bool ReadGameFile(const char* gamePath, std::vector<uint8_t>& out) {
    // Emptied first, so a failed read does not leave the previous contents behind.
    out.clear();
    try {
        CLoadedFile f;
        if (!f.Open(gamePath) || !f.data) return false;
        out.assign(f.data, f.data + f.size);
        return true;
    } catch (const CGFXException&) {
        return false;
    }
}

bool GameFileExists(const char* gamePath) {
    try {
        return PackageFileExists(gamePath);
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
