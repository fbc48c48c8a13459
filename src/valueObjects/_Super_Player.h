/*
 * Holds the player's fields as one macro that applies F to each of them, with the type, the name,
 * the capitalised name and an empty fourth argument. The class below, its definitions and its
 * metadata companion all expand this list, so a field is added, renamed or retyped here once. The
 * type cannot be told from the name: isUndraftedFreeAgent, active and birthDate are Text, while
 * isAvailableForSelection is Boolean.
 */
#pragma once

#include "record/RecordMacros.h"

// Fields in declaration order, which is also the wire order and the order of the companion's
// property lists.
#define PLAYER_FIELDS(F) \
    F(Text, position, Position, )                                  \
    F(Integer, byeWeek, ByeWeek, )                                 \
    F(Integer, weight, Weight, )                                   \
    F(Integer, collegeDraftPick, CollegeDraftPick, )               \
    F(Text, depthPositionCategory, DepthPositionCategory, )        \
    F(Text, isUndraftedFreeAgent, IsUndraftedFreeAgent, )          \
    F(Integer, upcomingGameWeek, UpcomingGameWeek, )               \
    F(Text, college, College, )                                    \
    F(Text, currentTeam, CurrentTeam, )                            \
    F(Text, birthDateString, BirthDateString, )                    \
    F(Integer, collegeDraftRound, CollegeDraftRound, )             \
    F(Text, height, Height, )                                      \
    F(Integer, depthDisplayOrder, DepthDisplayOrder, )             \
    F(Integer, playerID, PlayerID, )                               \
    F(Integer, age, Age, )                                         \
    F(Real, averageDraftPosition, AverageDraftPosition, )          \
    F(Text, name, Name, )                                          \
    F(Integer, experience, Experience, )                           \
    F(Text, birthDate, BirthDate, )                                \
    F(Text, firstName, FirstName, )                                \
    F(Text, fantasyPosition, FantasyPosition, )                    \
    F(Text, lastName, LastName, )                                  \
    F(Text, status, Status, )                                      \
    F(Integer, number, Number, )                                   \
    F(Text, team, Team, )                                          \
    F(Text, experienceString, ExperienceString, )                  \
    F(Integer, collegeDraftYear, CollegeDraftYear, )               \
    F(Text, upcomingGameOpponent, UpcomingGameOpponent, )          \
    F(Boolean, isAvailableForSelection, IsAvailableForSelection, ) \
    F(Text, active, Active, )                                      \
    F(Text, collegeDraftTeam, CollegeDraftTeam, )                  \
    F(Integer, depthOrder, DepthOrder, )                           \
    F(Text, positionCategory, PositionCategory, )                  \
    F(Text, depthPosition, DepthPosition, )                        \
    F(Text, photoUrl, PhotoUrl, )                                  \
    F(Text, shortName, ShortName, )                                \

// The blank line above ends the field macro, because the last entry also closes with a backslash;
// without it this class line would become part of the macro. Keep line comments out of the list as
// well: its lines are joined before comments are removed, so one would swallow the entries after
// it.
class _Super_Player : public RecordBase
{
    RECORD_SUPER_DECLARATIONS(Player, PLAYER_FIELDS)
};
