#include "_Super_PlayerSeason.h"

#include "PlayerSeason.h"
#include "_PlayerSeasonEntityMetadata.h"

const RecordType &_Super_PlayerSeason::staticRecordType()
{
    static const RecordType type(QStringLiteral("PlayerSeason"),
                                 QStringLiteral("com.gridsage.playerSeason.PlayerSeason"),
                                 {PLAYERSEASON_FIELDS(RECORD_FIELD_SPEC)}, &RecordType::make<PlayerSeason>,
                                 &PlayerSeason::initRemoteClassAliasSingleChild);
    return type;
}

const std::vector<const RecordType *> &_Super_PlayerSeason::relatedRecordTypes()
{
    static const std::vector<const RecordType *> none;
    return none;
}

_Super_PlayerSeason::_Super_PlayerSeason() : RecordBase(staticRecordType())
{
    initModel(std::make_shared<_PlayerSeasonEntityMetadata>(*this));
    staticRecordType().ensureRegistered();
}
