#include "_Super_Player.h"

#include "Player.h"
#include "_PlayerEntityMetadata.h"

const RecordType &_Super_Player::staticRecordType()
{
    static const RecordType type(QStringLiteral("Player"),
                                 QStringLiteral("com.gridsage.player.Player"),
                                 {PLAYER_FIELDS(RECORD_FIELD_SPEC)}, &RecordType::make<Player>,
                                 &Player::initRemoteClassAliasSingleChild);
    return type;
}

const std::vector<const RecordType *> &_Super_Player::relatedRecordTypes()
{
    static const std::vector<const RecordType *> none;
    return none;
}

_Super_Player::_Super_Player() : RecordBase(staticRecordType())
{
    initModel(std::make_shared<_PlayerEntityMetadata>(*this));
    staticRecordType().ensureRegistered();
}
