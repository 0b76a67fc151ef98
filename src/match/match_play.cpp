// Playing a match record: conditions, the clubs' preparation, the match day
// and the bookings into the players, the clubs and the competition.
#include "match/match_day.h"
#include "match/match_links.h"
#include "platform/rand.h"

namespace {

constexpr uint16_t kWinterConditionGrounds[] = {3,  4,  12, 13, 16,  17,  21,  22,  23,  24,  26,  29,
                                                31, 35, 37, 38, 40,  46,  48,  52,  58,  69,  74,  91,
                                                96, 98, 105, 108, 109, 111, 112, 113, 115, 133, 0};
constexpr uint16_t kVenueConditionGroundsHigh[] = {2,  5,  8,  9,  11, 14, 15, 20, 30, 34,  39,  41,  44,  45,  48,  53, 56,
                                                   57, 58, 59, 65, 76, 77, 99, 101, 102, 103, 104, 106, 110, 114, 117, 0};
constexpr uint16_t kVenueConditionGroundsLow[] = {1,  3,  4,  12, 16, 17, 18, 21, 22,  23,  26,  28,  33,  35,
                                                  37, 38, 46, 52, 54, 61, 74, 80, 81,  82,  91,  92,  98,  105,
                                                  107, 108, 109, 111, 112, 113, 115, 116, 122, 123, 133, 0};

// The lists carry no length, so each must end in 0; an id of 0 is therefore never found.
bool InList(const uint16_t* list, uint16_t id) {
    for (; *list; ++list)
        if (*list == id) return true;
    return false;
}


}  // namespace

// Plays the match from start to finish: draws the conditions, lets both clubs prepare, wipes the
// old result, sets up the gate, runs the match day and books the outcome. The order matters, since
// the bookings read the player rows that are freed at the end.
void CMatch::Play(int addStatistics, uint32_t givenFlags, CMatchCompetitionLink* competition) {
    CMatchCompetitionLink* comp = competition ? competition : GetMatchCompetitionLink();
    CMatchGameLink* game = GetMatchGameLink();
    // This return comes before ClearGameLoaded, so further matches already played that day are
    // skipped too, until one is really played.
    if (game->IsGameLoaded() && played) return;
    // Flags already set on the match win over the given ones.
    if (flags == 0) flags = givenFlags;

    CMatchWorldLink* world = GetMatchWorldLink();
    const int month = game->GetCurrentMonth();
    const bool winter = month == 12 || month == 1 || month == 2;
    const bool darkMonths = month >= 11 || month <= 2;
    winterCondition = 0;
    if (winter) {
        if (InList(kWinterConditionGrounds, venueTeamId))
            winterCondition = plat::RandBelow(101) < 5 ? 100 : 0;
        else if (venueTeamId == 65 || venueTeamId == 107)
            winterCondition = plat::RandBelow(101) < 20 ? 100 : 0;
    }
    // November counts here but not for the winter condition. A ground on one of the two lists
    // below draws again and replaces this result: ground 2 in November ends with the limit 35
    // instead of 5.
    venueCondition = darkMonths ? (plat::RandBelow(101) < 5 ? 100 : 0) : 0;
    if (InList(kVenueConditionGroundsHigh, venueTeamId))
        venueCondition = plat::RandBelow(101) < (darkMonths ? 35 : 15) ? 100 : 0;
    if (InList(kVenueConditionGroundsLow, venueTeamId))
        venueCondition = plat::RandBelow(101) < (darkMonths ? 15 : 10) ? 100 : 0;

    // The screens of the match day (the manager's turn among them) show this one.
    g_currentMatch = this;
    CMatchClubGate away;
    // A human-managed away club prepares last; in every other case the home club does. A missing
    // record counts as not human-managed.
    const bool awayHuman = world->GetClubGate(awayTeamId, away) && away.humanManaged;
    if (!awayHuman) {
        world->PrepareMatchDay(*this, awayTeamId);
        world->PrepareMatchDay(*this, homeTeamId);
    } else {
        world->PrepareMatchDay(*this, homeTeamId);
        world->PrepareMatchDay(*this, awayTeamId);
    }

    game->ClearGameLoaded();
    homeGoals = awayGoals = 0;
    homeExtraTimeGoals = awayExtraTimeGoals = 0;
    homeShootoutGoals = awayShootoutGoals = 0;
    played = extraTimePlayed = shootoutHeld = 0;
    incidents.Free();
    ClearGoals();
    homeStats.Free();
    awayStats.Free();

    CMatchDay day;
    day.match = this;
    day.competition = comp;
    day.options.SetDefaults();
    // Repeated with the stored arguments after the preparation, so the gate follows the clubs'
    // records as they stand now and the random parts are drawn afresh.
    SetUp(setUpArgs[0], setUpArgs[1], setUpArgs[2], setUpArgs[3], comp);
    day.Run();

    // Set only once Run has returned; an exception from it leaves the match unplayed.
    played = 1;
    ChooseBestPlayers();

    // Only the value 1 books season statistics and minutes. Disciplinary points and the clubs'
    // steps after the match follow either way.
    if (addStatistics == 1) {
        for (CDynArray<CMatchPlayerStats>* list : {&homeStats, &awayStats})
            for (CMatchPlayerStats& row : *list) {
                // An id of 0 means nobody was chosen. The mark must be set before the row is added
                // to the season's figures, or it would be missing there.
                if (row.playerId == manOfTheMatchId && manOfTheMatchId) row.manOfTheMatch = 1;
                world->AddSeasonStatistics(row.playerId, row);
            }
        // Extra time must be both allowed and played to count as 120 minutes.
        const int minutes = (extraTimeIfLevel && extraTimePlayed) ? 120 : 90;
        world->AddMinutesPlayed(homeTeamId, minutes);
        world->AddMinutesPlayed(awayTeamId, minutes);
    }
    for (CDynArray<CMatchPlayerStats>* list : {&homeStats, &awayStats})
        for (const CMatchPlayerStats& row : *list)
            comp->AddDisciplinaryPoints(row.playerId, row.bookings, row.sentOffDirect);
    world->AfterMatchDay(*this, homeTeamId);
    world->AfterMatchDay(*this, awayTeamId);

    // AfterMatchDay receives the match with its rows still filled, so they are freed only now. The
    // score and the goals stay in the record.
    incidents.Free();
    homeStats.Free();
    awayStats.Free();
}
