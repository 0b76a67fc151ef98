#pragma once
// The transfer screens the navigator makes: the transfer market (926), the
// current offers (959) and the foreign market (950).
void RegisterTransfersScreens();
