#pragma once

#include <QMetaType>
#include <QString>

// Why a remote call failed: the gateway's ErrorMessage fields, or the channel's own code and
// text for a failure in transport.
struct Fault
{
    QString faultCode;
    QString faultString;
    QString faultDetail;

    // Codes of the channel's own faults.
    static inline const QString sendFailed = QStringLiteral("Client.Error.MessageSend");
    static inline const QString httpFailed = QStringLiteral("Channel.Call.Failed");
    static inline const QString malformedReply = QStringLiteral("Client.Error.MalformedReply");
    static inline const QString conversionFailed = QStringLiteral("Client.Error.ResultConversion");
};

Q_DECLARE_METATYPE(Fault)
