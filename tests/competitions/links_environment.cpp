// Every competitions test plays its matches through the game's links.
#include <gtest/gtest.h>

#include "frame/match_links_impl.h"
#include "frame/screen_seam.h"
#include "world/countries.h"

namespace {
class GameLinksEnvironment : public testing::Environment {
public:
    void SetUp() override {
        g_interactive = 0;
        InstallGameMatchLinks();
        // The country names of the demo data: the country scans run over them.
        g_countries.Load();
    }
};
const testing::Environment* const kEnvironment = testing::AddGlobalTestEnvironment(new GameLinksEnvironment);
}  // namespace
