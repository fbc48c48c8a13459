#pragma once

#include "record/RecordMacros.h"

// Fields in declaration order, which is also the wire order and the order of the companion's
// property lists.
#define PLAYERRESPONSE_FIELDS(F) \
    F(Integer, statusID, StatusID, )              \
    F(Integer, responseSize, ResponseSize, )      \
    F(Text, status, Status, )                     \
    F(List, alertMessages, AlertMessages, String) \
    F(List, playerList, PlayerList, Player)       \
    F(Text, statusMessage, StatusMessage, )       \

class _Super_PlayerResponse : public RecordBase
{
    RECORD_SUPER_DECLARATIONS(PLAYERRESPONSE_FIELDS)

protected:
    _Super_PlayerResponse();
};
