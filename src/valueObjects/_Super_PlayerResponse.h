#pragma once

#include "record/RecordMacros.h"

// Fields in declaration order, which is also the wire order and the order of the companion's
// property lists.
#define PLAYERRESPONSE_FIELDS(F) \
    RECORD_REPLY_ENVELOPE(F, playerList, PlayerList, Player)

class _Super_PlayerResponse : public RecordBase
{
    RECORD_SUPER_DECLARATIONS(PlayerResponse, PLAYERRESPONSE_FIELDS)
};
