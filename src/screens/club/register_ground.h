#pragma once
// The ground, training, injuries and insurance screens' registration.
void RegisterGroundScreens();
