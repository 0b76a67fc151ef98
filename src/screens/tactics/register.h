#pragma once
// The tactics screens the navigator opens by id: the tactics editor (924)
// and the rival viewer (925).
void RegisterTacticsScreens();
