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
    // What the member adds to his side of the club, by category and level.
    int GetEffect() const;
    void Free();
};

// A scout's running search; the scouting screens give it its content.
class CScoutSearch {
public:
    virtual ~CScoutSearch() = default;
    virtual void Clear() {}
    // The week's search; the screens' searches count their weeks down and
    // remember whether they found a player.
    virtual void WeeklyStep() {}
    virtual uint32_t GetWeeksLeft() const { return 1; }
    virtual int HasFound() const { return 0; }
};
