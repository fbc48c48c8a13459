/*
 * Lays out a user profile as a flat record of counters, texts and one flag, all driven by a single
 * macro list. The class body is declared from that list, and the metadata companion expands the
 * same list for its accessors, so a new entry reaches both. The empty last argument marks a
 * scalar, with no nested class to name.
 */
#pragma once

#include "record/RecordMacros.h"

// Fields in declaration order, which is also the wire order and the order of the companion's
// property lists.
#define USERPROFILE_FIELDS(F) \
    F(Integer, questionsAnsweredThisWeek, QuestionsAnsweredThisWeek, )                 \
    F(Integer, pointsThisWeek, PointsThisWeek, )                                       \
    F(Integer, pointsAnswerAllQuestions, PointsAnswerAllQuestions, )                   \
    F(Text, status, Status, )                                                          \
    F(Text, location, Location, )                                                      \
    F(Integer, gridsageOfTheWeekCount, GridsageOfTheWeekCount, )                       \
    F(Text, deviceID, DeviceID, )                                                      \
    F(Integer, questionsAnsweredToDate, QuestionsAnsweredToDate, )                     \
    F(Text, password, Password, )                                                      \
    F(Integer, questionsAskedThisWeek, QuestionsAskedThisWeek, )                       \
    F(Integer, remainingQuestionsAllowedThisWeek, RemainingQuestionsAllowedThisWeek, ) \
    F(Integer, pointsPer10Correct, PointsPer10Correct, )                               \
    F(Integer, perfectWeekPoints, PerfectWeekPoints, )                                 \
    F(Integer, id, Id, )                                                               \
    F(Integer, rank, Rank, )                                                           \
    F(Text, email, Email, )                                                            \
    F(Text, name, Name, )                                                              \
    F(Integer, questionsAskedToDate, QuestionsAskedToDate, )                           \
    F(Text, account, Account, )                                                        \
    F(Integer, tokens, Tokens, )                                                       \
    F(Integer, points, Points, )                                                       \
    F(Text, signUpDate, SignUpDate, )                                                  \
    F(Boolean, hasMetQuestionQuota, HasMetQuestionQuota, )                             \

// A new profile has 0 in its integers, null texts and a false flag. Assigning a field by index
// writes that one slot: storing a new remainingQuestionsAllowedThisWeek, for example, does not
// itself recompute hasMetQuestionQuota.
class _Super_UserProfile : public RecordBase
{
    RECORD_SUPER_DECLARATIONS(UserProfile, USERPROFILE_FIELDS)
};
