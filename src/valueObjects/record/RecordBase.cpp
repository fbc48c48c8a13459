#include "RecordBase.h"

#include "EntityMetadata.h"

#include <QMetaMethod>

#include <cmath>
#include <limits>

namespace {

bool isNone(const QVariant &value)
{
    return !value.isValid() || value.typeId() == QMetaType::Nullptr;
}

template <class T>
const T &held(const QVariant &value)
{
    return *static_cast<const T *>(value.constData());
}

int saturated(double number)
{
    if (std::isnan(number))
        return 0;
    number = std::trunc(number);
    if (number <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (number >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(number);
}

// An AMF integer out of the 29-bit range arrives as a double: truncated toward zero, NaN as 0,
// saturated at the 32-bit range.
int toInteger(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int: return held<int>(value);
    case QMetaType::Double:
    case QMetaType::Float: return saturated(value.toDouble());
    case QMetaType::LongLong: return saturated(double(held<qlonglong>(value)));
    case QMetaType::ULongLong: return saturated(double(held<qulonglong>(value)));
    case QMetaType::UInt: return saturated(double(held<uint>(value)));
    default: return value.toInt();
    }
}

QVariant toText(const QVariant &value)
{
    if (isNone(value))
        return QVariant();
    QString text = value.typeId() == QMetaType::QString ? held<QString>(value) : value.toString();
    return text.isNull() ? QVariant() : QVariant(std::move(text));
}

RecordListPtr heldList(const QVariant &value)
{
    return value.isValid() ? held<RecordListPtr>(value) : RecordListPtr();
}

bool isSameList(const QStringList &a, const QStringList &b)
{
    return a.size() == b.size() && a.constData() == b.constData();
}

} // namespace

RecordBase::RecordBase(const RecordType &type)
    : m_type(&type), m_values(type.initialValues())
{
}

RecordBase::~RecordBase() = default;

void RecordBase::assign(int index, const QVariant &value)
{
    const FieldSpec &field = m_type->fields()[size_t(index)];
    const QVariant &stored = m_values[size_t(index)];

    switch (field.kind) {
    case FieldKind::Integer: {
        const int number = toInteger(value);
        if (number != held<int>(stored))
            store(index, QVariant(number));
        return;
    }
    case FieldKind::Boolean: {
        const bool flag = value.toBool();
        if (flag != held<bool>(stored))
            store(index, QVariant(flag));
        return;
    }
    case FieldKind::Real: {
        const double number = value.toDouble();
        const double old = held<double>(stored);
        if (std::isnan(old) || std::fabs(number - old) > 0.0001)
            store(index, QVariant(number));
        return;
    }
    case FieldKind::Text: {
        QVariant text = toText(value);
        const bool changed = text.isValid() != stored.isValid()
            || (text.isValid() && held<QString>(text) != held<QString>(stored));
        if (changed)
            store(index, std::move(text));
        return;
    }
    case FieldKind::Record: {
        RecordPtr record;
        if (value.metaType() == QMetaType::fromType<RecordPtr>())
            record = held<RecordPtr>(value);
        else if (!isNone(value))
            return; // not a record: nothing to store
        if (record && record->recordType().entityName() != field.elementType)
            return; // a record of another type does not fit the field
        const RecordPtr old = stored.isValid() ? held<RecordPtr>(stored) : RecordPtr();
        if (record != old)
            store(index, record ? QVariant::fromValue(record) : QVariant());
        return;
    }
    case FieldKind::List: {
        const RecordListPtr old = heldList(stored);
        if (isNone(value)) {
            if (old)
                store(index, QVariant());
            return;
        }
        if (value.metaType() == QMetaType::fromType<RecordListPtr>()) {
            const RecordListPtr list = held<RecordListPtr>(value);
            if (list != old)
                store(index, list ? QVariant::fromValue(list) : QVariant());
            return;
        }
        if (value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList) {
            store(index, QVariant::fromValue(std::make_shared<RecordList>(value.toList())));
            return;
        }
        throw RecordError(QStringLiteral("value of ") + field.name
                          + QStringLiteral(" must be a collection"));
    }
    }
}

void RecordBase::store(int index, QVariant value)
{
    QVariant old = std::exchange(m_values[size_t(index)], std::move(value));
    announce(m_type->fields()[size_t(index)].name, old, m_values[size_t(index)]);
}

void RecordBase::announce(const QString &property, const QVariant &oldValue,
                          const QVariant &newValue)
{
    // Decoding assigns every field; skip building the event when nobody listens.
    static const QMetaMethod signal = QMetaMethod::fromSignal(&RecordBase::propertyChange);
    if (isSignalConnected(signal))
        emit propertyChange(PropertyChangeEvent{this, property, oldValue, newValue});
}

int RecordBase::intAt(int index) const
{
    return held<int>(m_values[size_t(index)]);
}

QString RecordBase::textAt(int index) const
{
    const QVariant &value = m_values[size_t(index)];
    return value.isValid() ? held<QString>(value) : QString();
}

bool RecordBase::boolAt(int index) const
{
    return held<bool>(m_values[size_t(index)]);
}

double RecordBase::realAt(int index) const
{
    return held<double>(m_values[size_t(index)]);
}

RecordPtr RecordBase::recordAt(int index) const
{
    const QVariant &value = m_values[size_t(index)];
    return value.isValid() ? held<RecordPtr>(value) : RecordPtr();
}

RecordListPtr RecordBase::listAt(int index) const
{
    return heldList(m_values[size_t(index)]);
}

void RecordBase::set_model(EntityMetadataPtr model)
{
    if (model == m_model)
        return;
    EntityMetadataPtr old = std::exchange(m_model, std::move(model));
    announce(QStringLiteral("_model"), QVariant::fromValue(old), QVariant::fromValue(m_model));
}

QList<RecordBase *> RecordBase::getChangedObjects()
{
    m_changedObjects.prepend(this);
    return m_changedObjects;
}

bool RecordBase::calculateIsValid()
{
    m_validityComputed = true;
    setInvalidConstraints_der(QStringList());
    setValidationFailureMessages_der(QStringList());
    return true;
}

void RecordBase::ensureValidity()
{
    if (!m_validityComputed)
        m_isValid = calculateIsValid();
}

void RecordBase::setIsValid_der(bool valid)
{
    if (valid == m_isValid)
        return;
    const bool old = std::exchange(m_isValid, valid);
    if (m_model)
        m_model->fireChangeEvent(QStringLiteral("isValid"), old, valid);
}

void RecordBase::offerList(QStringList &held, const QStringList &offered, const QString &property)
{
    if (isSameList(held, offered) || (held.isEmpty() && offered.isEmpty()))
        return;
    const QStringList old = std::exchange(held, offered);
    if (m_model)
        m_model->fireChangeEvent(property, old, held);
}

void RecordBase::setInvalidConstraints_der(const QStringList &constraints)
{
    offerList(m_invalidConstraints, constraints, QStringLiteral("invalidConstraints"));
}

void RecordBase::setValidationFailureMessages_der(const QStringList &messages)
{
    offerList(m_validationFailureMessages, messages, QStringLiteral("validationFailureMessages"));
}
