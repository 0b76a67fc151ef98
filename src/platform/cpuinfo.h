#pragma once
#include <cstdint>

// The processor's identification, read once before main runs. Only the
// family and model are used: a slow machine starts with lighter defaults.
struct CCpuInfo {
    uint32_t signature = 0;      // EAX of function 1
    uint32_t featureFlags = 0;   // EDX of function 1
    int type = 0;
    int family = 0;
    int model = 0;
    int stepping = 0;
    char vendor[13] = {};
};

extern CCpuInfo g_cpuInfo;

// Fills g_cpuInfo (runs as a static initialiser).
void DetectCpu();
// The record for a signature and vendor text; a null vendor means the
// processor has no identification, which counts as a modern one (family 6).
CCpuInfo DecodeCpuSignature(uint32_t signature, uint32_t featureFlags, const char* vendor);

namespace plat {
inline int ProcessorFamily() { return g_cpuInfo.family; }
inline int ProcessorModel() { return g_cpuInfo.model; }
}  // namespace plat
