// Display driver records, the 3D back buffer's modes and surface descriptions.
#include "render3d/display_modes.h"

#include <cstring>

#include "platform/display.h"
#include "toolkit/surface.h"

// Builds and answers queries on a list of display drivers, and fills in or reads surface
// descriptions. InitDisplayDrivers sets up one driver and runs a fixed table of sizes through
// EnumerateDisplayModes, which wraps each size in an 8-bit description and hands it to
// EnumModeCallback to be stored with the driver's device. GetDisplayDevice builds the list when it
// is empty, so callers need no earlier set-up. The list and the current index are shared globals
// that ShutdownDisplayDrivers resets.
CDynArray<CDisplayDriver> g_displayDrivers;
int32_t g_currentDriver = 0;

// An 8-bit format needs the palette flag to be recognised; without it the code is 0. The 16-bit
// formats are told apart by the green mask, with the alpha flag splitting 1555 from 555, and an
// unknown mask gives 0.
int GetPixelFormatCode(const CSurfaceDesc& d) {
    const CPixelFormatDesc& pf = d.pixelFormat;
    if (pf.bitCount == 8 && !(pf.flags & kPfPaletteIndexed8)) return 0;
    if (pf.bitCount != 16) return int(pf.bitCount);
    switch (pf.greenMask) {
        case 0x00F0: return kFormat4444;
        case 0x03E0: return (pf.flags & kPfAlphaPixels) ? kFormat1555 : kFormat555;
        case 0x07E0: return kFormat565;
        default: return 0;
    }
}

CSurfaceDesc& MakeSurfaceDesc(CSurfaceDesc& out, int width, int height, int code, unsigned flags, int colourKey) {
    out = CSurfaceDesc();
    out.size = kSurfaceDescSize;
    out.pixelFormat.size = kPixelFormatDescSize;
    out.width = width;
    out.height = height;
    if (flags & kSurfaceTexture)
        out.caps = kCapsTexture;
    else if (flags & kSurfaceZBuffer)
        out.caps = kCapsZBuffer;
    else
        out.caps = kCapsOffscreenPlain | kCaps3DDevice;
    if (!(flags & kSurfaceVideoMemory)) out.caps |= kCapsSystemMemory;
    // A key of -1 is stored too, as 0xFFFFFFFF; readers must go by the source-key flag, which is
    // set further down for other values.
    out.colourKeyLow = out.colourKeyHigh = uint32_t(colourKey);
    CPixelFormatDesc& pf = out.pixelFormat;
    pf.flags = kPfRgb | (code == kFormat8 ? uint32_t(kPfPaletteIndexed8) : 0u);
    // The low three bits of a code tell apart formats of the same depth, so clearing them leaves
    // the bit count: 16 to 23 all give 16.
    pf.bitCount = uint32_t(code & ~7);
    switch (code) {
        case kFormat565: pf.redMask = 0xF800, pf.greenMask = 0x07E0, pf.blueMask = 0x001F; break;
        case kFormat555: pf.redMask = 0x7C00, pf.greenMask = 0x03E0, pf.blueMask = 0x001F; break;
        case kFormat1555:
            pf.redMask = 0x7C00, pf.greenMask = 0x03E0, pf.blueMask = 0x001F, pf.alphaMask = 0x8000;
            break;
        case kFormat4444:
            pf.redMask = 0x0F00, pf.greenMask = 0x00F0, pf.blueMask = 0x000F, pf.alphaMask = 0xF000;
            break;
        case kFormat24: pf.redMask = 0xFF0000, pf.greenMask = 0x00FF00, pf.blueMask = 0x0000FF; break;
        case kFormat32:
            pf.redMask = 0xFF0000, pf.greenMask = 0x00FF00, pf.blueMask = 0x0000FF, pf.alphaMask = 0xFF000000;
            break;
        default: break;
    }
    if (code == kFormat1555 || code == kFormat4444 || code == kFormat32) pf.flags |= kPfAlphaPixels;
    out.zBufferBitDepth = uint32_t(code & ~7);
    // The flags name either the depth-buffer bits or the pixel format as valid, though both have
    // been filled in.
    out.flags = kSdCaps | kSdHeight | kSdWidth | ((flags & kSurfaceZBuffer) ? kSdZBufferBitDepth : kSdPixelFormat);
    if (colourKey != -1) out.flags |= kSdColourKeySource;
    return out;
}

CSurfaceDesc& MakePrimarySurfaceDesc(CSurfaceDesc& out, int backBufferCount) {
    out = CSurfaceDesc();
    out.size = kSurfaceDescSize;
    out.pixelFormat.size = kPixelFormatDescSize;
    if (backBufferCount) {
        out.flags = kSdCaps | kSdBackBufferCount;
        out.backBufferCount = backBufferCount;
        out.caps = kCapsPrimarySurface | kCaps3DDevice | kCapsFlip | kCapsComplex;
    } else {
        out.flags = kSdCaps;
        out.caps = kCapsPrimarySurface | kCaps3DDevice;
    }
    return out;
}

bool CDisplayDevice::HasDisplayMode(int width, int height) const {
    for (const CDisplayMode& m : modes)
        if (m.width == width && m.height == height) return true;
    return false;
}

void CDisplayDriver::InitPrimary(const char* n) {
    // A null name becomes an empty one. strncpy adds no terminator when the name fills the space,
    // hence the explicit zero after it.
    std::strncpy(name, n ? n : "", sizeof name - 1);
    name[sizeof name - 1] = 0;
    isPrimary = 1;
    display = nullptr;
    // The mode lists go first, because they are reached through the device records freed next.
    for (CDisplayDevice& d : devices) d.FreeModes();
    devices.Free();
    currentDevice = 0;
}

void CDisplayDriver::InitFromGuid(const char* n, const uint8_t g[16]) {
    InitPrimary(n);
    std::memcpy(guid, g, sizeof guid);
    // InitPrimary has just set this to 1, so it must be cleared afterwards.
    isPrimary = 0;
}

bool CDisplayDriver::CreateDirectDraw() {
    display = plat::GetDisplay();
    return display != nullptr;
}

bool CDisplayDriver::EnumModesWithout3D() {
    for (CDisplayDevice& d : devices) d.FreeModes();
    devices.InitItems(1);
    return EnumerateDisplayModes(&EnumModeCallback, this);
}

void CDisplayDriver::Release() {
    display = nullptr;
    for (int i = devices.count - 1; i >= 0; --i) devices.data[i].FreeModes();
    devices.Free();
}

int EnumModeCallback(const CSurfaceDesc& desc, void* context) {
    auto* driver = static_cast<CDisplayDriver*>(context);
    if (desc.pixelFormat.bitCount != 8) return 1;
    const CDisplayMode mode{desc.width, desc.height};
    for (CDisplayDevice& d : driver->devices) d.modes.Append(&mode, 1);
    return 1;
}

bool EnumerateDisplayModes(int (*callback)(const CSurfaceDesc&, void*), void* context) {
    // The sizes the match view's resolution keys ask for.
    static constexpr CDisplayMode kSizes[] = {{320, 200}, {320, 240},  {640, 400},  {640, 480},
                                              {800, 600}, {1024, 768}, {1280, 1024}};
    for (const CDisplayMode& m : kSizes) {
        CSurfaceDesc desc;
        MakeSurfaceDesc(desc, m.width, m.height, kFormat8, 0, -1);
        // A zero from the callback ends the walk early, and the result is still true.
        if (!callback(desc, context)) break;
    }
    return true;
}

bool InitDisplayDrivers() {
    ShutdownDisplayDrivers();
    g_displayDrivers.InitItems(1);
    CDisplayDriver& d = g_displayDrivers.data[0];
    d.InitPrimary("Primary display");
    d.CreateDirectDraw();  // the modes do not depend on a backend being open
    g_currentDriver = 0;
    return d.EnumModesWithout3D();
}

void ShutdownDisplayDrivers() {
    for (int i = g_displayDrivers.count - 1; i >= 0; --i) g_displayDrivers.data[i].Release();
    g_displayDrivers.Free();
    g_currentDriver = 0;
}

CDisplayDevice* GetDisplayDevice(int index) {
    if (g_displayDrivers.count == 0) InitDisplayDrivers();
    if (g_currentDriver < 0 || g_currentDriver >= g_displayDrivers.count) return nullptr;
    CDisplayDriver& d = g_displayDrivers.data[g_currentDriver];
    if (index < 0 || index >= d.devices.count) return nullptr;
    // Points into the driver's own array, so it must not be kept across InitDisplayDrivers or
    // ShutdownDisplayDrivers.
    return &d.devices.data[index];
}
