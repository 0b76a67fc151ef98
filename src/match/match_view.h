#pragma once
// The match as the user watches it, between the match screen's rounds: the
// driver asks it to play on and to show a replay. The game installs the 3D
// match; without it the stand-in plays the statistical match to its end at
// the first Run, whatever the presentation mode.
#include <memory>

class CMatchDay;

class CMatchViewHost {
public:
    virtual ~CMatchViewHost() = default;
    // Plays on; true while the match goes on and the driver should come
    // back to it, false once it is over.
    virtual bool Run() = 0;
    virtual void Replay() = 0;
};

using MatchViewFactory = std::unique_ptr<CMatchViewHost> (*)(CMatchDay& day);
// Installs the view (the 3D match, tests); null: the statistical stand-in.
void SetMatchViewFactory(MatchViewFactory factory);
std::unique_ptr<CMatchViewHost> CreateMatchViewHost(CMatchDay& day);
// The stand-in itself: the statistical match at the first Run.
std::unique_ptr<CMatchViewHost> CreateStatisticalView(CMatchDay& day);
