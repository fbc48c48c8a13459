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
        TooMany,          // more values than the size of the bytes allows
    };

    // What the values read from these bytes may hold in memory, by the readers' own count:
    // a multiple of the bytes plus a small allowance. Every value costs at least a byte on
    // the wire, so honest data of any size fits, while a byte or two that stands for a whole
    // record (a traits reference) is charged what the record holds.
    static constexpr qsizetype budgetPerByte = 32;
    static constexpr qsizetype budgetAllowance = 64 * 1024;

    explicit AmfInput(QByteArrayView data)
        : m_data(data), m_budget(budgetAllowance + budgetPerByte * data.size())
    {
    }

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

    // Charges bytes of memory about to be held; false (and an error) once the budget is spent.
    bool spend(qsizetype bytes);
    // Whether bytes more fit in the budget, before room is reserved for them.
    bool afford(qsizetype bytes);
    // Gives back what a value that was not kept had cost.
    void refund(qsizetype bytes) { m_spent -= qMin(bytes, m_spent); }
    qsizetype spent() const { return m_spent; }

private:
    QByteArrayView m_data;
    qsizetype m_pos = 0;
    Error m_error = NoError;
    QString m_detail;
    qsizetype m_budget;
    qsizetype m_spent = 0;
};

// What the readers charge against an input's budget for what they build, in bytes of memory
// on a 64-bit build (rounded up from what the allocator hands out).
namespace AmfCost {
inline constexpr qsizetype value = 32;         // a kept value: one QVariant
inline constexpr qsizetype name = 24;          // a member's name beside its value
inline constexpr qsizetype tableEntry = 48;    // a slot in the object table
inline constexpr qsizetype object = 128;       // an object, array, vector, dictionary, list or traits block
inline constexpr qsizetype traitsMember = 32;  // a sealed member's name and its field index
inline constexpr qsizetype text(qsizetype utf8Bytes) { return 64 + 2 * utf8Bytes; }  // table entry and data
inline constexpr qsizetype bytes(qsizetype count) { return 32 + count; }
}
