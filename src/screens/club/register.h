#pragma once
// The club management screens the navigator opens by id.
void RegisterClubScreens();
