/*
 * Defines the player reply from its field list and passes along the record type of its list's
 * entries, Player.
 */
#include "_Super_PlayerResponse.h"

#include "PlayerResponse.h"
#include "_PlayerResponseEntityMetadata.h"
#include "Player.h"

RECORD_SUPER_DEFINITIONS(PlayerResponse, PLAYERRESPONSE_FIELDS, "com.gridsage.player.PlayerResponse",
                         &Player::staticRecordType())
