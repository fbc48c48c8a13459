/*
 * Holds a player's season figures as one macro that applies F to each field, with the type, the
 * name, the capitalised name and an empty fourth argument. The definitions and the metadata
 * companion expand the same list, so a change to an entry reaches both. Percentages, averages and
 * per-attempt, per-target, per-reception and per-completion figures are Real, as are
 * passingRating, fantasyPoints and sacks. Counts and yard totals are Integer, and so are
 * activated, played and started, which are not Boolean. Position, team and name fields are Text.
 */
#pragma once

#include "record/RecordMacros.h"

// Fields in declaration order, which is also the wire order and the order of the companion's
// property lists.
#define PLAYERSEASON_FIELDS(F) \
    F(Integer, passingSacks, PassingSacks, )                                 \
    F(Integer, passingSackYards, PassingSackYards, )                         \
    F(Real, passingYardsPerAttempt, PassingYardsPerAttempt, )                \
    F(Integer, twoPointConversionPasses, TwoPointConversionPasses, )         \
    F(Integer, specialTeamsTouchdowns, SpecialTeamsTouchdowns, )             \
    F(Integer, temperature, Temperature, )                                   \
    F(Integer, touchdowns, Touchdowns, )                                     \
    F(Integer, safetiesAllowed, SafetiesAllowed, )                           \
    F(Integer, miscAssistedTackles, MiscAssistedTackles, )                   \
    F(Real, rushingYardsPerAttempt, RushingYardsPerAttempt, )                \
    F(Real, passingRating, PassingRating, )                                  \
    F(Integer, interceptions, Interceptions, )                               \
    F(Integer, puntReturnFairCatches, PuntReturnFairCatches, )               \
    F(Integer, fieldGoalReturnTouchdowns, FieldGoalReturnTouchdowns, )       \
    F(Integer, fieldGoalsAttempted, FieldGoalsAttempted, )                   \
    F(Integer, kickReturnLong, KickReturnLong, )                             \
    F(Integer, twoPointConversionRuns, TwoPointConversionRuns, )             \
    F(Integer, fumbleReturnYards, FumbleReturnYards, )                       \
    F(Integer, tackles, Tackles, )                                           \
    F(Integer, puntInside20, PuntInside20, )                                 \
    F(Integer, blockedKicks, BlockedKicks, )                                 \
    F(Real, receptionPercentage, ReceptionPercentage, )                      \
    F(Integer, number, Number, )                                             \
    F(Integer, receivingYards, ReceivingYards, )                             \
    F(Integer, miscSoloTackles, MiscSoloTackles, )                           \
    F(Integer, fieldGoalsMade, FieldGoalsMade, )                             \
    F(Integer, fumblesRecovered, FumblesRecovered, )                         \
    F(Integer, rushingTouchdowns, RushingTouchdowns, )                       \
    F(Integer, passingCompletions, PassingCompletions, )                     \
    F(Integer, humidity, Humidity, )                                         \
    F(Integer, puntReturnYards, PuntReturnYards, )                           \
    F(Integer, extraPointsAttempted, ExtraPointsAttempted, )                 \
    F(Text, position, Position, )                                            \
    F(Integer, safeties, Safeties, )                                         \
    F(Integer, fieldGoalsLongestMade, FieldGoalsLongestMade, )               \
    F(Integer, rushingYards, RushingYards, )                                 \
    F(Integer, fumblesForced, FumblesForced, )                               \
    F(Real, passingCompletionPercentage, PassingCompletionPercentage, )      \
    F(Integer, fieldGoalReturnYards, FieldGoalReturnYards, )                 \
    F(Integer, kickReturnFairCatches, KickReturnFairCatches, )               \
    F(Integer, extraPointsHadBlocked, ExtraPointsHadBlocked, )               \
    F(Integer, activated, Activated, )                                       \
    F(Integer, fumbleReturnTouchdowns, FumbleReturnTouchdowns, )             \
    F(Integer, receivingTouchdowns, ReceivingTouchdowns, )                   \
    F(Integer, rushingLong, RushingLong, )                                   \
    F(Integer, puntTouchbacks, PuntTouchbacks, )                             \
    F(Integer, puntNetYards, PuntNetYards, )                                 \
    F(Real, fieldGoalPercentage, FieldGoalPercentage, )                      \
    F(Integer, passingAttempts, PassingAttempts, )                           \
    F(Integer, receivingLong, ReceivingLong, )                               \
    F(Integer, twoPointConversionReceptions, TwoPointConversionReceptions, ) \
    F(Integer, passingTouchdowns, PassingTouchdowns, )                       \
    F(Integer, fumblesLost, FumblesLost, )                                   \
    F(Integer, passingInterceptions, PassingInterceptions, )                 \
    F(Integer, passingYards, PassingYards, )                                 \
    F(Integer, fumblesOutOfBounds, FumblesOutOfBounds, )                     \
    F(Integer, windSpeed, WindSpeed, )                                       \
    F(Integer, puntLong, PuntLong, )                                         \
    F(Integer, specialTeamsSoloTackles, SpecialTeamsSoloTackles, )           \
    F(Text, shortName, ShortName, )                                          \
    F(Integer, puntsHadBlocked, PuntsHadBlocked, )                           \
    F(Real, puntAverage, PuntAverage, )                                      \
    F(Integer, specialTeamsAssistedTackles, SpecialTeamsAssistedTackles, )   \
    F(Integer, kickReturnYards, KickReturnYards, )                           \
    F(Integer, receptions, Receptions, )                                     \
    F(Real, puntNetAverage, PuntNetAverage, )                                \
    F(Integer, puntYards, PuntYards, )                                       \
    F(Integer, quarterbackHits, QuarterbackHits, )                           \
    F(Real, puntReturnYardsPerAttempt, PuntReturnYardsPerAttempt, )          \
    F(Real, fantasyPoints, FantasyPoints, )                                  \
    F(Real, receivingYardsPerTarget, ReceivingYardsPerTarget, )              \
    F(Integer, receivingTargets, ReceivingTargets, )                         \
    F(Real, receivingYardsPerReception, ReceivingYardsPerReception, )        \
    F(Integer, blockedKickReturnYards, BlockedKickReturnYards, )             \
    F(Text, team, Team, )                                                    \
    F(Integer, season, Season, )                                             \
    F(Integer, played, Played, )                                             \
    F(Integer, playerSeasonID, PlayerSeasonID, )                             \
    F(Integer, rushingAttempts, RushingAttempts, )                           \
    F(Integer, fieldGoalsHadBlocked, FieldGoalsHadBlocked, )                 \
    F(Integer, assistedTackles, AssistedTackles, )                           \
    F(Text, positionCategory, PositionCategory, )                            \
    F(Integer, passingLong, PassingLong, )                                   \
    F(Integer, miscFumblesForced, MiscFumblesForced, )                       \
    F(Integer, specialTeamsFumblesRecovered, SpecialTeamsFumblesRecovered, ) \
    F(Integer, blockedKickReturnTouchdowns, BlockedKickReturnTouchdowns, )   \
    F(Integer, sackYards, SackYards, )                                       \
    F(Integer, puntReturns, PuntReturns, )                                   \
    F(Integer, puntReturnLong, PuntReturnLong, )                             \
    F(Integer, fumblesOwnRecoveries, FumblesOwnRecoveries, )                 \
    F(Integer, puntReturnTouchdowns, PuntReturnTouchdowns, )                 \
    F(Integer, miscFumblesRecovered, MiscFumblesRecovered, )                 \
    F(Integer, interceptionReturnTouchdowns, InterceptionReturnTouchdowns, ) \
    F(Integer, defensiveTouchdowns, DefensiveTouchdowns, )                   \
    F(Integer, playerID, PlayerID, )                                         \
    F(Real, sacks, Sacks, )                                                  \
    F(Text, name, Name, )                                                    \
    F(Integer, kickReturnTouchdowns, KickReturnTouchdowns, )                 \
    F(Integer, extraPointsMade, ExtraPointsMade, )                           \
    F(Text, fantasyPosition, FantasyPosition, )                              \
    F(Integer, punts, Punts, )                                               \
    F(Integer, specialTeamsFumblesForced, SpecialTeamsFumblesForced, )       \
    F(Integer, fumbles, Fumbles, )                                           \
    F(Integer, passesDefended, PassesDefended, )                             \
    F(Integer, interceptionReturnYards, InterceptionReturnYards, )           \
    F(Integer, tacklesForLoss, TacklesForLoss, )                             \
    F(Integer, offensiveTouchdowns, OffensiveTouchdowns, )                   \
    F(Integer, soloTackles, SoloTackles, )                                   \
    F(Real, passingYardsPerCompletion, PassingYardsPerCompletion, )          \
    F(Integer, started, Started, )                                           \
    F(Real, kickReturnYardsPerAttempt, KickReturnYardsPerAttempt, )          \
    F(Integer, kickReturns, KickReturns, )                                   \

// The blank line above ends the field macro, since its last entry closes with a backslash too;
// removing it would pull this line into the macro. An average is an entry of its own beside the
// figures it belongs to, as passingYardsPerAttempt is beside passingYards and passingAttempts, and
// the list states no link between them. The record has two identifiers, playerSeasonID and
// playerID; the player record has a playerID of the same Integer type. Names found in both lists,
// such as number, team and position, have the same type in each.
class _Super_PlayerSeason : public RecordBase
{
    RECORD_SUPER_DECLARATIONS(PLAYERSEASON_FIELDS)

protected:
    _Super_PlayerSeason();
};
