// Saved games are files players keep and swap: the manager records with their
// careers and the news lists must read any bytes without harm, and what they
// accept saves bytes that read back into a fresh record, and over a loaded
// one, the same. The password digest runs under its test hook (one round, a
// fixed salt), so a password kept in clear text gets the same digest each time.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "core/exception.h"
#include "frame/datafile.h"
#include "fuzz_support.h"
#include "platform/password.h"
#include "world/manager.h"
#include "world/news.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool hooked = (plat::SetPasswordTestHook(1), true);
    (void)hooked;
    if (size == 0) return 0;
    const uint8_t which = data[0];
    try {
        if (which & 1) {
            const auto saved = fuzz::CheckRecord(
                data + 1, size - 1, [] { return std::make_unique<CNewsList>(); },
                [](CNewsList& l, CDataReader& r) { return l.LoadFromGame(r) != 0; },
                [](CNewsList& l, CDataWriter& w) { return l.SaveToGame(w) != 0; });
            if (saved.empty()) return 0;
            CNewsList list;
            CDataReader r;
            r.OpenMemory(saved.data(), saved.size());
            list.LoadFromGame(r);
            fuzz::Check(list.count <= CNewsList::kCapacity, "news count");
            char text[256];
            for (uint32_t i = 0; i < list.count; ++i) {
                (void)list.items[i].MatchesKind(which >> 1 & 3, 0, 0);
                list.items[i].FormatShort(text);  // no clubs or players: empty names
                list.items[i].FormatLong(text);
            }
        } else {
            const auto saved = fuzz::CheckRecord(
                data + 1, size - 1, [] { return std::make_unique<CManager>(); },
                [](CManager& m, CDataReader& r) {
                    if (!m.LoadFromGame(r)) return false;
                    fuzz::Check(std::strlen(m.name) <= CManager::kNameChars, "name length");
                    fuzz::Check(std::strlen(m.password) <= CManager::kPasswordChars, "password length");
                    return true;
                },
                [](CManager& m, CDataWriter& w) { return m.SaveToGame(w) != 0; });
            if (saved.empty()) return 0;
            CManager m;
            CDataReader r;
            r.OpenMemory(saved.data(), saved.size());
            m.LoadFromGame(r);
            (void)m.HasWonEverything();
            (void)m.CheckPassword("open");
        }
    } catch (const CGFXException&) {
        // Out of memory for a declared history is a clean refusal.
    }
    return 0;
}
