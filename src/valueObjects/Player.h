/*
 * Gives the player record its concrete class and shared pointer type.
 */
#pragma once

#include "_Super_Player.h"

class Player : public _Super_Player
{
    RECORD_ALIAS_ENTRY_POINTS()
};

using PlayerPtr = std::shared_ptr<Player>;
