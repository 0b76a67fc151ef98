#include "world/contract.h"


