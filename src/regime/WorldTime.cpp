// The game clock's class-wide readings.
#include "regime/WorldTime.h"

int WorldTime::seconds = 0;
int WorldTime::minutes = 0;
int WorldTime::hours = 0;
int WorldTime::day = 1;
