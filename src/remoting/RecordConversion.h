#pragma once

#include <QString>
#include <QVariant>

class RecordBase;
class RecordType;
struct RemoteOperation;

// Turns decoded values into records of an expected type.
namespace RecordConversion {

// A record of the type itself, or an anonymous object whose members fill a new record of the
// type. Anything else gives a null QVariant and sets error.
QVariant toRecord(const QVariant &value, const RecordType &type, QString *error);

// The result conversion of the service clients: the operation's result type, or a list of
// its element result type.
QVariant convertResult(const RemoteOperation &operation, const QVariant &reply, QString *error);

// Assigns one decoded member to a record field, the way the decoder does: a plain array
// becomes a QVariantList, so that a list field wraps it. Returns the RecordError's text on
// refusal, or a null string.
QString assignMember(RecordBase &record, int index, const QVariant &value);

}
