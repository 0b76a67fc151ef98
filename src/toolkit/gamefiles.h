#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The toolkit's file access: game paths ("dat\MENU.pal") read from the
// user folder, the data folder or the data packages, written to the user
// folder. A refused path counts as missing.
namespace tk {
bool ReadGameFile(const char* gamePath, std::vector<uint8_t>& out);
bool GameFileExists(const char* gamePath);
bool WriteGameFile(const char* gamePath, const void* data, size_t size);
}  // namespace tk
