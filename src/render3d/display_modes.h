#pragma once
#include <cstdint>

#include "core/dynarray.h"

namespace plat {
class DisplayBackend;
}

// The display records the 3D view asks about: one driver with one device
// whose modes are the sizes the 3D back buffer can take. There are no 8-bit
// hardware modes here: every mode is a logical size of the back buffer,
// which the display scales to its window, so the list is fixed.
// Pixel-format codes are the toolkit's (kFormat8, kFormat565, ...).

// A surface description, as the texture and surface code fill it.
struct CPixelFormatDesc {
    uint32_t size = 0;
    uint32_t flags = 0;  // kPf*
    uint32_t bitCount = 0;
    uint32_t redMask = 0, greenMask = 0, blueMask = 0, alphaMask = 0;
};

struct CSurfaceDesc {
    uint32_t size = 0;
    uint32_t flags = 0;  // kSd*: which fields are valid
    int32_t width = 0;
    int32_t height = 0;
    int32_t backBufferCount = 0;
    uint32_t zBufferBitDepth = 0;
    uint32_t colourKeyLow = 0, colourKeyHigh = 0;
    uint32_t caps = 0;  // kCaps*
    CPixelFormatDesc pixelFormat;
};

enum : uint32_t {
    kSurfaceDescSize = 108,
    kPixelFormatDescSize = 32,
    // Valid fields.
    kSdCaps = 0x1,
    kSdHeight = 0x2,
    kSdWidth = 0x4,
    kSdBackBufferCount = 0x20,
    kSdZBufferBitDepth = 0x40,
    kSdColourKeySource = 0x10000,
    kSdPixelFormat = 0x1000,
    // Pixel-format flags.
    kPfAlphaPixels = 0x1,
    kPfPaletteIndexed8 = 0x20,
    kPfRgb = 0x40,
    // Capabilities.
    kCapsComplex = 0x8,
    kCapsFlip = 0x10,
    kCaps3DDevice = 0x2000,
    kCapsOffscreenPlain = 0x40,
    kCapsPrimarySurface = 0x200,
    kCapsSystemMemory = 0x800,
    kCapsTexture = 0x1000,
    kCapsZBuffer = 0x20000,
};

// Creation flags of MakeSurfaceDesc.
enum : unsigned { kSurfaceVideoMemory = 1, kSurfaceTexture = 4, kSurfaceZBuffer = 8 };

int GetPixelFormatCode(const CSurfaceDesc& desc);
CSurfaceDesc& MakeSurfaceDesc(CSurfaceDesc& out, int width, int height, int formatCode, unsigned flags,
                              int colourKey);
CSurfaceDesc& MakePrimarySurfaceDesc(CSurfaceDesc& out, int backBufferCount);

struct CDisplayMode {
    int32_t width = 0;
    int32_t height = 0;
};

struct CDisplayDevice {
    CDynArray<CDisplayMode> modes;

    void FreeModes() { modes.Free(); }
    bool HasDisplayMode(int width, int height) const;
};

struct CDisplayDriver {
    uint8_t guid[16] = {};
    uint8_t isPrimary = 0;
    plat::DisplayBackend* display = nullptr;  // what stands for the driver's interfaces
    int32_t currentDevice = 0;
    char name[256] = {};
    CDynArray<CDisplayDevice> devices;

    void InitPrimary(const char* name);
    void InitFromGuid(const char* name, const uint8_t guid[16]);
    // Binds the record to the display backend in use.
    bool CreateDirectDraw();
    // Exactly one device, holding the 8-bit modes the enumeration reports.
    bool EnumModesWithout3D();
    void Release();
};

// Appends an 8-bit mode to every device of the driver; always 1 (go on).
int EnumModeCallback(const CSurfaceDesc& desc, void* driver);
// Reports every logical size of the back buffer, 320 x 200 to 1280 x 1024.
bool EnumerateDisplayModes(int (*callback)(const CSurfaceDesc&, void*), void* context);

extern CDynArray<CDisplayDriver> g_displayDrivers;
extern int32_t g_currentDriver;

// One primary driver with its device and modes; safe to call again.
bool InitDisplayDrivers();
void ShutdownDisplayDrivers();
// The current driver's device (records built on first use); null when the
// index is out of range.
CDisplayDevice* GetDisplayDevice(int index);
