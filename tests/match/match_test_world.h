/*
 * Holds generated clubs and players in maps and serves them to the match code through its world,
 * competition and game links, so a match can run on known data. Constructing a world registers it
 * as those links, and destroying it calls InstallSeams. A test fills the maps with AddClub and
 * names the teams with SetFixture. The getters then copy data out of the maps, while the callbacks
 * write results and counts back for the test to check. Getters that return bool answer false for
 * an unknown club, but callbacks that look up a club or player use at(), which throws on an
 * unknown id.
 */
#pragma once
// A small world of generated clubs for the match tests and the benchmark.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "game/seams.h"
#include "match/match_links.h"
#include "match/match_options.h"
#include "match/match_record.h"

// The squad row is what GetClubSheet hands to a match; the other fields collect what the match
// reports back. Nothing here resets them, so they add up over several matches.
struct CTestPlayer {
    CMatchSquadPlayer squad;
    CMatchPlayerStats season;
    uint8_t disciplinaryPoints = 0;
    int injuries = 0;
    int booked = 0, secondBookings = 0, sentOff = 0;
};

struct CTestClub {
    CMatchClubGate gate;
    std::string name;
    int pitchLength = 105, pitchWidth = 68;
    uint16_t squad[11] = {};  // player id of squad numbers 1..11, 0 none
    int minutesPlayed = 0;
    int prepared = 0, afterMatch = 0;
};

class CTestWorld : public CMatchWorldLink, public CMatchCompetitionLink, public CMatchGameLink {
public:
    // A std::map keeps its elements in place when others are inserted, so the reference from
    // AddClub and the pointer from GetClubRecord stay valid while more clubs are added.
    std::map<uint16_t, CTestClub> clubs;
    std::map<uint16_t, CTestPlayer> players;
    std::map<uint16_t, int> positions;
    std::vector<std::string> calls;  // the order of the clubs' steps
    int competitionId = 0;
    int roundOfDate = 0;
    int month = 9;
    bool interactive = false;
    bool gameLoaded = false;
    // Ids start at 1 because 0 in a club's squad means an empty place.
    uint16_t nextPlayerId = 1;
    std::function<void(const CMatch&, uint16_t)> onAfterMatch;  // sees the match before it is emptied
    int disciplinaryCalls = 0;
    std::map<uint16_t, CMatchOptions> managerOptions;   // by club
    int optionsWrites = 0;
    int welcomes = 0;

    // The links are given this object's address, so the world has to stay alive and in place for
    // as long as a match may call them. A copied world would not register itself, since copying
    // does not run this constructor.
    CTestWorld() {
        SetMatchLinks(this, this);
        SetMatchGameLink(this);
    }
    ~CTestWorld() override {
        InstallSeams();  // the game's links again
    }

    // A club of eleven players: a keeper, four defenders, three midfielders
    // and three forwards, with levels drawn around the given one.
    CTestClub& AddClub(uint16_t id, int level, std::mt19937& rng, bool human = false) {
        // An id used before gets its existing entry back: the squad is replaced by eleven new
        // players, while the old ones stay in the players map and the club's counters keep their
        // values.
        CTestClub& c = clubs[id];
        c.name = "Club " + std::to_string(id);
        c.gate.humanManaged = human;
        c.gate.capacity = 20000;
        c.gate.ticketPrice = 1000;
        c.gate.boardPrice = 1000;
        static const int kRoles[11] = {0, 1, 2, 3, 4, 6, 9, 10, 8, 12, 15};
        static const int kPositions[11] = {0, 1, 1, 1, 1, 2, 2, 2, 3, 3, 3};
        std::uniform_int_distribution<int> spread(-15, 15);
        // Every drawn level goes through here and ends up in 1..99: a base of 90 with a draw of
        // +15 gives 105, stored as 99. The draws share the caller's generator, so adding or
        // reordering calls changes all later values for the same seed.
        auto bar = [&](int base) { return uint8_t(std::clamp(base + spread(rng), 1, 99)); };
        for (int s = 0; s < 11; ++s) {
            const uint16_t pid = nextPlayerId++;
            CTestPlayer& p = players[pid];
            CMatchSquadPlayer& q = p.squad;
            q.playerId = pid;
            q.name = "Player " + std::to_string(pid);
            q.role = kRoles[s];
            q.position = kPositions[s];
            q.energy = 90;
            q.speed = bar(level);
            q.stamina = bar(level);
            // Drawn around 50 whatever the club's level, so strong and weak clubs are equally
            // aggressive on average.
            q.aggression = bar(50);
            q.quality = bar(level);
            // The sum is computed as int, so it can pass 255 before the division. With 80, 80, 50
            // and 80 it is 290, and 290 / 4 is stored as 72.
            q.overall = uint8_t((q.speed + q.stamina + q.aggression + q.quality) / 4);
            // Only the keeper, at index 0, handles at the club's level; the others land in 5..35.
            q.handling = bar(s == 0 ? level : 20);
            q.tackling = bar(level);
            q.passing = bar(level);
            q.dribbling = bar(level);
            q.heading = bar(level);
            q.shooting = bar(level);
            q.shirtNumber = uint8_t(s + 1);
            p.season.playerId = pid;
            c.squad[s] = pid;
        }
        return c;
    }

    // CMatchWorldLink
    bool GetClubGate(uint16_t teamId, CMatchClubGate& out) override {
        auto it = clubs.find(teamId);
        if (it == clubs.end()) return false;
        out = it->second.gate;
        return true;
    }
    // The unnamed second argument is ignored, so a club has the same sheet whatever is passed
    // there.
    bool GetClubSheet(uint16_t teamId, uint16_t, CMatchClubSheet& out) override {
        auto it = clubs.find(teamId);
        if (it == clubs.end()) return false;
        const CTestClub& c = it->second;
        out.shortName = c.name;
        out.managerName = "Test Manager";
        out.humanManaged = c.gate.humanManaged;
        // The bytes are 1 to 7, all different, so a swapped or shifted byte can be told apart.
        for (int i = 0; i < 7; ++i) out.tacticBytes[i] = uint8_t(i + 1);
        for (int s = 0; s < 11; ++s) {
            out.hasPlayer[s] = c.squad[s] != 0;
            // For an empty place the caller's players entry is left as it was, so hasPlayer must
            // be looked at first.
            if (c.squad[s]) out.players[s] = players.at(c.squad[s]).squad;
            out.slots[s].markingSlot = 0;
        }
        return true;
    }
    bool GetPitchSize(uint16_t teamId, int& length, int& width) override {
        auto it = clubs.find(teamId);
        if (it == clubs.end()) return false;
        length = it->second.pitchLength;
        width = it->second.pitchWidth;
        return true;
    }
    void PrepareMatchDay(CMatch&, uint16_t teamId) override {
        ++clubs.at(teamId).prepared;
        calls.push_back("prepare " + std::to_string(teamId));
    }
    void AfterMatchDay(const CMatch& match, uint16_t teamId) override {
        ++clubs.at(teamId).afterMatch;
        calls.push_back("after " + std::to_string(teamId));
        // Runs after the counter and the call list are updated, so the hook already sees this call
        // in both. The test for an unset hook is needed because calling an empty std::function
        // throws.
        if (onAfterMatch) onAfterMatch(match, teamId);
    }
    void AutoSubstitute(CMatch&, uint16_t) override {}
    void AddMinutesPlayed(uint16_t teamId, int minutes) override { clubs.at(teamId).minutesPlayed += minutes; }
    void AddSeasonStatistics(uint16_t playerId, const CMatchPlayerStats& row) override {
        CMatchPlayerStats& s = players.at(playerId).season;
        // Adds counter by counter to the player's totals, so a second match accumulates instead of
        // replacing the first.
        for (int i = 0; i < CMatchPlayerStats::kCounterCount; ++i) s.Counter(i) += row.Counter(i);
    }
    // Writes to the same row GetClubSheet copies, so the next sheet carries the new energy.
    void SetPlayerEnergy(uint16_t playerId, uint8_t energy) override { players.at(playerId).squad.energy = energy; }
    void SufferInjury(uint16_t playerId) override { ++players.at(playerId).injuries; }
    bool GetManagerOptions(uint16_t teamId, CMatchOptions& out) override {
        auto it = managerOptions.find(teamId);
        if (it == managerOptions.end()) return false;
        out = it->second;
        return true;
    }
    void SetManagerOptions(uint16_t teamId, const CMatchOptions& options) override {
        ++optionsWrites;
        managerOptions[teamId] = options;
    }
    void* GetClubRecord(uint16_t teamId) override {
        auto it = clubs.find(teamId);
        // Points at the CTestClub inside the map, so a caller must cast it back to exactly that
        // type.
        return it == clubs.end() ? nullptr : &it->second;
    }

    // CMatchCompetitionLink
    int GetCompetitionId() override { return competitionId; }
    int GetPosition(uint16_t teamId) override {
        auto it = positions.find(teamId);
        // A club without an entry in positions gets -1, not 0.
        return it == positions.end() ? -1 : it->second;
    }
    int GetRoundOfDate() override { return roundOfDate; }
    void OnPlayerBooked(uint16_t playerId) override { ++players.at(playerId).booked; }
    void OnSecondBooking(uint16_t playerId) override { ++players.at(playerId).secondBookings; }
    void OnPlayerSentOff(uint16_t playerId) override { ++players.at(playerId).sentOff; }
    void AddDisciplinaryPoints(uint16_t playerId, int yellow, int red) override {
        ++disciplinaryCalls;
        CTestPlayer& p = players.at(playerId);
        // A yellow counts 4 and a red 12, so one of each passes 16 to AddSaturated along with the
        // points held so far.
        p.disciplinaryPoints = AddSaturated(p.disciplinaryPoints, yellow * 4 + red * 12);
    }
    void QueueWelcomeCommentary(CCommentary*, const CMatch&) override { ++welcomes; }

    // CMatchGameLink
    int GetCurrentMonth() override { return month; }
    bool IsInteractive() override { return interactive; }
    bool IsGameLoaded() override { return gameLoaded; }
    void ClearGameLoaded() override { gameLoaded = false; }
};

// A fixture played at the home club's ground.
inline void SetFixture(CMatch& m, uint16_t home, uint16_t away) {
    m.homeTeamId = home;
    m.awayTeamId = away;
    // The venue is a team id of its own, so a match on another ground needs it changed after this
    // call.
    m.venueTeamId = home;
}
