/*
 * Reads the processor's vendor text and signature through CPUID and splits them into the fields of
 * g_cpuInfo. The static object at the end runs this before main; it stands below g_cpuInfo because
 * objects in one source file are initialised in order of definition.
 */
#include "platform/cpuinfo.h"

#include <cstring>
#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#endif

CCpuInfo g_cpuInfo;

CCpuInfo DecodeCpuSignature(uint32_t signature, uint32_t featureFlags, const char* vendor) {
    CCpuInfo c;
    if (!vendor) {
        // Without identification a machine must not be taken for a slow one.
        c.family = 6;
        return c;
    }
    std::strncpy(c.vendor, vendor, 12);
    c.signature = signature;
    c.featureFlags = featureFlags;
    // Signature 0x0543 gives type 0, family 5, model 4 and stepping 3; the AMD adjustment below
    // would make that model 7.
    c.type = int(signature >> 12 & 15);
    c.family = int(signature >> 8 & 15);
    c.model = int(signature >> 4 & 15);
    c.stepping = int(signature & 15);
    if (std::strcmp(c.vendor, "AuthenticAMD") == 0 && c.family == 5) c.model += 3;
    return c;
}

void DetectCpu() {
#if defined(__i386__) || defined(__x86_64__)
    unsigned a, b, c, d;
    if (__get_cpuid(0, &a, &b, &c, &d)) {
        char vendor[13] = {};
        // The twelve vendor letters lie in EBX, EDX, ECX order; the thirteenth byte stays zero and
        // ends the text.
        std::memcpy(vendor, &b, 4);
        std::memcpy(vendor + 4, &d, 4);
        std::memcpy(vendor + 8, &c, 4);
        unsigned sig = 0, ebx = 0, ecx = 0, edx = 0;
        if (a >= 1) __get_cpuid(1, &sig, &ebx, &ecx, &edx);
        g_cpuInfo = DecodeCpuSignature(sig, edx, vendor);
        return;
    }
#endif
    g_cpuInfo = DecodeCpuSignature(0, 0, nullptr);
}

namespace {
struct CpuDetector {
    CpuDetector() { DetectCpu(); }
} g_cpuDetector;
}  // namespace
