#pragma once

#include "Fault.h"

#include <QByteArrayView>
#include <QString>
#include <QVariant>

#include <optional>

// Reads the gateway's answer to the request message /N from an HTTP reply body: the
// acknowledgement's body under /N/onResult, or the ErrorMessage under /N/onStatus as a fault.
// Bytes that do not decode, and a reply without /N, are faults too.
struct ReplyOutcome
{
    QVariant body;
    QVariantMap headers;        // the acknowledgement's headers
    std::optional<Fault> fault;

    static ReplyOutcome decode(QByteArrayView bytes, const QString &responseUri);
};
