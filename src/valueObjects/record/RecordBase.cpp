/*
 * Stores a record's fields in one raw buffer laid out by its RecordType and moves values in and
 * out as QVariant. An assignment is converted to the field's kind, compared with the held value
 * and passed to store only if it counts as a change; store then announces it if the propertyChange
 * signal has listeners. Validity is a separate state, computed on first demand, whose changes are
 * announced through the metadata companion when one is set.
 */
#include "RecordBase.h"

#include "EntityMetadata.h"

#include <QMetaMethod>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A variant holding a null QString is not none: it is valid and has a type of its own.
bool isNone(const QVariant &value)
{
    return !value.isValid() || value.typeId() == QMetaType::Nullptr;
}

// Reads the variant's content in place without conversion, so the caller must already have
// established that it holds exactly T.
template <class T>
const T &held(const QVariant &value)
{
    return *static_cast<const T *>(value.constData());
}

template <class T>
bool holds(const QVariant &value)
{
    return value.metaType() == QMetaType::fromType<T>();
}

// The limits are tested before the cast, because converting an out-of-range double to int is
// undefined. So -2.7 gives -2 and 3000000000.0 gives 2147483647.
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
    // Wide integers take the same path through double, so an unsigned 4294967295 becomes
    // 2147483647 instead of wrapping to -1. Other types use Qt's conversion: the text "12" gives
    // 12, and a text that is no number gives 0.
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

QVariant toVariant(int value) { return QVariant(value); }
QVariant toVariant(bool value) { return QVariant(value); }
QVariant toVariant(double value) { return QVariant(value); }
// A null text becomes an invalid variant while an empty one stays a text, which keeps the two
// distinguishable for readers and listeners.
QVariant toVariant(const QString &value) { return value.isNull() ? QVariant() : QVariant(value); }

template <class T>
QVariant toVariant(const std::shared_ptr<T> &value)
{
    return value ? QVariant::fromValue(value) : QVariant();
}

QString wrongCollection(const QString &field)
{
    return QStringLiteral("value of ") + field + QStringLiteral(" must be a collection");
}

} // namespace

// The buffer starts as uninitialised bytes, so each slot must be constructed here before at() may
// touch it. Only a pointer to the type is kept, and the destructor still needs it, so the type
// must outlive the record.
RecordBase::RecordBase(const RecordType &type)
    : m_type(&type), m_storage(new std::byte[type.storageSize()])
{
    const auto &fields = type.fields();
    for (int i = 0; i < int(fields.size()); ++i) {
        std::byte *slot = m_storage.get() + type.offsetOf(i);
        switch (fields[size_t(i)].kind) {
        case FieldKind::Integer: new (slot) int(0); break;
        case FieldKind::Boolean: new (slot) bool(false); break;
        // NaN stands for "not yet assigned", which lets a first assignment of 0.0 count as a
        // change.
        case FieldKind::Real: new (slot) double(std::numeric_limits<double>::quiet_NaN()); break;
        case FieldKind::Text: new (slot) QString(); break;
        case FieldKind::Record: new (slot) RecordPtr(); break;
        case FieldKind::List: new (slot) RecordListPtr(); break;
        }
    }
}

// Releasing a byte array runs no destructors for what was built inside it, so texts and shared
// pointers are destroyed by hand, before the buffer goes. A new kind that owns resources needs a
// case here as well as in the constructor.
RecordBase::~RecordBase()
{
    const auto &fields = m_type->fields();
    for (int i = 0; i < int(fields.size()); ++i) {
        switch (fields[size_t(i)].kind) {
        case FieldKind::Text: at<QString>(i).~QString(); break;
        case FieldKind::Record: at<RecordPtr>(i).~RecordPtr(); break;
        case FieldKind::List: at<RecordListPtr>(i).~RecordListPtr(); break;
        case FieldKind::Integer:
        case FieldKind::Boolean:
        case FieldKind::Real: break;
        }
    }
}

// The index must be valid for the type's field list; it is not checked here. Null texts and empty
// pointers come back as an invalid variant.
QVariant RecordBase::value(int index) const
{
    switch (m_type->fields()[size_t(index)].kind) {
    case FieldKind::Integer: return toVariant(at<int>(index));
    case FieldKind::Boolean: return toVariant(at<bool>(index));
    case FieldKind::Real: return toVariant(at<double>(index));
    case FieldKind::Text: return toVariant(at<QString>(index));
    case FieldKind::Record: return toVariant(at<RecordPtr>(index));
    case FieldKind::List: return toVariant(at<RecordListPtr>(index));
    }
    return QVariant();
}

// Converts the value to the field's kind and stores it only if it differs by that kind's rule.
// Unsuitable input is treated differently by kind: scalars are converted, a record field ignores
// it, and a list field throws.
void RecordBase::assign(int index, const QVariant &value)
{
    const FieldSpec &field = m_type->fields()[size_t(index)];

    switch (field.kind) {
    case FieldKind::Integer: {
        // The comparison follows the conversion, so 7.9 assigned over a held 7 is no change.
        const int number = toInteger(value);
        if (number != at<int>(index))
            store(index, number);
        return;
    }
    case FieldKind::Boolean: {
        const bool flag = value.toBool();
        if (flag != at<bool>(index))
            store(index, flag);
        return;
    }
    case FieldKind::Real: {
        const double number = value.toDouble();
        const double old = at<double>(index);
        // Differences up to 0.0001 are ignored: over a held 1.0, 1.00005 is dropped and 1.001 is
        // stored. The old value stays in place when a step is dropped, so small steps add up
        // against it until they exceed the tolerance.
        if (std::isnan(old) || std::fabs(number - old) > 0.0001)
            store(index, number);
        return;
    }
    case FieldKind::Text: {
        const QString &old = at<QString>(index);
        if (holds<QString>(value)) {
            const QString &text = held<QString>(value);
            // QString's comparison treats null and empty as equal, so nullness is compared
            // separately; otherwise changing null to "" would be lost.
            if (text.isNull() != old.isNull() || text != old)
                store(index, text);
            return;
        }
        const QString text = isNone(value) ? QString() : value.toString();
        if (text.isNull() != old.isNull() || text != old)
            store(index, text);
        return;
    }
    case FieldKind::Record: {
        RecordPtr record;
        // A variant holding an empty RecordPtr passes this test and clears the field, just as a
        // none value does.
        if (holds<RecordPtr>(value))
            record = held<RecordPtr>(value);
        else if (!isNone(value))
            return; // not a record: nothing to store
        if (record && record->recordType().entityName() != field.elementType)
            return; // a record of another type does not fit the field
        // Records are compared by identity: another object with equal contents is a change, the
        // same object altered inside is not.
        if (record != at<RecordPtr>(index))
            store(index, std::move(record));
        return;
    }
    case FieldKind::List: {
        const RecordListPtr &old = at<RecordListPtr>(index);
        if (isNone(value)) {
            if (old)
                store(index, RecordListPtr());
            return;
        }
        if (holds<RecordListPtr>(value)) {
            const RecordListPtr &list = held<RecordListPtr>(value);
            if (list != old)
                store(index, list);
            return;
        }
        if (value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList) {
            // A plain list is wrapped in a new RecordList, so it is stored and announced even if
            // its elements equal those already held.
            store(index, std::make_shared<RecordList>(value.toList()));
            return;
        }
        throw RecordError(wrongCollection(field.name));
    }
    }
}

// Writes the slot without comparing, so callers must already have decided that the value is a
// change. T must be the exact type constructed in that slot.
template <class T>
void RecordBase::store(int index, T value)
{
    T &slot = at<T>(index);
    // Without listeners the value is moved in directly, which saves building two variants per
    // field.
    if (!isObserved()) {
        slot = std::move(value);
        return;
    }
    // The old value has to be captured before the slot is overwritten. The new one is read back
    // afterwards, since the moved-from argument can no longer be used.
    const QVariant old = toVariant(slot);
    slot = std::move(value);
    announce(m_type->fields()[size_t(index)].name, old, toVariant(slot));
}

// Decoding assigns every field; the event is built only when somebody listens.
void RecordBase::connectNotify(const QMetaMethod &signal)
{
    // Qt calls this for connections to other signals too, so only propertyChange may raise the
    // count.
    if (signal == QMetaMethod::fromSignal(&RecordBase::propertyChange))
        ++m_observers;
}

// The count is held at zero or above, so the next connection brings it to at least 1.
void RecordBase::disconnectNotify(const QMetaMethod &signal)
{
    // A wildcard disconnect (invalid method) does not say how many went: counting too many only
    // costs an unneeded event, counting too few would lose one.
    if (signal == QMetaMethod::fromSignal(&RecordBase::propertyChange))
        m_observers = std::max(0, m_observers - 1);
}

// Also reached through the companion's fireChangeEvent. Listeners on a direct connection run
// before this returns, and the event carries a plain pointer to the record, not shared ownership.
void RecordBase::announce(const QString &property, const QVariant &oldValue,
                          const QVariant &newValue)
{
    if (isObserved())
        emit propertyChange(PropertyChangeEvent{this, property, oldValue, newValue});
}

void RecordBase::set_model(EntityMetadataPtr model)
{
    if (model == m_model)
        return;
    // The new model is in place before the event goes out, so a listener that asks the record for
    // its model gets the new one.
    EntityMetadataPtr old = std::exchange(m_model, std::move(model));
    announce(QStringLiteral("_model"), QVariant::fromValue(old), QVariant::fromValue(m_model));
}

QList<RecordBase *> RecordBase::getChangedObjects()
{
    m_changedObjects.prepend(this);
    return m_changedObjects;
}

// This implementation accepts the record: it empties both lists and reports true.
bool RecordBase::calculateIsValid()
{
    // Set before the lists are touched, because clearing a filled list can fire an event, and a
    // listener that reads validity would otherwise start the calculation again.
    m_validityComputed = true;
    setInvalidConstraints_der(QStringList());
    setValidationFailureMessages_der(QStringList());
    return true;
}

// The result is written straight to m_isValid, so this first computation sends no "isValid" event
// of its own.
void RecordBase::ensureValidity()
{
    if (!m_validityComputed)
        m_isValid = calculateIsValid();
}

// The change is announced through the companion; without a model the flag still changes, but
// silently.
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
    // Compares the buffers, not the texts: a copy that still shares its data is the same list,
    // while two separately built lists holding "a" count as a change. Two empty lists are matched
    // explicitly, whatever their buffers.
    const bool sameList = held.size() == offered.size() && held.constData() == offered.constData();
    if (sameList || (held.isEmpty() && offered.isEmpty()))
        return;
    const QStringList old = std::exchange(held, offered);
    if (m_model)
        m_model->fireChangeEvent(property, old, held);
}

// Shares offerList with the messages setter; the literal is the property name that listeners
// receive.
void RecordBase::setInvalidConstraints_der(const QStringList &constraints)
{
    offerList(m_invalidConstraints, constraints, QStringLiteral("invalidConstraints"));
}

void RecordBase::setValidationFailureMessages_der(const QStringList &messages)
{
    offerList(m_validationFailureMessages, messages, QStringLiteral("validationFailureMessages"));
}
