#include "world/staffmarket.h"

#include <new>

#include "frame/datafile.h"
#include "frame/exception.h"
#include "frame/format.h"
#include "world/countries.h"

CStaffMarket g_staffMarket;

namespace {

[[noreturn]] void OutOfMemory() { throw CGFXException("", CGFXException::kOutOfMemory); }

const CNamedStaff kNamed[kNamedStaffCount] = {
    // psychologists
    {"H. Quillmore", kStaffPsychologist, 100}, {"E. Varnstadt", kStaffPsychologist, 100},
    // physiotherapists
    {"T. Brackwell", kStaffPhysio, 90}, {"O. Lindqvarn", kStaffPhysio, 80}, {"M. Fennimore", kStaffPhysio, 100},
    {"R. Ostergrave", kStaffPhysio, 85}, {"J. Callowden", kStaffPhysio, 90}, {"P. Sandermoor", kStaffPhysio, 80},
    {"D. Whitterby", kStaffPhysio, 95}, {"L. Marrowfield", kStaffPhysio, 85}, {"A. Kestrelle", kStaffPhysio, 90},
    {"G. Tollemarsh", kStaffPhysio, 100}, {"S. Pennywick", kStaffPhysio, 80}, {"N. Hargreen", kStaffPhysio, 90},
    {"C. Bellingrove", kStaffPhysio, 85}, {"F. Aldermoss", kStaffPhysio, 95}, {"W. Crantock", kStaffPhysio, 80},
    {"B. Ravelstone", kStaffPhysio, 90}, {"K. Draymere", kStaffPhysio, 100}, {"V. Smallbrook", kStaffPhysio, 85},
    {"I. Thornleigh", kStaffPhysio, 80}, {"U. Merridew", kStaffPhysio, 90}, {"Y. Ashcombe", kStaffPhysio, 95},
    {"Z. Fallowby", kStaffPhysio, 85}, {"E. Grimmsley", kStaffPhysio, 80}, {"H. Copperdale", kStaffPhysio, 90},
    {"R. Wendlebury", kStaffPhysio, 100},
    // assistant managers
    {"J. Harrowgate", kStaffAssistant, 90}, {"T. Moorcastle", kStaffAssistant, 100},
    {"P. Quenby", kStaffAssistant, 85}, {"D. Strathmore", kStaffAssistant, 80},
    {"A. Vellacott", kStaffAssistant, 95}, {"M. Burrowdale", kStaffAssistant, 90},
    {"L. Inchbrook", kStaffAssistant, 80}, {"S. Oakenshaw", kStaffAssistant, 100},
    {"G. Penharrow", kStaffAssistant, 85}, {"N. Tillingham", kStaffAssistant, 90},
    {"C. Westerlund", kStaffAssistant, 80}, {"F. Yarrowby", kStaffAssistant, 95},
    {"W. Esterbrook", kStaffAssistant, 90}, {"B. Gallowmere", kStaffAssistant, 85},
    {"K. Holloway-Pike", kStaffAssistant, 80}, {"O. Dunsworth", kStaffAssistant, 100},
    {"R. Mapplewick", kStaffAssistant, 90}, {"V. Trevanion", kStaffAssistant, 85},
    {"I. Blackthorne", kStaffAssistant, 80}, {"E. Colderidge", kStaffAssistant, 95},
    {"H. Ferncliffe", kStaffAssistant, 90}, {"U. Stannerby", kStaffAssistant, 100},
    // scouts
    {"T. Wolverley", kStaffScout, 70}, {"J. Amberlight", kStaffScout, 80}, {"M. Rookhaven", kStaffScout, 90},
    {"P. Glennister", kStaffScout, 100}, {"A. Sallowfield", kStaffScout, 75}, {"D. Kittering", kStaffScout, 85},
    {"S. Hollowmere", kStaffScout, 95}, {"L. Quarrington", kStaffScout, 70}, {"G. Bramblecote", kStaffScout, 80},
    {"N. Esselmont", kStaffScout, 90}, {"C. Marlingford", kStaffScout, 100}, {"F. Whinstone", kStaffScout, 75},
    {"W. Tarrowby", kStaffScout, 85}, {"B. Lindenhall", kStaffScout, 95}, {"K. Pellacombe", kStaffScout, 70},
    {"O. Threlkeld", kStaffScout, 80}, {"R. Dovercourt", kStaffScout, 90}, {"V. Ambleside-Rowe", kStaffScout, 100},
    // groundsman
    {"E. Turfmaster", kStaffGroundsman, 100},
};

CStaff* NewEmpty() {
    CStaff* s = new (std::nothrow) CStaff;
    if (!s) OutOfMemory();
    return s;
}

}  // namespace

const CNamedStaff& GetNamedStaff(uint32_t i) { return kNamed[i < kNamedStaffCount ? i : 0]; }

void CStaffMarket::Resize(uint32_t c, uint32_t n) {
    CDynArray<CStaff*>& list = lists[c];
    for (int32_t i = static_cast<int32_t>(n); i < list.count; ++i) delete list.data[i];
    const int32_t old = list.count;
    if (static_cast<int32_t>(n) < old) {
        list.SetSize(static_cast<int32_t>(n));
        return;
    }
    list.SetSize(static_cast<int32_t>(n));
    for (int32_t i = old; i < list.count; ++i) list.data[i] = nullptr;
    for (int32_t i = old; i < list.count; ++i) list.data[i] = NewEmpty();
}

void CStaffMarket::Regenerate(uint32_t humanManagers) {
    const uint32_t n = humanManagers + 2;
    for (uint32_t c = 0; c < kStaffCategories; ++c) {
        Resize(c, n);
        for (uint32_t i = 0; i < n; ++i) {
            CStaff* s = lists[c].data[i];
            const uint32_t level = 2 + RandomBelow(9);
            char name[256];
            g_nameGen.RandomShortName(name, sizeof name);
            s->category = static_cast<uint8_t>(c);
            s->Set(name, level);
        }
    }

    if (RandomBelow(100) < 10) {
        const uint32_t r = RandomBelow(68);
        uint32_t pick;
        if (r <= 1) pick = RandomBelow(100) < 50 ? 0 : 1;
        else if (r <= 26) pick = 2 + RandomBelow(25);
        else if (r <= 48) pick = 27 + RandomBelow(22);
        else if (r <= 66) pick = 49 + RandomBelow(18);
        else pick = 67;
        const CNamedStaff& named = kNamed[pick];
        CStaff* s = lists[named.category].data[0];
        s->category = named.category;
        s->Set(named.name, named.percent / 10u);
    }
}

void CStaffMarket::Clear() {
    for (auto& list : lists) {
        for (int32_t i = 0; i < list.count; ++i) delete list.data[i];
        list.Free();
    }
}

uint32_t CStaffMarket::GetCount(uint32_t c) const {
    return c < kStaffCategories ? static_cast<uint32_t>(lists[c].count) : 0;
}

CStaff* CStaffMarket::GetCandidate(uint32_t c, uint32_t n) const {
    return n < GetCount(c) ? lists[c].data[n] : nullptr;
}

CStaff* CStaffMarket::TakeCandidate(uint32_t c, uint32_t n) {
    if (n >= GetCount(c)) return nullptr;
    CStaff* s = lists[c].data[n];
    lists[c].data[n] = NewEmpty();
    return s;
}

int CStaffMarket::SaveToGame(CDataWriter& w) const {
    if (!w.IsOpen()) return 0;
    for (const auto& list : lists) {
        if (!w.U32(static_cast<uint32_t>(list.count))) return 0;
        for (int32_t i = 0; i < list.count; ++i)
            if (!list.data[i]->SaveToGame(w)) return 0;
    }
    return 1;
}

int CStaffMarket::LoadFromGame(CDataReader& r) {
    Clear();
    if (!r.IsOpen()) return 0;
    for (uint32_t c = 0; c < kStaffCategories; ++c) {
        if (r.Remaining() < 4) return 0;
        const uint32_t n = r.U32();
        // Every candidate takes at least 5 bytes: a count beyond what is
        // left is a damaged block, not a reason to allocate.
        if (n > r.Remaining() / 5) return 0;
        Resize(c, n);
        for (uint32_t i = 0; i < n; ++i)
            if (!lists[c].data[i]->LoadFromGame(r)) return 0;
    }
    return 1;
}
