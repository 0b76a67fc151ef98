// Saved games are files players keep and swap: the manager records with their
// careers and the news lists must read any bytes without harm, and what they
// accept must save again.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "frame/datafile.h"
#include "world/manager.h"
#include "world/news.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t which = data[0];
    CDataReader reader;
    if (!reader.OpenMemory(data + 1, size - 1)) return 0;
    CDataWriter writer;
    if (!writer.OpenMemory()) return 0;
    if (which & 1) {
        CNewsList list;
        if (list.LoadFromGame(reader)) {
            if (list.count > CNewsList::kCapacity) __builtin_trap();
            char text[256];
            for (uint32_t i = 0; i < list.count; ++i) {
                (void)list.items[i].MatchesKind(which >> 1 & 3, 0, 0);
                list.items[i].FormatShort(text);  // no clubs or players: empty names
                list.items[i].FormatLong(text);
            }
            if (!list.SaveToGame(writer)) __builtin_trap();
        }
    } else {
        CManager manager;
        if (manager.LoadFromGame(reader)) {
            if (std::strlen(manager.name) > CManager::kNameChars) __builtin_trap();
            if (std::strlen(manager.password) > CManager::kPasswordChars) __builtin_trap();
            (void)manager.HasWonEverything();
            if (!manager.SaveToGame(writer)) __builtin_trap();
        }
    }
    return 0;
}
