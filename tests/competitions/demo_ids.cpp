// The demo data's club ids, for the European cups' test world.
#include "../../tools/demodata/ids.cpp"
