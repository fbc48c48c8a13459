#include "_Super_UserProfile.h"

#include "UserProfile.h"
#include "_UserProfileEntityMetadata.h"

const RecordType &_Super_UserProfile::staticRecordType()
{
    static const RecordType type(QStringLiteral("UserProfile"),
                                 QStringLiteral("com.gridsage.user.UserProfile"),
                                 {USERPROFILE_FIELDS(RECORD_FIELD_SPEC)}, &RecordType::make<UserProfile>,
                                 &UserProfile::initRemoteClassAliasSingleChild);
    return type;
}

const std::vector<const RecordType *> &_Super_UserProfile::relatedRecordTypes()
{
    static const std::vector<const RecordType *> none;
    return none;
}

_Super_UserProfile::_Super_UserProfile() : RecordBase(staticRecordType())
{
    initModel(std::make_shared<_UserProfileEntityMetadata>(*this));
    staticRecordType().ensureRegistered();
}
