/*
 * Keeps the records of the game's human managers: password, ratings, career level and a history of
 * finished seasons. At a season's end AddSeasonToHistory has CCareerSeason::Init take a snapshot
 * of the club's results, appends it and then may move the career level by one step, so the level
 * rules already see the season just added. Passwords are kept as salted digest text, which
 * CheckPassword recomputes and compares. LoadFromGame resets a record before reading it and turns
 * a clear-text password into a digest.
 */
#include "world/manager.h"

#include <cstring>

#include "frame/datafile.h"
#include "core/exception.h"
#include "platform/password.h"
#include "platform/paths.h"
#include "world/competitionlink.h"
#include "world/gameglobals.h"
#include "world/team.h"
#include "world/textcopy.h"
#include "world/world.h"

CManagerList g_managers;

CManager* GetManager(uint32_t index) { return g_managers.Get(index); }

// Reset leaves the match options alone, so they get their defaults in a step of their own.
CManager* CManagerList::Add(uint32_t club) {
    CManager* m = AddSlot();
    m->Reset();
    m->matchOptions.SetDefaults();
    m->club = club;
    return m;
}

// Level 9 gives 3. A level above 12 gives 12, because 12 - level would wrap round in unsigned
// arithmetic.
uint32_t GetLevelsToTop(uint32_t level) { return level > 12 ? 12 : 12 - level; }

namespace {

// ---- password digests
// '$', 5 characters of salt (30 bits), 12 characters of PBKDF2-SHA256 (72
// bits): 18 characters, the width of the saved field.
constexpr char kDigestMark = '$';
constexpr size_t kSaltChars = 5, kHashChars = 12;
// The count is not part of the stored text, so changing it would make the digests already saved
// fail their check.
constexpr int kIterations = 20000;
const char kAlphabet[] = "./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// Takes the bits from the highest of each byte down, so FF 00 starts with 63 ('z') and then 48
// ('k'). The caller supplies at least chars x 6 bits (9 bytes for 12 characters) and writes the
// terminator himself.
void Encode64(const uint8_t* bytes, size_t chars, char* out) {
    // chars x 6 bits taken from the front of bytes.
    for (size_t i = 0; i < chars; ++i) {
        uint32_t v = 0;
        for (int b = 0; b < 6; ++b) {
            const size_t bit = i * 6 + static_cast<size_t>(b);
            v = (v << 1) | ((bytes[bit / 8] >> (7 - bit % 8)) & 1u);
        }
        out[i] = kAlphabet[v];
    }
}

// The digest text of a password with a given salt text.
bool Digest(const char* plain, const char* salt, char* out /* 19 bytes */) {
    char folded[256];
    size_t n = std::strlen(plain);
    // Characters past the 255th do not count towards the digest.
    if (n > sizeof folded - 1) n = sizeof folded - 1;
    for (size_t i = 0; i < n; ++i) folded[i] = static_cast<char>(plat::FoldCase(static_cast<unsigned char>(plain[i])));
    folded[n] = 0;
    uint8_t hash[16];
    const bool ok = plat::PasswordDigest(folded, n, salt, kSaltChars, kIterations, hash, sizeof hash);
    // Wiped before the result is looked at, so the plain text is cleared on failure too.
    plat::SecureErase(folded, sizeof folded);
    if (!ok) return false;
    out[0] = kDigestMark;
    std::memcpy(out + 1, salt, kSaltChars);
    Encode64(hash, kHashChars, out + 1 + kSaltChars);
    out[1 + kSaltChars + kHashChars] = 0;
    return true;
}

// Tells a digest from clear text by its form alone: the exact length, the mark, then only
// characters of the alphabet.
bool IsDigest(const char* text) {
    if (std::strlen(text) != 1 + kSaltChars + kHashChars || text[0] != kDigestMark) return false;
    for (size_t i = 1; text[i]; ++i)
        if (!std::strchr(kAlphabet, text[i])) return false;
    return true;
}

}  // namespace

// ---- CManager

void CManager::Reset() {
    name[0] = 0;
    password[0] = 0;
    club = kNoTeam;
    flag = 0;
    careerLevel = 0;
    directorsConfidence = supportersConfidence = managerRating = 500;
    spareA = spareB = 0;
    ClearHistory();
}

void CManager::SetName(const char* text) { CopyCut(name, kNameChars, text); }

void CManager::SetPassword(const char* plain) {
    password[0] = 0;
    if (!plain || !plain[0]) return;
    uint8_t raw[4];
    if (!plat::SecureRandomBytes(raw, sizeof raw)) throw CGFXException("No random source for the password.", CGFXException::kGeneral);
    char salt[kSaltChars + 1];
    Encode64(raw, kSaltChars - 1, salt);  // 24 random bits, then 6 more below
    salt[kSaltChars - 1] = kAlphabet[raw[3] & 63];
    salt[kSaltChars] = 0;
    char digest[kPasswordChars + 1];
    if (!Digest(plain, salt, digest)) throw CGFXException("The password could not be stored.", CGFXException::kGeneral);
    std::memcpy(password, digest, sizeof password);
}

// The salt is read back from behind the mark of the stored text, so the same password gives the
// same digest again. A stored text that is not a digest matches nothing.
int CManager::CheckPassword(const char* plain) const {
    if (!password[0]) return 1;
    if (!IsDigest(password)) return 0;
    char digest[kPasswordChars + 1];
    if (!Digest(plain ? plain : "", password + 1, digest)) return 0;
    return plat::SecureEquals(digest, password, sizeof digest) ? 1 : 0;
}

void CManager::ChangeRatings(int32_t delta) { ChangeConfidence(delta, delta, delta); }

void CManager::ChangeConfidence(int directors, int supporters, int rating) {
    // Each rating stops at its limit: 980 with a change of 50 ends at 1000.
    directorsConfidence = ClampRating(directorsConfidence + directors);
    supportersConfidence = ClampRating(supportersConfidence + supporters);
    managerRating = ClampRating(managerRating + rating);
}

int CManager::HasWonEverything() const {
    // Indexes into takenPart, where 2 means won. The wins may come from different seasons.
    static const int kNeeded[] = {0, 4, 5, 6, 9, 10, 11};
    for (int c : kNeeded) {
        bool won = false;
        for (int32_t i = 0; i < history.count && !won; ++i) won = history.data[i].takenPart[c] == 2;
        if (!won) return 0;
    }
    return 1;
}

uint32_t CManager::GetLevelsToTop() const { return ::GetLevelsToTop(careerLevel); }

bool CManager::GetHistoryEntry(uint32_t n, CCareerSeason& out) const {
    if (n >= GetHistoryCount()) return false;
    out = history.data[n];
    return true;
}

// Moves at most one step. From level 11, a met objective gives 12 if everything has been won or
// the club finished more than three places better than it started. A missed objective costs a
// level when the club fell more than three places: start 5 and end 9 does, end 8 does not. If
// neither rule changed the level, end position 0 with an objective of at most 12 - a raises it,
// whether or not the objective was met.
void CManager::UpdateCareerLevel(uint32_t a, int objectiveMet, uint32_t s, uint32_t e, uint32_t o) {
    careerLevel = a;
    if (a >= kTopLevel) return;
    if (objectiveMet && a == 11) {
        if (HasWonEverything() || e + 3 < s) careerLevel = 12;
    }
    if (!objectiveMet && s + 3 < e && a != 0) careerLevel = a - 1;
    if (careerLevel == a && e == 0 && o <= 12 - a) careerLevel = a + 1;
}

void CManager::AddSeasonToHistory() {
    if (club >= kNoTeam) return;
    CCareerSeason entry;
    entry.Init(*this);
    *history.AddSlot() = entry;
    // The season stays in the history either way; only the level change depends on this switch.
    if (!g_dedArudoviLeague) return;
    CTeam* team = g_world.GetTeam(club);
    if (!team) return;
    const int met = team->HasHumanManager() ? team->IsObjectiveMet() : 0;
    UpdateCareerLevel(careerLevel, met, static_cast<uint32_t>(team->leaguePositionAtStart),
                      static_cast<uint32_t>(team->GetLeaguePosition()), team->objective);
}

// ---- CCareerSeason

void CCareerSeason::Init(const CManager& m) {
    Clear();
    club = static_cast<uint16_t>(m.club);
    // The season began in the calendar year before the one it ends in, so this must run after the
    // new year.
    year = static_cast<int16_t>(g_currentDate.year - 1);
    directorsConfidence = static_cast<uint16_t>(m.directorsConfidence);
    supportersConfidence = static_cast<uint16_t>(m.supportersConfidence);
    managerRating = static_cast<uint16_t>(m.managerRating);
    spareA = m.spareA;
    spareB = m.spareB;
    CTeam* team = g_world.GetTeam(m.club);
    if (team) {
        competition = static_cast<uint16_t>(team->competition);
        objective = static_cast<uint8_t>(team->objective);
        startPosition = static_cast<uint8_t>(team->leaguePositionAtStart);
        objectiveMet = team->HasHumanManager() ? static_cast<uint32_t>(team->IsObjectiveMet()) : 0;
    }
    CWorldCompetitionLink& comps = WorldCompetitions();
    const int id = static_cast<int>(m.club);
    for (int c = 0; c < 14; ++c) {
        if (!comps.HasTeam(c, id)) continue;
        // HasWonEverything looks for the 2; competitions skipped above keep the 0 from Clear.
        takenPart[c] = comps.GetWinner(c) == id ? 2 : 1;
        played[c] = static_cast<uint8_t>(comps.GetPlayed(c, id));
        won[c] = static_cast<uint8_t>(comps.GetWon(c, id));
        drawn[c] = static_cast<uint8_t>(comps.GetDrawn(c, id));
        goalsFor[c] = static_cast<uint16_t>(comps.GetGoalsFor(c, id) & 0xFF);
        goalsAgainst[c] = static_cast<uint16_t>(comps.GetGoalsAgainst(c, id) & 0xFF);
        finalPosition[c] = static_cast<uint8_t>(comps.GetFinalPosition(c, id));
    }
}

int CCareerSeason::LoadFromGame(CDataReader& r) {
    // The size is 17 bytes of single fields plus 14 competitions of 9 bytes each, 143 in all.
    // Testing it first leaves the entry untouched when the data is short.
    if (!r.IsOpen() || r.Remaining() < kSavedSize) return 0;
    CCareerSeason e;
    ReadFields(r, e);
    *this = e;
    return 1;
}

// ---- saved game

int CManager::LoadFromGame(CDataReader& r) {
    // A fresh record: the stored options keep a default where a byte is out of range.
    Reset();
    matchOptions.SetDefaults();
    if (!r.IsOpen()) return 0;
    r.ClearError();
    if (!ReadFields(r, *this)) {
        Reset();
        return 0;
    }
    // A password from elsewhere in clear text is never kept as it stands.
    if (password[0] && !IsDigest(password)) {
        // A copy is needed because SetPassword empties the field before it reads its argument.
        char plain[kPasswordChars + 1];
        std::memcpy(plain, password, sizeof plain);
        SetPassword(plain);
        plat::SecureErase(plain, sizeof plain);
    }
    return 1;
}
