#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "frame/match_random.h"
#include "match/engine/match_view.h"
#include "match/match_day.h"
#include "platform/paths.h"

// A viewer on a 105 x 68 m pitch with the demo data's palettes, remap tables
// and shirt numbers, and a match day of two sides in a 4-4-2 (positions for
// the side defending -x). The user folder is a fresh temporary one, so a test
// can put its own kit files there; engine globals are reset around each test.
class FigureFixture : public ::testing::Test {
protected:
    static constexpr int32_t M = kFixedOne;

    struct Cues : CMatchSoundOut {
        std::vector<std::string> log;
        void PlayEffect(const char* row) override { log.push_back(row); }
        void Say(Phrase p, int a, int, int) override { log.push_back("say" + std::to_string(int(p)) + ":" + std::to_string(a)); }
        int Count(const std::string& s) const {
            int n = 0;
            for (const std::string& e : log) n += e == s;
            return n;
        }
    };

    // Role codes of the 4-4-2 by slot and their (defence, attack) points in metres.
    struct Place {
        int role;
        double dx, dy, ax, ay;
    };
    static constexpr Place kShape[11] = {
        {1, -50, 0, -50, 0},    {2, -35, -22, -10, -28}, {3, -35, 22, -10, 28},  {5, -38, 7, -20, 7},
        {6, -38, -7, -20, -7},  {7, -20, -25, 15, -28},  {10, -18, 0, 10, 0},    {15, -25, 0, 0, 0},
        {11, -20, 25, 15, 28},  {9, -5, -4, 30, -5},     {13, -4, 5, 32, 5}};

    void SetUp() override {
        ResetMatchEngineState();
        SetMatchRandomSeed(1234);
        std::string tmpl = ::testing::TempDir() + "vdfigures.XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        userRoot_ = tmpl;
        plat::SetUserRoot(userRoot_);
        day = std::make_unique<CMatchDay>();
        day->options.mode = 4;
        for (int s = 0; s < 2; ++s) FillTeam(day->teams[s], uint16_t(s + 1), s * 100 + 1);
        day->teams[0].atHome = 1;
        view = std::make_unique<CMatchView>();
        view->matchDay = day.get();
        view->SetPitchSize(105 * M, 68 * M);
        view->sound = &cues;
        view->whistleSounds = 1;
        view->ticksPerHalf = 36000;
        try {
            view->LoadRemapTables(0);
            view->LoadMatchPalette(0);
            view->LoadShirtNumberGlyphs();
        } catch (const CGFXException& e) {
            FAIL() << "loading the match colours: " << e.text;
        }
    }
    void TearDown() override {
        view.reset();
        day.reset();
        ResetMatchEngineState();
        plat::SetUserRoot("");
        std::error_code ec;
        std::filesystem::remove_all(userRoot_, ec);
    }

    static void FillTeam(CMatchDayTeam& t, uint16_t teamId, int firstId) {
        t.teamId = teamId;
        t.atHome = 0;
        t.midfieldLine = 0;
        t.defenceLine = -26 * M;
        for (int& v : t.tacticSettings) v = 1;
        t.tacticSettings[6] = 2;  // tackling: ratings as they are
        for (int s = 0; s < 11; ++s) {
            CMatchDayPlayer& e = t.players[s];
            e = CMatchDayPlayer{};
            e.playerId = uint16_t(firstId + s);
            e.name = "Player " + std::to_string(firstId + s);
            e.roleCode = kShape[s].role;
            e.defencePosition[0] = int(kShape[s].dx * M);
            e.defencePosition[1] = int(kShape[s].dy * M);
            e.attackPosition[0] = int(kShape[s].ax * M);
            e.attackPosition[1] = int(kShape[s].ay * M);
            e.zone[0] = int((kShape[s].dx - 12) * M);
            e.zone[1] = int((kShape[s].dy + 15) * M);
            e.zone[2] = int((kShape[s].ax + 12) * M);
            e.zone[3] = int((kShape[s].dy - 15) * M);
            e.skinColour = 1 + s % 3;
            e.hairColour = 1 + s % 6;
            e.energy = 100;
            e.speed = e.stamina = e.aggression = e.quality = 60;
            e.handling = e.tackling = e.passing = e.dribbling = e.headingSkill = e.shooting = 50 + s;
            e.shirtNumber = uint8_t(s + 1);
        }
    }

    // A file of the game's path form in the temporary user folder.
    void PutFile(const std::string& gamePath, const std::vector<uint8_t>& bytes) {
        const std::string host = plat::ResolveWrite(gamePath.c_str(), true);
        ASSERT_FALSE(host.empty()) << gamePath;
        std::ofstream(host, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        plat::ClearDirCache();
    }
    // A 192-byte kit whose shirt colour byte is the given index.
    static std::vector<uint8_t> Kit(uint8_t shirt, uint8_t fill = 7) {
        std::vector<uint8_t> k(192, fill);
        k[176] = shirt;
        for (int i = 0; i < 48; ++i) k[size_t(128 + i)] = uint8_t(fill + i);
        return k;
    }

    void InitTeams() { view->InitTeams(); }
    CMatchTeam& Team(int s) { return view->teams[size_t(s)]; }
    CMatchPlayer& Fig(int s, int slot) { return *Team(s).bySlot[slot]; }

    static CVector Metres(double x, double y, double z = 0) {
        return {int32_t(std::lround(x * M)), int32_t(std::lround(y * M)), int32_t(std::lround(z * M))};
    }
    static double Metres(int32_t raw) { return raw / double(M); }

    // A restart as the match starts one: ball reset, the taker chosen, both
    // sides placed (home first), the officials reset.
    void Restart(int kind, int side, const CVector& spot, int wall = 0) {
        view->playState = view->lastRestartKind = kind;
        view->restartSide = side;
        view->freeKickZone = wall;
        view->ball.restartSpot = spot;
        view->restartTaker = nullptr;
        view->ball.Reset();
        view->restartTaker = Team(side).ChooseSetPieceTaker();
        for (CMatchTeam& t : view->teams) t.SetUpRestart();
        for (CMatchTeam& t : view->teams) t.PositionForSetPiece();
        view->linesman1.Reset();
        view->linesman2.Reset();
        view->referee.Reset();
    }

    Cues cues;
    std::unique_ptr<CMatchDay> day;
    std::unique_ptr<CMatchView> view;
    std::string userRoot_;
};
