// The club and player database: team files, player files, name lists,
// countries, crests, flags and photos.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <span>
#include <stdexcept>

#include "demodata.h"
#include "painter.h"
#include "frame/datafile.h"
#include "screens/tactics/tactics_tables.h"
#include "world/clubfile.h"
#include "world/countries.h"
#include "formations.h"
#include "ids.h"
#include "kits.h"
#include "names.h"

namespace demo {
namespace {

// Roles by position group; the first eleven squad places play the roles of
// their club's formation.
const std::vector<uint8_t> kRolesOfGroup[4] = {{0}, {1, 2, 3, 4, 5, 14}, {6, 7, 9, 10, 17}, {8, 11, 12, 13, 15, 16}};
static_assert(kFormationCount == kPredefinedTacticCount, "a formation for each ready-made tactic");

int GroupOfRole(uint8_t role) {
    for (int g = 0; g < 4; ++g)
        for (uint8_t r : kRolesOfGroup[g])
            if (r == role) return g;
    return 2;
}

// A club's own draws, apart from the world's sequence: drawing them moves no
// other draw, so every name and player of the world stays the one it was.
// Each club and purpose takes its own stretch of the generator's sequence,
// far from the world's.
Rng OwnDraws(uint16_t clubId, int purpose) {
    return Rng(uint64_t(1) << 48 | uint64_t(clubId) << 16 | uint64_t(purpose) << 8);
}
enum OwnPurpose { kSquadSize = 1, kTeamSettings = 2 };

// The club's team settings: passing and counter attack in percent, then
// style of play, tackling, marking, clearances and pressing, each option
// drawn on its own.
std::array<uint8_t, 7> TeamSettings(uint16_t clubId) {
    Rng own = OwnDraws(clubId, kTeamSettings);
    std::array<uint8_t, 7> s{};
    s[0] = static_cast<uint8_t>(40 + clubId % 30);
    s[1] = static_cast<uint8_t>(50 + clubId % 20);
    const int options[5] = {3, 3, 2, 2, 3};
    for (int k = 0; k < 5; ++k) s[size_t(2 + k)] = static_cast<uint8_t>(own.Below(options[k]));
    return s;
}

// The place in a table of shares in 100 that a draw of 0..99 falls in.
int PlaceOfDraw(std::span<const int> shares, int draw) {
    for (size_t place = 0; place < shares.size(); ++place) {
        if (draw < shares[place]) return int(place);
        draw -= shares[place];
    }
    return int(shares.size()) - 1;
}

// A player's age from one draw of 0..99, as real squads have them: few
// teenagers, most between 21 and 30, few past 32 (outfield players retire
// at 33, keepers at 35).
int AgeOfDraw(int draw) {
    static constexpr int kShares[] = {2, 3, 4, 6, 7, 8, 9, 9, 8, 8, 7, 7, 6, 5, 4, 3, 2, 1, 1};  // 17 to 35
    return 17 + PlaceOfDraw(kShares, draw);
}

struct PlayerData {
    uint16_t id = 0;
    uint8_t shirt = 0;
    std::string shortName, fullName, surname, outsideClub;
    uint8_t squadNumber = 0;
    uint8_t roles[6] = {};  // stored form: 0 none, else role + 1
    uint8_t nationality = 0, byteA = 0, byteB = 0, group = 0;
    uint8_t day = 1, month = 1;
    int16_t year = 1970;
    uint8_t height = 180, weight = 75;
    // speed, stamina, aggression, quality, dribbling, heading, passing, shooting, tackling, handling
    uint8_t attrs[10] = {};
};

struct ClubData {
    uint16_t id = 0;
    std::string name, stadium, text3, chairman, manager;
    uint8_t country = 0;
    uint32_t seats = 0, standing = 0, members = 0, money = 0;
    uint16_t width = 68, length = 105, valueA = 0, valueD = 0, valueE = 0;
    uint8_t byteB = 0;
    uint16_t version = 520;
    bool shortForm = false;
    uint8_t colours[2] = {};
    int formation = kFourFourTwo;  // one of the ready-made tactics
    std::vector<PlayerData> players;
};

// Club colours (r, g, b).
constexpr uint8_t kColours[12][3] = {{200, 20, 30},  {20, 40, 160},  {240, 240, 240}, {20, 20, 20},
                                     {250, 200, 20}, {20, 130, 50},  {120, 20, 60},   {100, 170, 230},
                                     {240, 120, 20}, {90, 30, 140},  {140, 140, 140}, {170, 30, 30}};
constexpr int kClubColours = 12;

// Whether two club colours look alike on the pitch without being one: the
// brightest shades of their shirts lie close in the match's daylight
// palette (red and dark red, maroon and dark red, yellow and orange).
bool LookAlike(int a, int b) {
    static const std::vector<bool> alike = [] {
        uint8_t rgb[256][3];
        MatchPaletteRgb(rgb);
        std::vector<bool> table(kClubColours * kClubColours);
        for (int i = 0; i < kClubColours; ++i)
            for (int j = 0; j < kClubColours; ++j) {
                const uint8_t *x = rgb[KitRampOfClubColour(i)], *y = rgb[KitRampOfClubColour(j)];
                const double dr = x[0] - y[0], dg = x[1] - y[1], db = x[2] - y[2];
                table[size_t(i * kClubColours + j)] = i != j && std::sqrt(dr * dr + dg * dg + db * db) < 80;
            }
        return table;
    }();
    return alike[size_t(a * kClubColours + b)];
}

class Builder {
public:
    explicit Builder(Context& ctx) : ctx_(ctx), names_(1998), rng_(names_.rng()), formations_(442) {}
    void Run();

private:
    void AddClub(uint16_t id, int level, int tier);
    void MakeSquad(ClubData& c, int level, int count, int tier);
    void DistinctShortNames(ClubData& c);
    void ShirtsApart(const std::vector<uint16_t>& division);
    PlayerData MakePlayer(const ClubData& c, int level, uint8_t squadNumber, int group, uint8_t firstRole);
    std::string ClubName(uint16_t id, uint8_t country, int tier, std::string& town);
    std::string FullName(Style style);
    int DrawFormation(uint8_t country);
    uint16_t TakePlayerId(bool ownFile);
    static CPlayerFileRecord PlayerRecord(const PlayerData& p);
    void WriteClub(const ClubData& c);
    void WritePlayerFile(const PlayerData& p, bool shortForm);
    void WriteStringList(const std::string& gamePath, const std::vector<std::string>& texts);
    void WriteCrests(const ClubData& c, int design);
    void WriteFlags();
    void WritePhoto(const PlayerData& p);
    void Open(CDataWriter& w, const std::string& gamePath);
    void Close(CDataWriter& w, const std::string& gamePath);

    Context& ctx_;
    NameMaker names_;
    Rng& rng_;
    // The formations are drawn from a sequence of their own, so that every
    // other draw stays as it was.
    Rng formations_;
    std::map<uint16_t, ClubData> clubs_;
    std::set<uint16_t> photoClubs_;
    uint8_t palette_[256][3] = {};
    uint16_t nextOwnFileId_ = 1;   // players with a file of their own: 1..255
    uint16_t nextPlayerId_ = 256;  // players inside the club files
};

void Builder::Open(CDataWriter& w, const std::string& gamePath) {
    if (!w.OpenHost(ctx_.PathFor(gamePath).c_str(), CDataWriter::kWrite))
        throw std::runtime_error("cannot create " + gamePath);
}

void Builder::Close(CDataWriter& w, const std::string& gamePath) {
    if (!w.Close()) throw std::runtime_error("cannot write " + gamePath);
}

uint16_t Builder::TakePlayerId(bool ownFile) {
    if (ownFile) {
        if (nextOwnFileId_ > 255) throw std::runtime_error("too many players with files of their own");
        return nextOwnFileId_++;
    }
    if (nextPlayerId_ >= 25000) throw std::runtime_error("database player ids exhausted");
    return nextPlayerId_++;
}

std::string Builder::ClubName(uint16_t id, uint8_t country, int tier, std::string& town) {
    const Style style = StyleOfCountry(country);
    town = names_.Town(id >= 2800 && id < 3300 ? Style::Overseas : (id >= 9000 && id < 9100 ? Style::Overseas : style));
    static const std::vector<std::string> kEnglishKinds = {"United", "Town", "City", "Rovers", "Athletic",
                                                           "Wanderers", "Albion", "County", "Rangers", "Borough"};
    static const std::vector<std::string> kForeignBefore = {"FC", "Sporting", "Racing", "Union", "Dynamo",
                                                            "Real", "Atletico", "SK", "Olympia"};
    if (country == kEngland) {
        if (tier == 5 && rng_.Below(3) == 0) return town;
        return town + " " + rng_.Pick(kEnglishKinds);
    }
    if (rng_.Below(3) == 0) return town + " " + std::to_string(1890 + rng_.Below(40)).substr(2);
    return rng_.Pick(kForeignBefore) + " " + town;
}

// A chairman's or manager's name: the surname is drawn before the first name.
std::string Builder::FullName(Style style) {
    const std::string surname = names_.Surname(style);
    return names_.FirstName(style) + " " + surname;
}

int Builder::DrawFormation(uint8_t country) {
    return PlaceOfDraw(kFormationChances[country == kEngland ? 0 : 1], formations_.Below(100));
}

PlayerData Builder::MakePlayer(const ClubData& c, int level, uint8_t squadNumber, int group, uint8_t firstRole) {
    PlayerData p;
    p.squadNumber = squadNumber;
    p.shirt = squadNumber;
    p.group = static_cast<uint8_t>(group);
    p.roles[0] = static_cast<uint8_t>(firstRole + 1);
    const auto& pool = kRolesOfGroup[group];
    int extra = group == 0 ? 0 : rng_.Below(3);
    for (int i = 1; i <= extra; ++i) {
        uint8_t r = rng_.Pick(pool);
        bool dup = false;
        for (int k = 0; k < i; ++k) dup |= p.roles[k] == r + 1;
        if (!dup) p.roles[i] = static_cast<uint8_t>(r + 1);
    }
    // Mostly home-grown; some from elsewhere in Europe and beyond.
    p.nationality = c.country;
    const int roll = rng_.Below(100);
    if (roll < 12) p.nationality = rng_.Pick(kEuropeanCountries);
    else if (roll < 16) p.nationality = static_cast<uint8_t>(rng_.Pick(std::vector<int>{3, 4, 8, 10, 13, 14, 16}));
    if (c.id == kOutsideClub) p.nationality = rng_.Pick(kEuropeanCountries);
    const Style style = StyleOfCountry(p.nationality);
    const std::string first = names_.FirstName(style);
    const std::string surname = names_.Surname(style);
    p.fullName = first + " " + surname;
    p.shortName = first.substr(0, 1) + ". " + surname;
    p.surname = surname;
    // Skin (light, mid, dark) and hair (brown, none, black, blond, light
    // brown), as the match draws the figures.
    p.byteA = static_cast<uint8_t>(rng_.Below(3));
    p.byteB = static_cast<uint8_t>(rng_.Below(5));
    const int age = c.id == kYouthPool ? rng_.Range(16, 18) : AgeOfDraw(rng_.Below(100));
    p.year = static_cast<int16_t>(1997 - age - 1 + (rng_.Below(2)));
    p.day = static_cast<uint8_t>(rng_.Range(1, 28));
    p.month = static_cast<uint8_t>(rng_.Range(1, 12));
    p.height = static_cast<uint8_t>(group == 0 ? rng_.Range(182, 196) : rng_.Range(165, 193));
    p.weight = static_cast<uint8_t>(p.height - 100 + rng_.Range(-8, 8));
    // Age shapes the bars: young players are quick, veterans know the game.
    const int ageShift = age < 21 ? -4 : (age > 31 ? -3 : 0);
    auto bar = [&](int centre) { return static_cast<uint8_t>(std::clamp(centre + rng_.Range(-7, 7), 5, 99)); };
    const int L = level + ageShift;
    p.attrs[0] = bar(L + (age < 24 ? 5 : (age > 30 ? -8 : 0)));  // speed
    p.attrs[1] = bar(L + (age > 31 ? -6 : 2));                   // stamina
    p.attrs[2] = bar(L - 5 + (group == 1 ? 8 : 0));              // aggression
    p.attrs[3] = bar(L + 2);                                     // quality
    const int g = group;
    p.attrs[4] = bar(L + (g == 2 || g == 3 ? 6 : -10) - (g == 0 ? 25 : 0));  // dribbling
    p.attrs[5] = bar(L + (g == 1 || g == 3 ? 6 : -6) - (g == 0 ? 20 : 0));   // heading
    p.attrs[6] = bar(L + (g == 2 ? 8 : -4) - (g == 0 ? 15 : 0));             // passing
    p.attrs[7] = bar(L + (g == 3 ? 10 : -8) - (g == 0 ? 30 : 0));            // shooting
    p.attrs[8] = bar(L + (g == 1 ? 10 : -6) - (g == 0 ? 25 : 0));            // tackling
    p.attrs[9] = bar(g == 0 ? L + 12 : 12);                                  // handling
    return p;
}

void Builder::MakeSquad(ClubData& c, int level, int count, int tier) {
    (void)tier;
    const bool ownFiles = c.version >= 600;
    // Three goalkeepers, then defenders, midfielders and forwards beyond the eleven.
    static const int kBenchGroups[] = {0, 1, 2, 3, 1, 2, 3, 0, 1, 2, 1, 3, 2, 0, 3};
    for (int n = 1; n <= count; ++n) {
        int group;
        uint8_t role;
        if (n <= 11) {
            role = kFormationRoles[c.formation][n - 1];
            group = GroupOfRole(role);
        } else {
            group = kBenchGroups[(n - 12) % 15];
            role = rng_.Pick(kRolesOfGroup[group]);
        }
        const uint8_t squadNumber = c.id == kYouthPool ? 99 : static_cast<uint8_t>(n);
        PlayerData p = MakePlayer(c, level + (n <= 11 ? 2 : -2), squadNumber, group, role);
        p.id = TakePlayerId(ownFiles);
        if (c.id == kYouthPool) {
            // The youth pool is read through the squad list: numbers below 98.
            p.squadNumber = p.shirt = static_cast<uint8_t>(n);
        }
        if (c.id == kOutsideClub) {
            std::string town;
            const uint8_t country = p.nationality;
            p.outsideClub = ClubName(static_cast<uint16_t>(9100 + n), country, 1, town);
        }
        c.players.push_back(std::move(p));
    }
}

// Within a club no two players share a short name: a later one with another's
// initial and surname goes by his whole first name, and one whose whole name
// another has takes a first name of his own.
void Builder::DistinctShortNames(ClubData& c) {
    std::set<std::string> taken;
    for (PlayerData& p : c.players) {
        if (taken.count(p.shortName)) p.shortName = p.fullName;
        while (taken.count(p.shortName)) {
            const std::string first = names_.FirstName(StyleOfCountry(p.nationality));
            p.fullName = first + " " + p.surname;
            p.shortName = first.substr(0, 1) + ". " + p.surname;
            if (taken.count(p.shortName)) p.shortName = p.fullName;
        }
        taken.insert(p.shortName);
    }
}

// Within a division no two clubs' shirts look alike on the pitch: they are
// one colour (the visitors then change) or they stand apart. A club's change
// shirt, in its trim colour, stands apart from its home shirt, and so from
// every shirt of that colour. A club whose colours break this takes the next
// colours that keep it, so that the clubs before it keep theirs.
void Builder::ShirtsApart(const std::vector<uint16_t>& division) {
    std::vector<int> shirts;
    for (uint16_t id : division) {
        uint8_t* colours = clubs_.at(id).colours;
        auto clashes = [&shirts](int k) {
            return std::any_of(shirts.begin(), shirts.end(), [k](int s) { return LookAlike(s, k); });
        };
        int main = colours[0], trim = colours[1];
        for (int n = 0; n < kClubColours && (clashes(main) || main == trim); ++n) main = (main + 1) % kClubColours;
        for (int n = 0; n < kClubColours && (trim == main || LookAlike(main, trim)); ++n) trim = (trim + 1) % kClubColours;
        colours[0] = static_cast<uint8_t>(main);
        colours[1] = static_cast<uint8_t>(trim);
        shirts.push_back(main);
    }
}

void Builder::AddClub(uint16_t id, int level, int tier) {
    if (clubs_.count(id)) return;
    ClubData c;
    c.id = id;
    c.country = CountryOfTeam(id);
    c.formation = DrawFormation(c.country);
    std::string town;
    c.name = ClubName(id, c.country, tier, town);
    static const std::vector<std::string> kGroundEnglish = {"Park", "Road", "Lane", "Meadow", "Ground", "Stadium", "Field"};
    static const std::vector<std::string> kGroundForeign = {"Stadion", "Estadio", "Arena", "Stadio", "Park"};
    // One draw a statement: the order of the operands of + is the compiler's
    // choice. The later word of a name is drawn first.
    if (c.country == kEngland) {
        const std::string& kind = rng_.Pick(kGroundEnglish);
        c.stadium = (rng_.Below(2) ? names_.Surname(Style::English) : town) + " " + kind;
    } else {
        const std::string surname = names_.Surname(StyleOfCountry(c.country));
        c.stadium = rng_.Pick(kGroundForeign) + " " + surname;
    }
    c.text3 = town;
    const Style style = StyleOfCountry(c.country);
    c.chairman = FullName(style);
    c.manager = FullName(style);
    c.colours[0] = static_cast<uint8_t>(rng_.Below(12));
    c.colours[1] = static_cast<uint8_t>((c.colours[0] + 1 + rng_.Below(11)) % 12);
    c.width = static_cast<uint16_t>(rng_.Range(64, 75));
    c.length = static_cast<uint16_t>(rng_.Range(100, 110));
    c.valueA = static_cast<uint16_t>(rng_.Below(1000));
    c.valueD = static_cast<uint16_t>(rng_.Below(100));
    c.valueE = static_cast<uint16_t>(rng_.Below(100));
    c.byteB = static_cast<uint8_t>(rng_.Below(3));
    // tier: 1..4 English divisions, 5 outside the league, 6 strong foreign,
    // 7 middling foreign, 8 small foreign, 9 overseas.
    switch (tier) {
        case 1: c.seats = rng_.Range(22, 48) * 1000; c.standing = 0; c.money = rng_.Range(900, 4000);
                c.members = rng_.Range(20000, 60000); c.version = 520; break;
        case 2: c.seats = rng_.Range(12, 26) * 1000; c.standing = rng_.Below(3) * 4000; c.money = rng_.Range(300, 1200);
                c.members = rng_.Range(8000, 25000); c.version = 515; break;
        case 3: c.seats = rng_.Range(5, 12) * 1000; c.standing = rng_.Range(4000, 12000); c.money = rng_.Range(100, 400);
                c.members = rng_.Range(3000, 9000); c.version = 510; break;
        // Above the 75 million below which a new game gives a league club
        // 100 to 109 million.
        case 4: c.seats = rng_.Range(3, 7) * 1000; c.standing = rng_.Range(3000, 9000); c.money = rng_.Range(80, 150);
                c.members = rng_.Range(1000, 4000); c.version = (id % 2) ? 520 : 510; break;
        case 5: c.seats = rng_.Range(5, 25) * 100; c.standing = rng_.Range(1, 6000); c.money = rng_.Range(10, 40);
                c.members = rng_.Range(0, 900); c.version = 510; c.shortForm = (id % 3) == 0; break;
        default: {
            c.seats = (tier == 6 ? rng_.Range(30, 90) : tier == 7 ? rng_.Range(12, 40) : rng_.Range(4, 16)) * 1000;
            c.standing = rng_.Below(3) * 4000;
            c.money = tier == 6 ? rng_.Range(1500, 6000) : tier == 7 ? rng_.Range(300, 1500) : rng_.Range(50, 400);
            c.members = c.seats / 2 + rng_.Below(5000);
            static const uint16_t kVersions[] = {504, 505, 509, 510, 515, 520};
            c.version = kVersions[id % 6];
            c.shortForm = (id % 5) == 2;
        }
    }
    const bool ownFiles = id >= 1 && id <= 10;
    if (ownFiles) c.version = 600;
    int squad = tier <= 4 ? 25 : (tier == 5 ? 20 : 22);
    MakeSquad(c, level, squad, tier);
    // A league club keeps 21 to 25 of the players drawn, so that most have
    // room to buy: a computer club of 25 buys nobody. The draws and ids of
    // the players left out stay spent, so that every later club and player
    // is the one it was.
    if (tier <= 4) c.players.resize(size_t(OwnDraws(id, kSquadSize).Range(21, 25)));
    clubs_[id] = std::move(c);
}

CPlayerFileRecord Builder::PlayerRecord(const PlayerData& p) {
    CPlayerFileRecord r;
    r.id = p.id;
    r.shirt = p.shirt;
    r.shortName = p.shortName;
    r.fullName = p.fullName;
    r.squadNumber = p.squadNumber;
    std::copy(std::begin(p.roles), std::end(p.roles), r.roles);
    r.nationality = p.nationality;
    r.byteA = p.byteA;
    r.byteB = p.byteB;
    r.group = p.group;
    r.day = p.day;
    r.month = p.month;
    r.year = p.year;
    r.height = p.height;
    r.weight = p.weight;
    r.outsideClub = p.outsideClub;
    r.blocks[0] = std::string("\x01\x02", 2);
    std::copy(std::begin(p.attrs), std::end(p.attrs), r.attrs);
    return r;
}

void Builder::WritePlayerFile(const PlayerData& p, bool shortForm) {
    char path[40];
    std::snprintf(path, sizeof path, "DBDAT\\JU030030\\J96%05u.DBC", p.id);
    CPlayerFile f;
    f.header.SetTitle("VARDOLIN 98 PLAYER");
    f.header.version = 600;
    f.shortForm = shortForm ? 1 : 0;
    f.player = PlayerRecord(p);
    f.player.outsideClub.clear();
    f.header.textBlockSize = static_cast<uint16_t>(f.TextBlockSize());
    CDataWriter w;
    Open(w, path);
    ::WritePlayerFile(w, f);
    Close(w, path);
}

void Builder::WriteClub(const ClubData& c) {
    char path[40];
    std::snprintf(path, sizeof path, "DBDAT\\equipos\\eq96%04u.dbc", c.id);
    CClubFile f;
    f.header.SetTitle("VARDOLIN 98 CLUB");
    f.header.version = c.version;
    f.shortForm = c.shortForm ? 1 : 0;
    f.name = c.name;
    f.stadium = c.stadium;
    f.country = c.country;
    f.text3 = c.text3;
    f.seats = c.seats;
    f.standingPlaces = c.standing;
    f.pitchWidth = c.width;
    f.pitchLength = c.length;
    f.valueA = c.valueA;
    f.members = c.members;
    f.blockA = "1888";
    f.money = c.money;
    f.valueD = c.valueD;
    f.valueE = c.valueE;
    f.byteB = c.byteB;
    f.reserved.assign(CClubFile::ReservedBytes(c.version), 0);
    // The club's formation as the tactics screen's ready-made list holds it,
    // the keeper's place included.
    for (int place = 0; place < 11; ++place)
        for (int k = 0; k < 8; ++k) f.tactic[place][k] = uint16_t(g_predefinedTactics[c.formation][place].v[k]);
    const std::array<uint8_t, 7> settings = TeamSettings(c.id);
    std::copy(std::begin(settings), std::end(settings), f.tacticSettings);
    // People: the chairman, then the manager (the last one names the manager).
    const std::string* people[2] = {&c.chairman, &c.manager};
    for (int i = 0; i < 2; ++i) {
        CClubFilePerson& person = f.people.emplace_back();
        person.value = static_cast<uint16_t>(i);
        person.name = *people[i];
        person.kind = i == 0 ? 3 : 1;
    }
    f.outsidePlayers = c.id == kOutsideClub;
    if (c.version < 600) {
        for (const PlayerData& p : c.players) f.players.push_back(PlayerRecord(p));
    } else {
        for (const PlayerData& p : c.players) {
            f.playerFiles.push_back(static_cast<uint8_t>(p.id));
            WritePlayerFile(p, (p.id % 4) == 0);
        }
    }
    f.header.textBlockSize = static_cast<uint16_t>(f.TextBlockSize());
    CDataWriter w;
    Open(w, path);
    WriteClubFile(w, f);
    Close(w, path);
}

void Builder::WriteStringList(const std::string& gamePath, const std::vector<std::string>& texts) {
    CDataWriter w;
    Open(w, gamePath);
    WriteStringListFile(w, CStringListFile::Of(texts));
    Close(w, gamePath);
}

Rgb ClubColour(int k) { return {double(kColours[k][0]), double(kColours[k][1]), double(kColours[k][2])}; }

// The shields' divisions of the field into the club's two colours, by
// number: whether the point (u, v), in fractions of the shield's width and
// of its straight sides' height, takes the second colour. No division is
// another's with the colours swapped, so that no two clubs' shields are
// alike while no two clubs share both colours and a division.
constexpr int kShieldDesigns = 16;
bool SecondColour(int design, double u, double v) {
    const double du = u - 0.5;
    switch (design) {
    case 1: return u >= 0.5;                                                   // per pale
    case 2: return v >= 0.55;                                                  // per fess
    case 3: return u > v * 0.8;                                                // per bend
    case 4: return 1 - u > v * 0.8;                                            // per bend sinister
    case 5: return std::fabs(du) < 0.17;                                       // a pale
    case 6: return std::fabs(v - 0.5) < 0.16;                                  // a fess
    case 7: return std::fabs(du) < 0.12 || std::fabs(v - 0.45) < 0.11;         // a cross
    case 8: return std::fabs(du - (v - 0.5) * 0.7) < 0.12 || std::fabs(du + (v - 0.5) * 0.7) < 0.12;  // a saltire
    case 9: return v < 0.34;                                                   // a chief
    case 10: return int(u * 5) % 2 == 1;                                       // paly
    case 11: return int(v * 5) % 2 == 1;                                       // barry
    case 12: return v > 0.5 + std::fabs(du) * 0.9 && v < 0.95 + std::fabs(du) * 0.9;  // a chevron
    case 13: return du * du + (v - 0.5) * (v - 0.5) < 0.055;                   // a roundel
    case 14: return (int(u * 4) + int(v * 4)) % 2 == 1;                        // chequy
    case 15: return v > 0.9;                                                   // a base
    default: return false;
    }
}

// The crests, flags and photos are drawn in the game palette, as the game
// takes a picture's values for its own palette's entries. A crest is a
// shield in the club's two colours, divided as the design says (design 0:
// quartered).
void Builder::WriteCrests(const ClubData& c, int design) {
    struct Size {
        const char* folder;
        int w, h;
    };
    static const Size kSizes[] = {{"MINIESC", 32, 36}, {"NANOESC", 20, 22}, {"RIDIESC", 12, 14}};
    const Rgb colours[2] = {ClubColour(c.colours[0]), ClubColour(c.colours[1])};
    for (const Size& s : kSizes) {
        // Colour 0 is the clear background round the shield.
        Painter pic(s.w, s.h, kClearKey);
        // A shield: straight sides, then a point.
        const int straight = s.h * 3 / 5;
        for (int y = 0; y < s.h; ++y) {
            int half = s.w / 2;
            if (y > straight) half = half * (s.h - y) / (s.h - straight);
            for (int x = 0; x < s.w; ++x) {
                const int dx = x - s.w / 2;
                if (dx < -half || dx >= half) continue;
                const bool edge = dx == -half || dx == half - 1 || y == 0;
                const bool second = design == 0 ? (dx < 0) == (y > straight / 2)
                                                : SecondColour(design, (x + 0.5) / s.w, (y + 0.5) / straight);
                pic.Dot(x, y, edge ? Rgb{16, 16, 16} : colours[second ? 1 : 0]);
            }
        }
        char name[64];
        std::snprintf(name, sizeof name, "DBDAT\\%s\\eq96%04u.bmp", s.folder, c.id);
        pic.Save(ctx_, name, palette_);
    }
}

namespace {

// The flags' colours, on the steps of the palette's colour cube so that each
// stays apart from the others.
constexpr Rgb kFlagColours[12] = {{204, 0, 0},   {255, 255, 255}, {0, 51, 153},  {0, 153, 51},
                                  {255, 204, 0}, {102, 204, 255}, {51, 51, 51},  {255, 102, 0},
                                  {102, 0, 153}, {0, 153, 153},   {153, 0, 51},  {255, 153, 204}};

// Every country's own invented flag: one of eight patterns in three
// different colours. Countries with the same pattern differ in their
// colours: the triples are taken with a stride prime to their count.
struct FlagDesign {
    int pattern;
    Rgb a, b, c;
};
FlagDesign DesignOfCountry(uint32_t id) {
    constexpr int kTriples = 12 * 11 * 10;
    const int pattern = int(id % 8);
    const int t = int((id / 8 * 97 + uint32_t(pattern) * 13) % kTriples);
    const int first = t / 110, second = t / 10 % 11, third = t % 10;
    // The second colour is another than the first, the third the third-th
    // of the ten left.
    const int i = first, j = (first + 1 + second) % 12;
    int k = 0;
    for (int c = 0, n = 0; c < 12; ++c)
        if (c != i && c != j && n++ == third) k = c;
    return {pattern, kFlagColours[i], kFlagColours[j], kFlagColours[k]};
}

// The pattern drawn at any size: positions are fractions of the flag.
void DrawFlag(Painter& p, const FlagDesign& d) {
    const int w = p.W(), h = p.H();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = (x + 0.5) / w, v = (y + 0.5) / h;
            const double du = (u - 0.5) * w / h, dv = v - 0.5;  // from the centre, in heights
            const bool disc = du * du + dv * dv < 0.07;
            Rgb c = d.a;
            switch (d.pattern) {
                case 0: c = u + v < 0.7 ? d.a : u + v < 1.3 ? d.b : d.c; break;  // diagonal bands
                case 1:  // a frame round a field with a block in its middle
                    c = u < 0.12 || u > 0.88 || v < 0.18 || v > 0.82 ? d.c : std::fabs(du) < 0.22 && std::fabs(dv) < 0.16 ? d.b : d.a;
                    break;
                case 2: c = disc ? d.c : (u < 0.5) == (v < 0.5) ? d.a : d.b; break;  // quarters and a disc
                case 3: c = x == 0 || y == 0 || x == w - 1 || y == h - 1 ? d.c : (int(u * 3) + int(v * 2)) % 2 ? d.b : d.a; break;
                case 4: c = u < 0.4 && v < 0.5 ? d.c : v < 0.5 ? d.a : d.b; break;  // halves with a corner block
                case 5: c = u < 1 / 3.0 || u > 2 / 3.0 ? d.a : v < 0.5 ? d.b : d.c; break;
                case 6: c = disc ? d.c : u > v ? d.a : d.b; break;  // diagonal halves and a disc
                default:  // two narrow stripes and a centre block
                    c = (u > 0.15 && u < 0.25) || (u > 0.75 && u < 0.85) ? d.b
                        : std::fabs(du) < 0.2 && std::fabs(dv) < 0.2   ? d.c
                                                                       : d.a;
                    break;
            }
            p.Dot(x, y, c);
        }
}

}  // namespace

// Both flags fit the rows they stand in: the large one beside a player's
// name in 16-pixel rows, the small one in the 12-pixel half rows of the cup
// draw's groups and the European groups' table rows (the boxes that show it
// bigger stretch it), with a pixel to spare above and below. The small one
// is framed in a dark line, so that a light field stays whole on the rows'
// light faces rather than running into them.
void Builder::WriteFlags() {
    for (uint32_t id = 0; id < kCountryCount; ++id) {
        const FlagDesign design = DesignOfCountry(id);
        for (int large = 0; large < 2; ++large) {
            Painter pic(16, large ? 11 : 10, kClearKey);
            DrawFlag(pic, design);
            if (!large) pic.Outline(CGfxRect(0, 0, 16, 10), {24, 24, 32});
            char name[64];
            std::snprintf(name, sizeof name, "DBDAT\\%s\\ba96%04u.bmp", large ? "BANDERAS" : "MINIBAND", id);
            pic.Save(ctx_, name, palette_);
        }
    }
}

void Builder::WritePhoto(const PlayerData& p) {
    static const Rgb kSkins[3] = {{240, 205, 172}, {200, 150, 108}, {120, 80, 52}};
    static const Rgb kHair[5] = {{60, 38, 20}, {0, 0, 0}, {25, 22, 30}, {220, 180, 100}, {150, 105, 60}};
    const Rgb skin = kSkins[p.byteA % 3];
    // A bald head is all skin.
    const Rgb hair = p.byteB % 5 == 1 ? skin : kHair[p.byteB % 5];
    Painter pic(30, 36, kClearKey);
    pic.Fill(CGfxRect(0, 0, 30, 36), {60, 80, 120});
    for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 30; ++x) {
            const int dx = x - 15, dy = y - 17;
            if (dx * dx * 144 + dy * dy * 81 < 144 * 81) pic.Dot(x, y, y < 9 ? hair : skin);
            if ((y == 15) && (x == 11 || x == 19)) pic.Dot(x, y, {20, 20, 20});  // eyes
            if (y == 25 && x >= 12 && x <= 18) pic.Dot(x, y, {20, 20, 20});      // mouth
        }
    char name[48];
    std::snprintf(name, sizeof name, "DBDAT\\MINIFOTO\\J96%05u.bmp", p.id);
    pic.Save(ctx_, name, palette_);
}

void Builder::Run() {
    UseGamePalette(palette_);
    // The English league, strongest first in each division list. Each
    // division's levels run evenly from its strongest club to its weakest,
    // across the bars at which a new game sets the board's objectives: a few
    // clubs of each are told to win the title or promotion, more to finish
    // mid table, some to avoid relegation.
    const std::vector<uint16_t>* divisions[4] = {&kTopDivision, &kFirstDivision, &kSecondDivision, &kThirdDivision};
    const int strongest[4] = {83, 65, 56, 51}, weakest[4] = {69, 57, 49, 46};
    for (int d = 0; d < 4; ++d) {
        const auto& list = *divisions[d];
        const double step = double(strongest[d] - weakest[d]) / double(list.size() - 1);
        for (size_t i = 0; i < list.size(); ++i)
            AddClub(list[i], strongest[d] - int(std::lround(step * double(i))), d + 1);
        ShirtsApart(list);
    }
    for (uint16_t id : kNonLeague) AddClub(id, 44 + rng_.Below(6), 5);
    // The cup semi-finals are played at a top-division ground of 30,000 or
    // more that is neither semi-finalist's: at least six such grounds.
    {
        std::vector<ClubData*> top;
        for (uint16_t id : kTopDivision) top.push_back(&clubs_[id]);
        std::sort(top.begin(), top.end(), [](const ClubData* a, const ClubData* b) { return a->seats > b->seats; });
        for (size_t i = 0; i < 6; ++i) top[i]->seats = std::max<uint32_t>(top[i]->seats, 30000);
    }

    // European clubs: the named ones and the fixed table first, then every
    // European country gets clubs enough that the cups' draws by country
    // find new ones each season: the strong countries most.
    auto tierOf = [](uint8_t country) {
        static const std::set<uint8_t> strong = {2, 22, 24, 36, 47, 27, 55};
        static const std::set<uint8_t> middling = {26, 5, 50, 12, 18, 53, 44, 48};
        return strong.count(country) ? 6 : middling.count(country) ? 7 : 8;
    };
    auto levelOf = [&](int tier) { return tier == 6 ? 74 + rng_.Below(8) : tier == 7 ? 66 + rng_.Below(7) : 56 + rng_.Below(9); };
    for (const std::vector<uint16_t>* list : {&kEuropeanBuiltIn, &kFixedEuropeanClubs})
        for (uint16_t id : *list) {
            const int tier = tierOf(CountryOfTeam(id));
            AddClub(id, levelOf(tier), tier);
        }
    for (uint8_t country : kEuropeanCountries) {
        const int tier = tierOf(country);
        const int wanted = tier == 6 ? 18 : tier == 7 ? 12 : 6;
        for (const TeamRange& r : kTeamRanges) {
            if (r.country != country || r.first >= 9000) continue;
            int have = 0;
            for (uint16_t id = r.first; id <= r.last; ++id) have += clubs_.count(id) != 0;
            for (uint16_t id = r.first; id <= r.last && have < wanted; ++id) {
                if (clubs_.count(id)) continue;
                AddClub(id, levelOf(tier) - 4, tier);
                ++have;
            }
        }
    }
    for (uint16_t id : kIntercontinental) AddClub(id, 66 + rng_.Below(8), 9);

    // The three pools.
    {
        ClubData c;
        c.id = kOutsideClub;
        c.country = 0;
        c.name = "Overseas Club";
        c.stadium = "Harbour Dome";
        c.text3 = "Overseas";
        c.chairman = "Board of Trustees";
        c.manager = "Head Coach";
        c.seats = 62000;
        c.money = 100;
        c.members = 2;
        c.version = 520;
        c.colours[0] = 3, c.colours[1] = 4;
        MakeSquad(c, 64, 60, 7);
        clubs_[c.id] = std::move(c);
    }
    {
        ClubData c;
        c.id = kYouthPool;
        c.country = kEngland;
        c.name = "Youth Players";
        c.stadium = "Crown Meadow National Stadium";
        c.text3 = "National";
        c.chairman = "Football Association";
        c.manager = "Youth Coach";
        c.seats = 78000;
        c.standing = 0;
        c.version = 510;
        c.shortForm = true;
        c.colours[0] = 2, c.colours[1] = 0;
        MakeSquad(c, 72, 40, 5);
        clubs_[c.id] = std::move(c);
    }
    {
        ClubData c;
        c.id = kFreeAgents;
        c.country = kEngland;
        c.name = "Free Agents";
        c.stadium = "-";
        c.text3 = "-";
        c.chairman = "-";
        c.manager = "-";
        c.seats = 10;
        c.version = 600;
        c.shortForm = true;
        c.colours[0] = 10, c.colours[1] = 2;
        clubs_[c.id] = std::move(c);
    }

    for (const uint16_t id : kTopDivision) photoClubs_.insert(id);
    for (uint16_t id = 1; id <= 10; ++id) photoClubs_.insert(id);

    // The commentary speaks the English clubs and the top division's players.
    for (int d = 0; d < 4; ++d)
        for (uint16_t id : *divisions[d]) {
            const ClubData& c = clubs_.at(id);
            ctx_.spokenClubs.push_back({id, d + 1, c.name, c.stadium});
            if (d == 0)
                for (const PlayerData& p : c.players) ctx_.spokenPlayers.push_back({p.id, p.group == 0, p.surname});
        }
    for (uint16_t id : kNonLeague) ctx_.spokenClubs.push_back({id, 5, clubs_.at(id).name, clubs_.at(id).stadium});

    for (auto& entry : clubs_) DistinctShortNames(entry.second);

    // Clubs of the same two colours take the shield's designs in turn, in
    // the order of their numbers: no two clubs' crests are alike.
    std::map<std::pair<int, int>, int> sameColours;
    for (const auto& [id, club] : clubs_) {
        WriteClub(club);
        WriteCrests(club, sameColours[{club.colours[0], club.colours[1]}]++ % kShieldDesigns);
        WriteClubKits(ctx_, id, club.colours[0], club.colours[1], id % 5);
        if (photoClubs_.count(id))
            for (const PlayerData& p : club.players) WritePhoto(p);
    }
    WriteFlags();

    std::vector<std::string> countries;
    for (uint32_t id = 0; id < kCountryCount; ++id) countries.push_back(names_.Country(id));
    WriteStringList("DBDAT\\PAISES.30", countries);

    // Paired name lists for staff, new managers and new players.
    std::vector<std::string> first, last;
    const Style styles[] = {Style::English, Style::English, Style::English, Style::Southern, Style::Northern, Style::Eastern};
    for (int i = 0; i < 300; ++i) {
        const Style s = styles[i % 6];
        first.push_back(names_.FirstName(s));
        last.push_back(names_.Surname(s));
    }
    WriteStringList("DBDAT\\NOMBRES.30", first);
    WriteStringList("DBDAT\\APELLIDO.30", last);
}

}  // namespace

DEMODATA_GENERATOR(database) { Builder(ctx).Run(); }

}  // namespace demo
