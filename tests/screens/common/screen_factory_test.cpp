/*
 * Checks a registry that maps screen ids to the functions making them, and empties it before and
 * after so that nothing registered here reaches another test.
 */
#include "screens/common/screen_factory.h"

#include <gtest/gtest.h>

namespace {
class CMarkedScreen : public CGameScreen {
public:
    int mark = 7;
};
}  // namespace

TEST(ScreenFactory, MakesOnlyRegisteredIdsAndLaterRegistrationsWin) {
    ClearScreenRegistry();
    EXPECT_EQ(MakeFactoryScreen(927), nullptr);
    RegisterScreen(927, MakeScreenOf<CGameScreen>);
    EXPECT_TRUE(IsRegisteredScreen(927));
    EXPECT_NE(MakeFactoryScreen(927), nullptr);
    RegisterScreen(927, MakeScreenOf<CMarkedScreen>);
    auto s = MakeFactoryScreen(927);
    ASSERT_NE(dynamic_cast<CMarkedScreen*>(s.get()), nullptr);
    // A null maker takes the id out again.
    RegisterScreen(927, nullptr);
    EXPECT_FALSE(IsRegisteredScreen(927));
    EXPECT_EQ(MakeFactoryScreen(928), nullptr);
    ClearScreenRegistry();
}
