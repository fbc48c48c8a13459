/*
 * Keeps the aliases in a function-local hash, built on first use, and refuses a taken alias
 * instead of replacing it.
 */
#include "RemoteClassRegistry.h"

#include <QHash>

namespace {

QHash<QString, const RecordType *> &aliases()
{
    static QHash<QString, const RecordType *> table;
    return table;
}

} // namespace

bool RemoteClassRegistry::registerAlias(const QString &alias, const RecordType *type)
{
    // Null is refused because lookup returns it for an unknown alias.
    if (!type || lookup(alias))
        return false;
    aliases().insert(alias, type);
    return true;
}

const RecordType *RemoteClassRegistry::lookup(QStringView alias)
{
    return aliases().value(alias.toString(), nullptr);
}
