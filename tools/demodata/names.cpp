/*
 * Makes up place and person names by drawing a head and a tail from fixed word tables and joining
 * them, while first names are drawn whole. The style picks the tables, and StyleOfCountry gives a
 * style for a country number. The draws of one NameMaker come from a single seeded generator,
 * which rng() also hands to callers, so an added, dropped or moved call can change the names that
 * follow. Town and made-up country names are remembered in sets and drawn again when they repeat;
 * people's names may repeat.
 */
#include "names.h"

#include <vector>

namespace demo {

namespace {

// A name depends on which entries are drawn, so adding, removing or moving words in these tables
// can change the names a given seed gives. The 48 heads and 22 tails here make 1056 pairs.
const std::vector<std::string> kEnglishTownHeads = {
    "Vard", "Quel", "Brin", "Thal", "Gorm", "Kest", "Oss", "Pell", "Rund", "Strey", "Tull", "Wend",
    "Yarr", "Drev", "Hask", "Lorn", "Nesk", "Orv", "Trel", "Umb", "Vell", "Wrax", "Grint", "Hob",
    "Jast", "Mord", "Rask", "Sorv", "Teff", "Ulv", "Zan", "Carn", "Dusk", "From", "Glen", "Holt",
    "Irn", "Kibb", "Lask", "Marr", "Nolt", "Pask", "Quarr", "Rell", "Sket", "Thorv", "Wasc", "Yeld"};
const std::vector<std::string> kEnglishTownTails = {
    "ford", "ton", "bury", "ham", "wick", "field", "mouth", "ley", "by", "stead", "worth", "dale",
    "caster", "minster", "borough", "bridge", "port", "combe", "thorpe", "haven", "den", "more"};

const std::vector<std::string> kSouthernHeads = {"Vel", "Cas", "Mar", "Tor", "Alz", "Ben", "Cor", "Dal",
                                                 "Esc", "Fal", "Gran", "Lur", "Mon", "Ner", "Ost", "Pal",
                                                 "Ruv", "Sal", "Tar", "Vin", "Zar", "Bor", "Liv", "Quen"};
const std::vector<std::string> kSouthernTails = {"adena", "erra", "iano", "osa", "avia", "ello", "urin",
                                                 "aro", "enza", "illa", "ona", "ezzo", "ura", "ante"};
const std::vector<std::string> kNorthernHeads = {"Hald", "Kvar", "Stor", "Brek", "Fjel", "Lund", "Vest",
                                                 "Ringe", "Sol", "Trond", "Ask", "Bjar", "Eid", "Gran",
                                                 "Holm", "Lind", "Norr", "Skag", "Torv", "Ulf"};
const std::vector<std::string> kNorthernTails = {"heim", "vik", "stad", "borg", "sund", "by", "dal",
                                                 "haven", "rup", "fors", "lev", "and", "ness", "holm"};
const std::vector<std::string> kEasternHeads = {"Zar", "Bel", "Kras", "Dob", "Mir", "Vol", "Slav",
                                                "Kol", "Ples", "Tver", "Grod", "Zel", "Bor", "Rad",
                                                "Ljub", "Vys", "Brod", "Kam", "Nov", "Ost"};
const std::vector<std::string> kEasternTails = {"ovo", "ograd", "ice", "insk", "any", "ava", "ets",
                                                "ovka", "ovec", "ica", "ow", "yn", "ary", "ovar"};
// A head may hold a space, which gives two-word towns: "Santa Ve" and "ra" join to "Santa Vera".
// The 14 heads and 11 tails make 154 pairs, the fewest of the five styles, so this one leans
// hardest on the retries in Town.
const std::vector<std::string> kOverseasHeads = {"Santa Ve", "San Qui", "Porto Al", "Vila Ma",
                                                 "Ciudad Tel", "Nueva Cor", "Ri", "Mar", "Bel",
                                                 "Aran", "Cal", "Yama", "Kawa", "Tako"};
const std::vector<std::string> kOverseasTails = {"ra", "lina", "dosa", "mira", "guay", "nita",
                                                 "zal", "shiro", "moto", "naga", "pora"};

const std::vector<std::string> kEnglishFirst = {
    "Adam", "Alan", "Andrew", "Barry", "Ben", "Carl", "Chris", "Colin", "Craig", "Daniel", "Darren",
    "David", "Dean", "Derek", "Gary", "Gavin", "Glen", "Graham", "Ian", "Jamie", "Jason", "Keith",
    "Kevin", "Lee", "Mark", "Martin", "Matthew", "Neil", "Nicky", "Paul", "Peter", "Phil", "Richard",
    "Robert", "Ryan", "Scott", "Shaun", "Simon", "Stephen", "Stuart", "Terry", "Tom", "Tony", "Wayne"};
const std::vector<std::string> kSouthernFirst = {
    "Alvaro", "Bruno", "Carlo", "Dario", "Emilio", "Fabio", "Gaspar", "Hugo", "Iker", "Julio",
    "Lucio", "Mateo", "Nuno", "Oscar", "Pablo", "Raul", "Sergio", "Tiago", "Ugo", "Vito"};
const std::vector<std::string> kNorthernFirst = {
    "Anders", "Bjorn", "Erik", "Finn", "Gunnar", "Henrik", "Jens", "Kjell", "Lars", "Magnus",
    "Nils", "Ola", "Per", "Rune", "Sven", "Tor", "Ulf", "Jan", "Klaus", "Dirk"};
const std::vector<std::string> kEasternFirst = {
    "Andrei", "Bogdan", "Dmitri", "Goran", "Igor", "Jiri", "Karel", "Lubos", "Milan", "Nikola",
    "Oleg", "Pavel", "Radek", "Sergei", "Tomas", "Vaclav", "Viktor", "Yuri", "Zoran", "Marek"};
const std::vector<std::string> kOverseasFirst = {
    "Aldo", "Beto", "Cristian", "Diego", "Edson", "Fredi", "Gilmar", "Hiro", "Ivo", "Jairo",
    "Kenji", "Leandro", "Marcio", "Nelson", "Osvaldo", "Rodrigo", "Sato", "Taro", "Valdir", "Wilson"};

// Surnames of every style share these heads, and the tail alone carries the style: "Bel" can
// become "Belley", "Belez", "Belsen", "Belov" or "Belinho".
const std::vector<std::string> kSurnameHeads = {
    "Ash", "Bel", "Cor", "Dal", "Fen", "Gar", "Hal", "Ket", "Lan", "Mor", "Nel", "Or", "Pad", "Ren",
    "Sel", "Tan", "Wal", "Yor", "Bro", "Cra", "Dun", "Gil", "Har", "Jen", "Kin", "Lor", "Pel",
    "Ros", "Sten", "Tre", "Vin", "Wes", "Hud", "Mab", "Quin", "Rad", "Tib", "Ub", "Bur", "Cul"};
const std::vector<std::string> kSurnameTails = {
    "dale", "wick", "ford", "ley", "ton", "worth", "by", "ridge", "more", "well", "stone", "den",
    "hurst", "field", "ham", "sby", "lin", "rick", "son", "man", "gate", "cott", "ber", "win"};
const std::vector<std::string> kSouthernSurnameTails = {"ez", "ini", "ado", "etti", "ares", "ello",
                                                        "ino", "one", "uz", "eira", "az", "oli"};
const std::vector<std::string> kNorthernSurnameTails = {"sen", "son", "berg", "lund", "strom",
                                                        "dahl", "gaard", "holm", "mann", "ke"};
const std::vector<std::string> kEasternSurnameTails = {"ov", "ic", "ski", "enko", "ak", "evic",
                                                       "ar", "escu", "ek", "in"};
const std::vector<std::string> kOverseasSurnameTails = {"inho", "eira", "oza", "mura", "kawa",
                                                        "ada", "ito", "ez", "ano", "uchi"};

// The heads end in a consonant and the tails start with a vowel, so that any pair can be spoken:
// "Vald" and "oria" give "Valdoria". A new entry should keep to this.
const std::vector<std::string> kCountryHeads = {"Vald", "Kest", "Mor", "Pel", "Quar", "Tarv", "Zel",
                                                "Ost", "Brun", "Cald", "Drav", "Esk", "Frel", "Gald",
                                                "Hes", "Ilv", "Jorv", "Lund", "Neth", "Orl", "Pran",
                                                "Rov", "Sarn", "Tolm", "Ulm", "Vess", "Wald", "Yr"};
const std::vector<std::string> kCountryTails = {"oria", "avia", "ania", "enland", "istan", "onia",
                                                "aro", "esse", "ovina", "ark", "und", "eria", "ador"};

}  // namespace

// Countries other than 30 take their style from the remainder by 4. Remainders 0 and 3 both give
// Southern, so it comes up twice as often as Northern or Eastern, and Overseas is not returned
// here: a caller that wants it must name it.
Style StyleOfCountry(uint8_t country) {
    // This has to come before the switch, as 30 % 4 is 2 and would give Eastern.
    if (country == 30) return Style::English;
    switch (country % 4) {
        case 0: return Style::Southern;
        case 1: return Style::Northern;
        case 2: return Style::Eastern;
        default: return Style::Southern;
    }
}

// Chooses a head table and a tail table, then joins one draw from each. It does not look for
// repeats; Town does that for its own names.
std::string NameMaker::Syllables(Style style, bool surname) {
    // Both pointers are followed below without a check, so a new Style needs a case in each of the
    // two switches.
    const std::vector<std::string>* heads = nullptr;
    const std::vector<std::string>* tails = nullptr;
    if (surname) {
        heads = &kSurnameHeads;
        switch (style) {
            case Style::English: tails = &kSurnameTails; break;
            case Style::Southern: tails = &kSouthernSurnameTails; break;
            case Style::Northern: tails = &kNorthernSurnameTails; break;
            case Style::Eastern: tails = &kEasternSurnameTails; break;
            case Style::Overseas: tails = &kOverseasSurnameTails; break;
        }
    } else {
        switch (style) {
            case Style::English: heads = &kEnglishTownHeads; tails = &kEnglishTownTails; break;
            case Style::Southern: heads = &kSouthernHeads; tails = &kSouthernTails; break;
            case Style::Northern: heads = &kNorthernHeads; tails = &kNorthernTails; break;
            case Style::Eastern: heads = &kEasternHeads; tails = &kEasternTails; break;
            case Style::Overseas: heads = &kOverseasHeads; tails = &kOverseasTails; break;
        }
    }
    // The tail is drawn before the head, one draw a statement, so that every
    // compiler makes the same names.
    const std::string& tail = rng_.Pick(*tails);
    return rng_.Pick(*heads) + tail;
}

// Draws whole new names until one is not yet in towns_. The set is shared by all styles, so a name
// made for one style is also refused for another.
std::string NameMaker::Town(Style style) {
    for (int tries = 0;; ++tries) {
        std::string t = Syllables(style, false);
        // Tries 0 to 50 use the plain name; from the 52nd draw on, a space and a random capital
        // are added, as in "Santa Vera K". This multiplies the names on offer by 26, so that a
        // style whose pairs are nearly used up can still give a new one.
        if (tries > 50) t += " " + std::string(1, char('A' + rng_.Below(26)));
        if (towns_.insert(t).second) return t;
    }
}

// Takes one whole name from the style's list and keeps no record of it, so two people can share a
// first name.
std::string NameMaker::FirstName(Style style) {
    switch (style) {
        case Style::English: return rng_.Pick(kEnglishFirst);
        case Style::Southern: return rng_.Pick(kSouthernFirst);
        case Style::Northern: return rng_.Pick(kNorthernFirst);
        case Style::Eastern: return rng_.Pick(kEasternFirst);
        case Style::Overseas: return rng_.Pick(kOverseasFirst);
    }
    // Reached only with a value outside the enum, and then without a draw.
    return "Sam";
}

std::string NameMaker::Surname(Style style) { return Syllables(style, true); }

// Ids 30 and 0 have fixed names, which use no draw and are not put in countries_. For other ids
// the number plays no part in the name and is not stored with it: asking twice for id 5 gives two
// different names, so the caller must keep the first.
std::string NameMaker::Country(uint32_t id) {
    if (id == 30) return "England";
    if (id == 0) return "International";
    // There are 28 x 13 = 364 pairs and no added letter as in Town, so the loop counts on an
    // unused pair being left.
    for (;;) {
        const std::string& tail = rng_.Pick(kCountryTails);
        std::string c = rng_.Pick(kCountryHeads) + tail;
        if (countries_.insert(c).second) return c;
    }
}

}  // namespace demo
