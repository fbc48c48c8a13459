#pragma once

#include "AmfInput.h"
#include "AmfTypes.h"

#include <QString>
#include <QVariant>

#include <deque>
#include <vector>

class RecordType;

// Reads AMF 3 values from untrusted bytes. A typed object whose class is a registered remote
// class alias becomes a new record of that type, filled through its own assignment; an
// ArrayCollection becomes a RecordList. The string, object and traits tables live as long
// as the reader, so use one reader per message body. Failures are reported through the
// input's sticky error; a failed read returns an invalid QVariant.
class Amf3Reader
{
public:
    static constexpr int defaultMaxDepth = 128;

    explicit Amf3Reader(AmfInput &input, int maxDepth = defaultMaxDepth);

    QVariant readValue();
    AmfInput &input() { return m_in; }

    // Decodes one value that must take all of the bytes.
    static QVariant decode(QByteArrayView bytes, QString *errorString = nullptr);

private:
    struct Traits
    {
        QString className;
        std::vector<QString> members;
        bool externalizable = false;
        bool dynamic = false;
        // The record type of a registered alias, and each sealed member's field index (-1 for
        // a member the record does not have), resolved once per traits.
        const RecordType *recordType = nullptr;
        std::vector<int> fieldIndexes;
    };
    struct Slot
    {
        QVariant value;
        bool complete = false;
    };

    QVariant readMarker(quint8 marker);
    qint32 readInteger();
    QString readString();
    // Reads a U29 header; returns true with *index set for a reference, false with *value set
    // to the header's payload for an inline value.
    bool readHeader(quint32 *payload);
    QVariant reference(quint32 index);
    int openSlot(const QVariant &value);
    void closeSlot(int slot, const QVariant &value);
    // Checks that count items of at least itemSize bytes each can still follow.
    bool fits(quint32 count, qsizetype itemSize);

    // Reads name/value pairs until the empty name, handing each to take.
    template <class Take>
    void readNamedValues(Take take)
    {
        for (;;) {
            const QString name = readString();
            if (m_in.hasError() || name.isEmpty())
                return;
            QVariant member = readValue();
            if (m_in.hasError())
                return;
            take(name, std::move(member));
        }
    }
    // A reference, or a U29 length and that many bytes turned into a value by make.
    template <class Make>
    QVariant readInlineBytes(Make make);
    QVariant readDate();
    QVariant readXml(bool legacyDocument);
    QVariant readByteArray();
    QVariant readArray();
    QVariant readObject();
    QVariant readVector(quint8 marker);
    QVariant readDictionary();
    const Traits *readTraits(quint32 header);
    QVariant readRecord(const Traits &traits);
    QVariant readExternal(const Traits &traits, int slot);
    QVariant readSmallMessage(const QString &className, int slot);
    void readFlagGroups(std::vector<quint8> *flags);

    AmfInput &m_in;
    int m_maxDepth;
    int m_depth = 0;
    // Deques grow without copying what they hold, so a table's growth costs no second copy.
    std::deque<QString> m_strings;
    std::deque<Slot> m_objects;
    std::deque<Traits> m_traits; // and keeps references stable as it grows
};
