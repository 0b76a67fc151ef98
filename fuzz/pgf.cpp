// PGF frame sets and single images as read from the data folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "frame/packagemanager.h"
#include "toolkit/frameset.h"

namespace {

// A loaded file over bytes the caller keeps.
struct Memory {
    explicit Memory(std::vector<uint8_t>& b) {
        file.data = file.cursor = b.data();
        file.size = uint32_t(b.size());
        file.mapped = 1;
    }
    ~Memory() { file.data = file.cursor = nullptr; }
    CLoadedFile file;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    {
        // One image, the way the frame set reader takes each of its images.
        Memory m(bytes);
        CSurface s;
        if (s.LoadPgfFromFile(m.file) && (!s.HasPixels() || m.file.cursor > m.file.data + m.file.size)) std::abort();
    }
    Memory m(bytes);
    CFrameSet set;
    set.LoadPgfSet(m.file);
    if (set.Count() == 0) return 0;
    // A frame that did not load stays in the set, empty, and such a set is
    // never written; a set whose frames all loaded goes round: load, save,
    // load, save, the same bytes.
    std::vector<uint8_t> saved = set.EncodePgf();
    if (saved.empty()) {
        bool hasEmpty = false;
        for (int i = 0; i < set.Count(); ++i) hasEmpty = hasEmpty || !set[i].HasPixels();
        if (!hasEmpty) std::abort();
        return 0;
    }
    Memory again(saved);
    CFrameSet back;
    if (!back.LoadPgfSet(again.file) || back.Count() != set.Count()) std::abort();
    for (int i = 0; i < set.Count(); ++i)
        if (back[i].Size() != set[i].Size() || back[i].origin != set[i].origin || back[i].extra != set[i].extra)
            std::abort();
    if (back.EncodePgf() != saved) std::abort();
    return 0;
}
