/*
 * Registers the record types in one place for the service constructors, which call it after
 * installing their tables. A record that is left out here and named by no operation would decode
 * as an anonymous object.
 */
#include "services/RecordAliases.h"

#include "valueObjects/GridsageAuditResponse.h"
#include "valueObjects/Player.h"
#include "valueObjects/PlayerResponse.h"
#include "valueObjects/PlayerSeason.h"
#include "valueObjects/Question.h"
#include "valueObjects/QuestionDetail.h"
#include "valueObjects/QuestionResponse.h"
#include "valueObjects/UserProfile.h"
#include "valueObjects/UserResponse.h"

namespace RecordAliases {

void ensureAll()
{
    UserProfile::ensureRegistered();
    UserResponse::ensureRegistered();
    Player::ensureRegistered();
    PlayerResponse::ensureRegistered();
    PlayerSeason::ensureRegistered();
    Question::ensureRegistered();
    QuestionDetail::ensureRegistered();
    QuestionResponse::ensureRegistered();
    GridsageAuditResponse::ensureRegistered();
}

}
