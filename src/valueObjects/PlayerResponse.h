/*
 * Gives the player reply its concrete class and shared pointer type.
 */
#pragma once

#include "_Super_PlayerResponse.h"

class PlayerResponse : public _Super_PlayerResponse
{
    RECORD_ALIAS_ENTRY_POINTS()
};

using PlayerResponsePtr = std::shared_ptr<PlayerResponse>;
