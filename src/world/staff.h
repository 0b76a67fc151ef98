#pragma once
#include <cstdint>
#include <string>

#include "frame/fields.h"

// One member of a club's staff, or a candidate of the staff market.
// Only the record is laid out here; wages and effects come with the staff rules.
class CStaff {
public:
    uint8_t category = 13;  // 13 = empty
    uint8_t level = 0;
    uint16_t wage = 0;
    std::string name;

    void SetName(const char* text) { name = text ? text : ""; }
    void Free();

    // Copies the name, keeps the level within 0..10 and draws the wage for
    // the category already set.
    void Set(const char* text, uint32_t newLevel);
    uint16_t ComputeWage() const;
    // What the member does for the club: players trained, weeks of injury
    // saved, the pitch's best condition, ... by category and level.
    int GetEffect() const;

    // Saved form: category u8, name (second scheme), level u8, wage u16.
    template <class V, class Self> static void Fields(V& v, Self& s) {
        v.U8(s.category);
        v.Text2(s.name);
        v.U8(s.level);
        v.U16(s.wage);
    }
    int SaveToGame(CDataWriter& writer) const { return WriteFields(writer, *this); }
    // 0 when the data runs short (the record and the cursor as they were).
    int LoadFromGame(CDataReader& reader);
};

// Staff categories.
enum : uint8_t {
    kStaffCoachFirst = 0,
    kStaffCoachLast = 5,
    kStaffPhysio = 6,
    kStaffPsychologist = 7,
    kStaffAssistant = 8,
    kStaffScout = 9,
    kStaffYouthManager = 10,
    kStaffYouthScout = 11,
    kStaffGroundsman = 12,
    kStaffCategories = 13,
};
const char* GetStaffCategoryName(uint32_t category);

// Weekly cost of a staff wage (thousands a year): wage x 1,000,000 / 5 / 52.
uint32_t StaffWeeklyWage(uint16_t wage);
