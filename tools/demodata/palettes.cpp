// The game's two palettes, "MENU" and "MANAGER", in the palette file form.
#include "demodata.h"
#include "core/exception.h"
#include "toolkit/palette_file.h"

DEMODATA_GENERATOR(palettes) {
    for (const char* name : {"MENU", "MANAGER"}) {
        uint8_t rgb[256][3];
        MakeDemoPalette(name, rgb);
        const std::string path = ctx.PathFor(std::string("dat\\") + name + ".pal");
        if (!WritePaletteFile(path, rgb)) {
            const std::string text = "cannot write " + path;
            throw CGFXException(text.c_str(), CGFXException::kGeneral);
        }
    }
}
