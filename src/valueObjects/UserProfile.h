/*
 * Gives the user profile its concrete class and shared pointer type.
 */
#pragma once

#include "_Super_UserProfile.h"

class UserProfile : public _Super_UserProfile
{
    RECORD_ALIAS_ENTRY_POINTS()
};

using UserProfilePtr = std::shared_ptr<UserProfile>;
