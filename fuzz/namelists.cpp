// String-list files (countries, first names, surnames) from any bytes.
#include <stdlib.h>

#include <cstdio>
#include <string>

#include "core/exception.h"
#include "platform/paths.h"
#include "world/countries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::string file = [] {
        char tmpl[] = "/tmp/vdfuzz.XXXXXX";
        std::string dir = mkdtemp(tmpl) ? tmpl : "/tmp";
        plat::SetDataRoot(dir);
        plat::SetUserRoot(dir + "/user");
        return dir + "/LIST.30";
    }();
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    try {
        CStringList list;
        if (list.Load("LIST.30") == 0)
            for (uint32_t i = 0; i < list.count; ++i)
                if (!list.Get(i)) __builtin_trap();
    } catch (const CGFXException&) {
    }
    return 0;
}
