/*
 * Passes the profile's field list and qualified name to the macro that defines the record.
 */
#include "_Super_UserProfile.h"

#include "UserProfile.h"
#include "_UserProfileEntityMetadata.h"

RECORD_SUPER_DEFINITIONS(UserProfile, USERPROFILE_FIELDS, "com.gridsage.user.UserProfile")
