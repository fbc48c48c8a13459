/*
 * Defines the audit reply from its field list and passes along the record type of its list's
 * entries, UserProfile.
 */
#include "_Super_GridsageAuditResponse.h"

#include "GridsageAuditResponse.h"
#include "_GridsageAuditResponseEntityMetadata.h"
#include "UserProfile.h"

RECORD_SUPER_DEFINITIONS(GridsageAuditResponse, GRIDSAGEAUDITRESPONSE_FIELDS, "com.gridsage.gridsageAudit.GridsageAuditResponse",
                         &UserProfile::staticRecordType())
