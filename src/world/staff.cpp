#include "world/staff.h"

#include <cstring>

#include "toolkit/memory.h"

void CStaff::SetName(const char* text) {
    MemFreeFun(name);
    name = nullptr;
    if (!text) return;
    const size_t n = std::strlen(text);
    name = static_cast<char*>(MemAllocFun(n));
    std::memcpy(name, text, n + 1);
}

void CStaff::Free() {
    MemFreeFun(name);
    name = nullptr;
    level = 0;
    wage = 0;
}
