/*
 * Defines the user reply record and supplies UserProfile, the element class named in its field
 * list.
 */
#include "_Super_UserResponse.h"

#include "UserResponse.h"
#include "_UserResponseEntityMetadata.h"
#include "UserProfile.h"

RECORD_SUPER_DEFINITIONS(UserResponse, USERRESPONSE_FIELDS, "com.gridsage.user.UserResponse",
                         &UserProfile::staticRecordType())
