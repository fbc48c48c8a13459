/*
 * Gives the season record its concrete class and shared pointer type.
 */
#pragma once

#include "_Super_PlayerSeason.h"

class PlayerSeason : public _Super_PlayerSeason
{
    RECORD_ALIAS_ENTRY_POINTS()
};

using PlayerSeasonPtr = std::shared_ptr<PlayerSeason>;
