/*
 * Gives the user reply its concrete class and shared pointer type.
 */
#pragma once

#include "_Super_UserResponse.h"

class UserResponse : public _Super_UserResponse
{
    RECORD_ALIAS_ENTRY_POINTS()
};

using UserResponsePtr = std::shared_ptr<UserResponse>;
