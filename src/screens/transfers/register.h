#pragma once
// The transfer screens the navigator makes: the transfer market (926), the
// current offers (959).
void RegisterTransfersScreens();
