/*
 * Defines the season record from its field list and its full dotted name.
 */
#include "_Super_PlayerSeason.h"

#include "PlayerSeason.h"
#include "_PlayerSeasonEntityMetadata.h"

RECORD_SUPER_DEFINITIONS(PlayerSeason, PLAYERSEASON_FIELDS, "com.gridsage.playerSeason.PlayerSeason")
