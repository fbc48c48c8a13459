#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

struct AmfPacketHeader
{
    QString name;
    bool mustUnderstand = false;
    QVariant value;
};

struct AmfPacketMessage
{
    QString targetUri;
    QString responseUri;
    QVariant value;
};

// The AMF 0 envelope of one HTTP request or reply body. AMF 0 values map to QVariant as:
// number -> double, boolean -> bool, string -> QString, object -> anonymous AmfObjectPtr,
// null -> nullptr, undefined -> invalid, strict array -> QVariantList, and an embedded
// AMF 3 value (marker 0x11) -> the value model of AmfTypes.h. On writing, a QVariantList
// becomes a strict array and any value that is not an AMF 0 scalar is written as AMF 3.
// Each header and message value is read with its own AMF 3 reference tables.
class AmfPacket
{
public:
    quint16 version = 3;
    QList<AmfPacketHeader> headers;
    QList<AmfPacketMessage> messages;

    QByteArray encode() const;
    // Returns nothing and sets errorString when the bytes are no well-formed packet.
    static std::optional<AmfPacket> decode(QByteArrayView bytes, QString *errorString = nullptr);
};
