// The cups' progress messages: what a human club's manager reads, and the
// clubs and calls that get nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../competitions/test_world.h"
#include "competitions/cup_league.h"
#include "frame/screen_seam.h"
#include "game/seams.h"
#include "screens/league/cup_messages.h"

namespace {
std::vector<std::string> Messages(CTeam* t) {
    std::vector<std::string> out;
    for (CClubMessage* m = t->messages; m; m = m->next) out.push_back(m->text);
    return out;
}

class CLongNamedCup : public CLeagueCup {
public:
    const char* GetName() override { return name.c_str(); }
    char* GetName(char* buffer, size_t size) override { return CopyName(name.c_str(), buffer, size); }
    std::string name = std::string(400, 'n');
};
}  // namespace

TEST(CupMessages, AHumanClubsManagerIsTold) {
    testworld::Reset();
    CTeam* human = testworld::AddTeam(318, "Human Club");
    CTeam* computer = testworld::AddTeam(319, "Computer Club");
    human->humanManager = 0;
    CLeagueCup cup;
    InstallSeams();  // the game's cup notices
    // Outside a competition's day nothing is sent.
    g_currentCompetition = nullptr;
    NotifyCupNextRound(318);
    EXPECT_TRUE(Messages(human).empty());

    g_currentCompetition = &cup;
    NotifyCupNextRound(318);
    NotifyCupFinal(318);
    NotifyCupEliminated(318);
    NotifyCupEliminated(319);
    NotifyCupEliminated(0);      // a free place: no club
    NotifyCupEliminated(4242);   // no such club
    EXPECT_EQ(Messages(human), (std::vector<std::string>{
                                   "Your team is through to the next \nround of the Coca-Cola Cup",
                                   "Your team has qualified for the final of the Coca-Cola Cup",
                                   "Your team has been eliminated from the Coca-Cola Cup"}));
    EXPECT_TRUE(Messages(computer).empty());

    // A long name is cut with the whole message at 255 characters.
    human->ClearMessages();
    CLongNamedCup longCup;
    g_currentCompetition = &longCup;
    SendCupFinalMessage(318);
    ASSERT_EQ(Messages(human).size(), 1u);
    EXPECT_EQ(Messages(human)[0].size(), 255u);
    EXPECT_EQ(Messages(human)[0].rfind("Your team has qualified for the final of the nnn", 0), 0u);

    g_currentCompetition = nullptr;
    InstallSeams();
    testworld::Reset();
}
