/*
 * Builds the tables that records of one class share and answers look-ups against them. The
 * constructor makes one pass to lay out the field storage by value size, then another to fill the
 * name lists, the type names and a hash index from field name to field number. A field's number is
 * its position in the field table and is the index into the offsets and type names alike, so these
 * must stay in step. After construction only the registration flag changes.
 */
#include "RecordType.h"

#include <QHash>

#include <memory>

namespace {

const QString qualifiedPrefix = QStringLiteral("valueObjects.");

QString typeNameOf(const FieldSpec &field)
{
    switch (field.kind) {
    case FieldKind::Integer: return QStringLiteral("int");
    case FieldKind::Text: return QStringLiteral("String");
    case FieldKind::Boolean: return QStringLiteral("Boolean");
    case FieldKind::Real: return QStringLiteral("Number");
    case FieldKind::List: return QStringLiteral("ArrayCollection");
    case FieldKind::Record: return qualifiedPrefix + field.elementType;
    }
    return QString();
}

// Empty for a field that is not a list. A list of Player gives "valueObjects.Player", while a list
// of String keeps the bare name because texts are not records.
QString elementTypeNameOf(const FieldSpec &field)
{
    if (field.kind != FieldKind::List)
        return QString();
    if (field.elementType == QLatin1String("String"))
        return field.elementType;
    return qualifiedPrefix + field.elementType;
}

// These sizes must match the types that RecordBase reads through at<T>(), or neighbouring fields
// would overlap.
size_t storageSizeOf(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Integer: return sizeof(int);
    case FieldKind::Boolean: return sizeof(bool);
    case FieldKind::Real: return sizeof(double);
    case FieldKind::Text: return sizeof(QString);
    case FieldKind::Record: return sizeof(RecordPtr);
    case FieldKind::List: return sizeof(std::shared_ptr<void>);
    }
    return 0;
}

// The mask works as a remainder only because the slot count is a power of two. The seed is fixed
// so that the constructor and indexOf get the same slot for a name.
size_t slotOf(QStringView name, size_t mask)
{
    return size_t(qHash(name, 0)) & mask;
}

} // namespace

RecordType::RecordType(QString entityName, QString alias, std::vector<FieldSpec> fields,
                       Factory factory, Registration registerOwnAlias)
    : m_entityName(std::move(entityName)), m_alias(std::move(alias)), m_fields(std::move(fields)),
      m_factory(factory), m_registerOwnAlias(registerOwnAlias)
{
    // At least two slots per field: 5 fields need 10, so 8 doubles to 16. The empty slots this
    // guarantees are what ends the probing loops here and in indexOf.
    size_t slotCount = 8;
    while (slotCount < m_fields.size() * 2)
        slotCount *= 2;
    m_slots.assign(slotCount, -1);
    const size_t mask = slotCount - 1;

    // Largest values first, so nothing needs padding but the block's end.
    m_offsets.assign(m_fields.size(), 0);
    // For Boolean, Integer, Real, the Real gets offset 0, the Integer 8 and the Boolean 12; the 13
    // bytes used are then rounded up to 16.
    for (size_t width : {size_t(8), size_t(4), size_t(1)}) {
        for (size_t i = 0; i < m_fields.size(); ++i) {
            const size_t size = storageSizeOf(m_fields[i].kind);
            if ((width == 8 && size % 8 == 0) || (width != 8 && size == width)) {
                m_offsets[i] = m_storageSize;
                m_storageSize += size;
            }
        }
    }
    m_storageSize = (m_storageSize + 7) / 8 * 8;

    for (size_t i = 0; i < m_fields.size(); ++i) {
        const FieldSpec &field = m_fields[i];
        m_propertyNames.append(field.name);
        if (field.kind == FieldKind::List)
            m_collectionProperties.append(field.name);
        m_typeNames.push_back(typeNameOf(field));
        m_elementTypeNames.push_back(elementTypeNameOf(field));

        size_t slot = slotOf(field.name, mask);
        while (m_slots[slot] != -1)
            slot = (slot + 1) & mask;
        m_slots[slot] = int(i);
    }
}

int RecordType::indexOf(QStringView name) const
{
    const size_t mask = m_slots.size() - 1;
    // Follows the same probe path as the constructor, ending at the matching field or at an empty
    // slot, whose -1 doubles as the answer for an unknown name.
    for (size_t slot = slotOf(name, mask);; slot = (slot + 1) & mask) {
        const int index = m_slots[slot];
        if (index < 0 || m_fields[size_t(index)].name == name)
            return index;
    }
}

void RecordType::ensureRegistered() const
{
    if (m_registered)
        return;
    // Set before the call, so a nested call during registration returns at once.
    m_registered = true;
    m_registerOwnAlias();
}
