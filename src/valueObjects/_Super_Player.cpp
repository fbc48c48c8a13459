/*
 * Defines the player record from its field list and its full dotted name.
 */
#include "_Super_Player.h"

#include "Player.h"
#include "_PlayerEntityMetadata.h"

RECORD_SUPER_DEFINITIONS(Player, PLAYER_FIELDS, "com.gridsage.player.Player")
