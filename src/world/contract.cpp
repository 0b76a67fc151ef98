#include "world/contract.h"

#include "world/readhelp.h"

int CContract::SaveToGame(CDataWriter& w) const {
    bool ok = wio::W16(w, club) && wio::WF32(w, clubFee) && wio::WF32(w, yearlyWage) &&
              wio::WF32(w, scoringBonus) && wio::W8(w, seasons) && wio::W8(w, seasonsLeft) &&
              wio::W8(w, static_cast<uint8_t>(freeIfRelegated)) && wio::W8(w, matchesToRenew) &&
              wio::W8(w, matchesPlayed) && wio::W16(w, bonusGoals) && wio::W8(w, static_cast<uint8_t>(houseAndCar));
    return ok ? 1 : 0;
}

int CContract::LoadFromGame(CDataReader& r) {
    if (wio::Remaining(r) < kSavedSize) return 0;
    uint8_t freeFlag = 0, house = 0;
    wio::U16(r, club);
    wio::F32(r, clubFee);
    wio::F32(r, yearlyWage);
    wio::F32(r, scoringBonus);
    wio::U8(r, seasons);
    wio::U8(r, seasonsLeft);
    wio::U8(r, freeFlag);
    wio::U8(r, matchesToRenew);
    wio::U8(r, matchesPlayed);
    wio::U16(r, bonusGoals);
    wio::U8(r, house);
    freeIfRelegated = freeFlag;
    houseAndCar = house;
    return 1;
}

int COffer::SaveToGame(CDataWriter& w) const { return contract.SaveToGame(w) && wio::WF32(w, amount) ? 1 : 0; }

int COffer::LoadFromGame(CDataReader& r) {
    if (wio::Remaining(r) < kSavedSize) return 0;
    contract.LoadFromGame(r);
    wio::F32(r, amount);
    return 1;
}
