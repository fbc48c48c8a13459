#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstdint>

// A cursor over untrusted bytes. Every read checks what is left; the first failure sticks,
// later reads return zero values and change nothing, and the caller checks once at the end.
class AmfInput
{
public:
    enum Error {
        NoError,
        EndOfData,        // a value runs past the end of the bytes
        BadMarker,        // an unknown or unexpected type marker
        BadReference,     // a string, object or traits index that is not in its table
        BadLength,        // a length or count larger than the bytes that are left
        BadU29,           // a U29 written with more bytes than it needs
        TooDeep,          // nesting beyond the depth bound
        UnknownClass,     // an externalizable class whose bytes cannot be read
        BadStructure,     // a value of the wrong kind where the format needs a specific one
        RecordRejected,   // a record refused a member value
        TooMany,          // more values or objects than one packet may build
    };

    // What the values read from one packet may add up to: a byte or two on the wire can stand
    // for a record of hundreds of bytes, so the reply size cap alone does not bound memory.
    static constexpr qsizetype maxValues = 2'000'000;
    static constexpr qsizetype maxObjects = 250'000;

    explicit AmfInput(QByteArrayView data) : m_data(data) {}

    qsizetype position() const { return m_pos; }
    qsizetype remaining() const { return m_data.size() - m_pos; }
    bool atEnd() const { return m_pos >= m_data.size(); }
    bool hasError() const { return m_error != NoError; }
    Error error() const { return m_error; }
    QString errorString() const;
    // Records the first failure only.
    void fail(Error error, const QString &detail = QString());

    quint8 readU8();
    quint16 readU16();
    quint32 readU32();
    double readDouble();
    // Returns a view of the next count bytes, or an empty view (and an error) when fewer are left.
    QByteArrayView readBytes(qsizetype count);
    // A 1 to 4 byte variable-length unsigned 29-bit integer.
    quint32 readU29();
    // Decodes UTF-8; invalid sequences become U+FFFD rather than failing the whole message.
    static QString utf8(QByteArrayView bytes);

    // Counts what is about to be built; false (and an error) once a budget is spent.
    bool spendValues(qsizetype count);
    // Whether count more values fit in the budget, before room is reserved for them.
    bool affordValues(qsizetype count);
    bool spendObject();
    // An input over a slice of the same packet carries on with the budget spent so far.
    void takeBudget(const AmfInput &other)
    {
        m_values = other.m_values;
        m_objects = other.m_objects;
    }

private:
    QByteArrayView m_data;
    qsizetype m_pos = 0;
    Error m_error = NoError;
    QString m_detail;
    qsizetype m_values = 0;
    qsizetype m_objects = 0;
};
