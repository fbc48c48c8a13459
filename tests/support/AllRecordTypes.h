/*
 * Gives the record suites one table of pointers to the static type descriptors of the value
 * objects.
 */
#pragma once

#include "valueObjects/GridsageAuditResponse.h"
#include "valueObjects/Player.h"
#include "valueObjects/PlayerResponse.h"
#include "valueObjects/PlayerSeason.h"
#include "valueObjects/Question.h"
#include "valueObjects/QuestionDetail.h"
#include "valueObjects/QuestionResponse.h"
#include "valueObjects/UserProfile.h"
#include "valueObjects/UserResponse.h"

#include <QList>

// The nine record types, in the order the record suites index them.
inline const QList<const RecordType *> &allRecordTypes()
{
    // Built on the first call and shared by later ones. Position matters: index 0 is UserProfile
    // and index 2 is Player, so a moved entry changes what an index means.
    static const QList<const RecordType *> all{
        &UserProfile::staticRecordType(),    &UserResponse::staticRecordType(),
        &Player::staticRecordType(),         &PlayerResponse::staticRecordType(),
        &PlayerSeason::staticRecordType(),   &Question::staticRecordType(),
        &QuestionDetail::staticRecordType(), &QuestionResponse::staticRecordType(),
        &GridsageAuditResponse::staticRecordType(),
    };
    return all;
}
