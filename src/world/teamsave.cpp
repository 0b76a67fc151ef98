// A club's block in the saved game, and the handle that reads it into the world.
#include <cstring>
#include <memory>
#include <string>

#include "core/exception.h"
#include "core/memory.h"
#include "world/gameglobals.h"
#include "world/player.h"
#include "world/team.h"

namespace {

// The fewest bytes a player's block can take: a count above what is left is
// refused before any player is made.
constexpr uint32_t kLeastPlayerBytes = 150;
// 0xFF stands for "none" (0xFFFF) in the one-byte competition fields.
constexpr uint32_t kNoCompetition = 0xFFFF;

// The four loan amounts and terms are kept for every club; a club without
// a human manager that never had them writes them as absent.
bool HasLoanTables(const CTeam& t) {
    if (t.HasHumanManager()) return true;
    for (float a : t.loanAmounts)
        if (a != 0) return true;
    for (int32_t n : t.loanTerms)
        if (n != 0) return true;
    return false;
}

template <class V>
void CompetitionByte(V& v, uint32_t& field) {
    uint32_t b = field >= 0xFF ? 0xFF : field;
    v.U8(b);
    if constexpr (V::kReading) field = b == 0xFF ? kNoCompetition : b;
}
template <class V>
void CompetitionByte(V& v, const uint32_t& field) {
    v.U8(field >= 0xFF ? 0xFF : field);
}

// A sub-record announced by a byte 1 (present) or 0 (absent).
template <class V, class T, class Make, class Visit>
void Optional(V& v, T& holder, Make make, Visit visit) {
    uint8_t present = holder ? 1 : 0;
    v.U8(present);
    if constexpr (V::kReading) {
        holder.reset();
        if (v.Failed() || !present) return;
        holder = make();
    }
    if (holder) visit(holder);
}

// The players of one list, in list order. Read back in the same order.
template <class V, class Self, class Head>
void PlayerList(V& v, Self& t, Head& head, uint32_t count, CTextBlock* texts) {
    if constexpr (V::kReading) {
        if (!v.Need(uint64_t(count) * kLeastPlayerBytes)) return;
        CPlayer** tail = &head;
        while (*tail) tail = &(*tail)->next;
        for (uint32_t i = 0; i < count && !v.Failed(); ++i) {
            auto p = std::make_unique<CPlayer>(static_cast<uint16_t>(t.teamId));
            if (!p->LoadFromGame(texts->block, texts->size, &texts->used, v.Reader())) {
                v.Fail();
                return;
            }
            *tail = p.release();
            tail = &(*tail)->next;
        }
    } else {
        uint32_t n = 0;
        for (const CPlayer* p = head; p && !v.Failed(); p = p->next, ++n) CPlayer::GameFields(v, *p, nullptr);
        v.Require(n == count);
    }
}

// Runs fields and, writing, adds the bytes of the texts they wrote to
// *counted: the texts that live in the club's text block when read back.
template <class V, class F>
void Counted(V& v, uint32_t* counted, F fields) {
    if constexpr (V::kReading) {
        fields();
    } else {
        const uint32_t before = v.TextBytes();
        fields();
        *counted += v.TextBytes() - before;
    }
}

// The whole block after its text size, as CTeam::SaveToGame writes it; a
// names-only read (level 9) stops after the stadium name. Writing counts in
// *blockTexts the text bytes the block's reader will need.
template <class V, class Self>
void TeamFields(V& v, Self& t, CTextBlock* texts, int level, uint32_t* blockTexts) {
    Counted(v, blockTexts, [&] {
        v.Text1(t.name, texts);
        v.Text1(t.stadiumName, texts);
    });
    if constexpr (V::kReading)
        if (level == CTeamHandle::kNamesOnly) return;
    Counted(v, blockTexts, [&] { v.Text1(t.clubText3, texts); });
    v.U16(t.fileValueA);
    v.U8(t.fileByteB);
    uint32_t id = t.teamId;
    v.U16(id);
    // A block filed under another club's id is damaged.
    if constexpr (V::kReading) v.Require(id == t.teamId);
    v.U16(t.country);
    if constexpr (!V::kReading) v.Require(t.loanedOut.count <= 0xFF);
    v.ListU8(t.loanedOut, [&](auto& player) { v.U16(player); }, 2);
    v.U8(t.leaguePositionAtStart);
    CompetitionByte(v, t.competition);
    CompetitionByte(v, t.previousCompetition);
    v.U8(t.objective);
    v.U16(t.humanManager);
    v.U32(t.seats);
    v.U32(t.standingPlaces);
    v.U32(t.members);
    // The tactic name has a field of its own, cut to 24 characters.
    if constexpr (V::kReading) {
        std::string tacticName;
        v.Text1(tacticName);
        if (!v.Failed()) t.SetTacticName(tacticName.c_str());
    } else {
        v.Text1(t.tacticName);
    }
    for (auto& position : t.tactic) v.Record(position);
    uint32_t squadCount = t.squadCount;
    v.U16(squadCount);
    for (auto& s : t.tacticSettings) v.U8(s);
    v.U16(t.managerValue);
    Counted(v, blockTexts, [&] { v.Text1(t.managerName, texts); });

    Optional(
        v, t.stadium,
        [&] {
            auto s = std::make_unique<CStadium>();
            s->Clear();
            return s;
        },
        [&](auto& s) { v.Record(*s); });
    if constexpr (V::kReading)
        if (t.stadium) t.stadium->teamId = t.teamId;
    Optional(
        v, t.weeklyBooks, [] { return std::make_unique<CFinanceWeek[]>(52); },
        [&](auto& books) {
            for (int w = 0; w < 52; ++w) v.Record(books[w]);
        });
    uint8_t loans = 0;
    if constexpr (!V::kReading) loans = HasLoanTables(t) ? 1 : 0;
    v.U8(loans);
    if constexpr (V::kReading) {
        t.loanAmounts = {};
        t.loanTerms = {};
    }
    if (loans)
        for (auto& a : t.loanAmounts) v.F32(a);
    v.U8(loans);
    if (loans)
        for (auto& n : t.loanTerms) v.I32(n);

    v.F32(t.referenceMoney);
    v.F32(t.cash);
    v.I32(t.ticketPrice);
    v.U32(t.sponsorBoardPrice);
    v.U32(t.objectiveBonus);
    v.U32(t.matchIncentive);
    v.U32(t.bidCount);
    for (auto& b : t.bids) v.U32(b);
    v.U8(t.weeksAtLoss);
    v.U8(t.tvMatches);
    v.U8(t.lastTvWeek);
    for (auto& m : t.markings) v.U16(m);
    v.U16(t.defenceLine);
    v.U16(t.midfieldLine);
    v.U16(t.pitchWidth);
    v.U16(t.pitchLength);
    for (auto& member : t.staff) Optional(v, member, [] { return std::make_unique<CStaff>(); }, [&](auto& s) { v.Record(*s); });
    Optional(
        v, t.scoutSearch,
        [&] {
            auto s = std::make_unique<CTransferScoutSearch>();
            s->Clear();
            return s;
        },
        [&](auto& s) { v.Record(*s); });
    Optional(
        v, t.youthScoutSearch,
        [&] {
            auto s = std::make_unique<CYouthScoutSearch>();
            s->Clear();
            return s;
        },
        [&](auto& s) { v.Record(*s); });

    Counted(v, blockTexts, [&] { PlayerList(v, t, t.squad, squadCount, texts); });
    if constexpr (V::kReading) {
        ++t.squadEdits;  // linked in here, not through PushSquadPlayer
        if (!v.Failed()) t.squadCount = squadCount;
    }
    uint32_t youthCount = t.youthCount;
    if constexpr (!V::kReading) v.Require(youthCount <= 0xFF);
    v.U8(youthCount);
    Counted(v, blockTexts, [&] { PlayerList(v, t, t.youth, youthCount, texts); });
    if constexpr (V::kReading)
        if (!v.Failed()) t.youthCount = youthCount;

    v.U32(t.matchDays);
    v.U32(t.minutesPlayed);
    v.U16(t.fileValueD);
    v.U16(t.fileValueE);
    for (auto& f : t.pendingFines) v.U32(f);
    v.U32(t.tvMoneyPerMatch);
    v.U32(t.directorsWarning);

    if constexpr (V::kReading) {
        t.ClearMessages();
        CClubMessage** tail = &t.messages;
        for (;;) {
            uint8_t more = 0;
            v.U8(more);
            if (v.Failed() || !more) break;
            auto m = std::make_unique<CClubMessage>();
            if (!m->Read(v.Reader())) {
                v.Fail();
                break;
            }
            // Only a human club keeps its messages.
            if (!t.HasHumanManager()) continue;
            *tail = m.release();
            tail = &(*tail)->next;
        }
    } else {
        for (const CClubMessage* m = t.messages; m && !v.Failed(); m = m->next) {
            v.U8(1);
            v.Require(m->Write(v.Writer()) != 0);
        }
        v.U8(0);
    }
    for (auto& p : t.lineUpPositions) v.U8(p);
}

}  // namespace

int CClubMessage::Write(CDataWriter& w) const {
    const size_t n = strnlen(text, kStoredChars);
    // The terminator goes too, unless the text fills all 256 bytes.
    return w.IsOpen() && w.WriteBytes(text, n < kStoredChars ? n + 1 : n) ? 1 : 0;
}

int CClubMessage::Read(CDataReader& r) {
    std::memset(text, 0, sizeof text);
    if (!r.IsOpen()) return 0;
    for (size_t i = 0; i < kStoredChars; ++i) {
        if (r.Remaining() == 0) return 0;
        const uint8_t c = *r.cursor++;
        if (c == 0) return 1;
        text[i] = static_cast<char>(c);
    }
    return 1;
}

int CTeam::SaveToGame(CDataWriter& w) const {
    if (!w.IsOpen()) return 0;
    const long start = w.Tell();
    if (start < 0) return 0;
    CFieldWriter v(w);
    v.U16(0xFFFF);  // the text size, filled in below
    uint32_t textSize = 0;
    TeamFields(v, *this, nullptr, CTeamHandle::kFull, &textSize);
    const long end = w.Tell();
    // A club whose texts outgrow the 16-bit size could not be read back.
    bool ok = !v.Failed() && textSize <= 0xFFFF && end >= 0;
    if (ok) ok = w.Seek(start) && w.U16(static_cast<uint16_t>(textSize)) && w.Seek(end);
    if (!ok) {
        w.Seek(start);
        return 0;
    }
    return 1;
}

int CTeam::LoadFromGame(int level, CDataReader& r) {
    Free();
    if (!r.IsOpen() || !r.data) return 0;
    uint8_t* const start = r.cursor;
    CFieldReader v(r);
    if (g_savedGameVersion < 7715) v.Skip(4);
    uint16_t size = 0;
    v.U16(size);
    if (v.Failed()) {
        r.cursor = start;
        return 0;
    }
    textBlock = static_cast<char*>(MemAllocFun(size));
    textBlockSize = size;
    CTextBlock texts{textBlock, size, 0};
    TeamFields(v, *this, &texts, level, nullptr);
    if (v.Failed() || texts.used > size) {
        Free();
        r.cursor = start;
        return 0;
    }
    if (level == CTeamHandle::kNamesOnly) clubText3 = nullptr;
    return 1;
}

int CTeamHandle::SaveToGame(CDataWriter& w) {
    CTeam* t = GetTeam();
    return t ? t->SaveToGame(w) : 0;
}

int CTeamHandle::LoadFromGame(uint32_t wanted, CDataReader& r) {
    if (level <= wanted) return 1;
    if (!team) team = new CTeam(teamId);
    int ok = 0;
    try {
        ok = team->LoadFromGame(static_cast<int>(wanted), r);
    } catch (...) {
        SetLevel(kNotLoaded);
        throw;
    }
    if (!ok) {
        SetLevel(kNotLoaded);
        return 0;
    }
    SetLevel(wanted);
    return 1;
}
