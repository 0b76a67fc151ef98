#pragma once
#include <cstdint>

// One member of a club's staff, or a candidate of the staff market.
// Only the record is laid out here; wages and effects come with the staff rules.
class CStaff {
public:
    uint8_t category = 13;  // 13 = empty
    uint8_t level = 0;
    uint16_t wage = 0;
    char* name = nullptr;    // owned

    CStaff() = default;
    CStaff(const CStaff&) = delete;
    CStaff& operator=(const CStaff&) = delete;
    ~CStaff() { Free(); }

    void SetName(const char* text);
    void Free();
};

// A scout's running search; the scouting screens give it its content.
class CScoutSearch {
public:
    virtual ~CScoutSearch() = default;
    virtual void Clear() {}
};
