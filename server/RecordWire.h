#pragma once

#include <QString>
#include <QVariant>

// Between records and the AMF value model on the server's side: reply records go out as typed
// objects, and typed objects of registered aliases in a request come in as records.
namespace RecordWire {
enum class Lists {
    Collections,  // flex.messaging.io.ArrayCollection, the gateway's default
    PlainArrays,
};

QVariant toAmf(const QVariant &value, Lists lists);
// Sets *error and returns none when a record refuses a member value.
QVariant fromAmf(const QVariant &value, QString *error);
}
