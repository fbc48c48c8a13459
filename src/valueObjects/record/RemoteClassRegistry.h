#pragma once

#include <QString>
#include <QStringView>

class RecordType;

// The process-wide table of remote class aliases. Registrations last for the run; the first
// registration of an alias wins.
class RemoteClassRegistry
{
public:
    static bool registerAlias(const QString &alias, const RecordType *type);
    static const RecordType *lookup(QStringView alias);
};
