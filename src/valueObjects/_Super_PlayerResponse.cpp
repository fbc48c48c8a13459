#include "_Super_PlayerResponse.h"

#include "PlayerResponse.h"
#include "_PlayerResponseEntityMetadata.h"
#include "Player.h"

const RecordType &_Super_PlayerResponse::staticRecordType()
{
    static const RecordType type(QStringLiteral("PlayerResponse"),
                                 QStringLiteral("com.gridsage.player.PlayerResponse"),
                                 {PLAYERRESPONSE_FIELDS(RECORD_FIELD_SPEC)}, &RecordType::make<PlayerResponse>,
                                 &PlayerResponse::initRemoteClassAliasSingleChild);
    return type;
}

const std::vector<const RecordType *> &_Super_PlayerResponse::relatedRecordTypes()
{
    static const std::vector<const RecordType *> related{
        &Player::staticRecordType(),
    };
    return related;
}

_Super_PlayerResponse::_Super_PlayerResponse() : RecordBase(staticRecordType())
{
    initModel(std::make_shared<_PlayerResponseEntityMetadata>(*this));
    staticRecordType().ensureRegistered();
}
