#include "_Super_GridsageAuditResponse.h"

#include "GridsageAuditResponse.h"
#include "_GridsageAuditResponseEntityMetadata.h"
#include "UserProfile.h"

const RecordType &_Super_GridsageAuditResponse::staticRecordType()
{
    static const RecordType type(QStringLiteral("GridsageAuditResponse"),
                                 QStringLiteral("com.gridsage.gridsageAudit.GridsageAuditResponse"),
                                 {GRIDSAGEAUDITRESPONSE_FIELDS(RECORD_FIELD_SPEC)}, &RecordType::make<GridsageAuditResponse>,
                                 &GridsageAuditResponse::initRemoteClassAliasSingleChild);
    return type;
}

const std::vector<const RecordType *> &_Super_GridsageAuditResponse::relatedRecordTypes()
{
    static const std::vector<const RecordType *> related{
        &UserProfile::staticRecordType(),
    };
    return related;
}

_Super_GridsageAuditResponse::_Super_GridsageAuditResponse() : RecordBase(staticRecordType())
{
    initModel(std::make_shared<_GridsageAuditResponseEntityMetadata>(*this));
    staticRecordType().ensureRegistered();
}
