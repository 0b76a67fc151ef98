/*
 * Provides the statistical match view and chooses which view to build: an installed factory, when
 * there is one, takes its place.
 */
#include "match/match_view.h"

#include "match/match_day.h"

namespace {
class CStatisticalView : public CMatchViewHost {
public:
    explicit CStatisticalView(CMatchDay& day) : day_(day) {}
    bool Run() override {
        // The flag keeps a later Run from playing the periods again; false tells the driver the
        // match is over.
        if (!day_.played) {
            day_.PlayPeriods();
            day_.played = 1;
        }
        return false;
    }
    void Replay() override {}

private:
    CMatchDay& day_;
};

MatchViewFactory g_factory = nullptr;
}  // namespace

void SetMatchViewFactory(MatchViewFactory factory) { g_factory = factory; }

std::unique_ptr<CMatchViewHost> CreateStatisticalView(CMatchDay& day) { return std::make_unique<CStatisticalView>(day); }

std::unique_ptr<CMatchViewHost> CreateMatchViewHost(CMatchDay& day) {
    return g_factory ? g_factory(day) : CreateStatisticalView(day);
}
