/*
 * Gives the audit reply its concrete class and shared pointer type; the fields come from the base.
 */
#pragma once

#include "_Super_GridsageAuditResponse.h"

class GridsageAuditResponse : public _Super_GridsageAuditResponse
{
    RECORD_ALIAS_ENTRY_POINTS()
};

using GridsageAuditResponsePtr = std::shared_ptr<GridsageAuditResponse>;
