/*
 * Gives access to a record by property name: a name is turned into an index through the record's
 * type, and the record then reads or stores the value at that index. Nothing is kept here except
 * the back pointer, so the companion is usable only while its record lives. Validity reads first
 * let the record compute its state.
 */
#include "EntityMetadata.h"

#include "RecordBase.h"

const QVariantMap &EntityMetadata::emptyStyle()
{
    static const QVariantMap style;
    return style;
}

const RecordType &EntityMetadata::type() const
{
    return m_record->recordType();
}

// Each caller supplies the middle of the error message, so errorText needs its own leading and
// trailing space.
int EntityMetadata::fieldIndex(const QString &name, const char *errorText) const
{
    const int index = type().indexOf(name);
    if (index < 0)
        throw RecordError(name + QLatin1String(errorText) + type().entityName());
    return index;
}

QString EntityMetadata::getEntityName() const
{
    return type().entityName();
}

const QStringList &EntityMetadata::getProperties() const
{
    return type().propertyNames();
}

// The lookup is made only for its exception: a known name gives an empty list, an unknown one
// throws.
QStringList EntityMetadata::getDependants(const QString &name) const
{
    fieldIndex(name, " is not a data property of entity ");
    return {};
}

const QStringList &EntityMetadata::getCollectionProperties() const
{
    return type().collectionProperties();
}

// Does its own check instead of using fieldIndex, because a name that exists but is not a list
// must be refused too.
QString EntityMetadata::getCollectionBase(const QString &name) const
{
    const int index = type().indexOf(name);
    if (index < 0 || type().fields()[size_t(index)].kind != FieldKind::List)
        throw RecordError(name + QLatin1String(" is not a collection property of entity ")
                          + type().entityName());
    return type().elementTypeName(index);
}

QString EntityMetadata::getPropertyType(const QString &name) const
{
    return type().typeName(fieldIndex(name, " is not a property of "));
}

QVariant EntityMetadata::getValue(const QString &name) const
{
    return m_record->value(fieldIndex(name, " does not exist for entity "));
}

// Goes through assign, so the conversions and change rules of the field's kind apply, and a value
// equal to the held one sends no event.
void EntityMetadata::setValue(const QString &name, const QVariant &value)
{
    m_record->assign(fieldIndex(name, " is not a modifiable property of entity "), value);
}

bool EntityMetadata::isAvailable(const QString &name) const
{
    fieldIndex(name, " does not exist for entity ");
    return true;
}

// The list is filled by the validity calculation, so that has to run before the copy is taken.
QStringList EntityMetadata::invalidConstraints() const
{
    m_record->ensureValidity();
    return m_record->m_invalidConstraints;
}

QStringList EntityMetadata::validationFailureMessages() const
{
    m_record->ensureValidity();
    return m_record->m_validationFailureMessages;
}

bool EntityMetadata::isValid() const
{
    m_record->ensureValidity();
    return m_record->m_isValid;
}

QStringList EntityMetadata::getDependantInvalidConstraints(const QString &name) const
{
    return getDependants(name);
}

// The name is not checked against the fields, since the record also announces names such as
// "isValid" that are not fields.
void EntityMetadata::fireChangeEvent(const QString &name, const QVariant &oldValue,
                                     const QVariant &newValue)
{
    m_record->announce(name, oldValue, newValue);
}
