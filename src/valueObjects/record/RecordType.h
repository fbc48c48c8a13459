#pragma once

#include "FieldSpec.h"

#include <QStringList>
#include <QStringView>
#include <QVariant>

#include <memory>
#include <vector>

class RecordBase;
using RecordPtr = std::shared_ptr<RecordBase>;

// What all records of one class share: names, alias, the field table with its name index,
// the layout of the typed field storage and the companion's type names. One static instance per class.
class RecordType
{
public:
    using Factory = RecordPtr (*)();
    using Registration = void (*)();

    RecordType(QString entityName, QString alias, std::vector<FieldSpec> fields, Factory factory,
               Registration registerOwnAlias);
    RecordType(const RecordType &) = delete;
    RecordType &operator=(const RecordType &) = delete;

    const QString &entityName() const { return m_entityName; }
    const QString &alias() const { return m_alias; }
    const std::vector<FieldSpec> &fields() const { return m_fields; }
    int fieldCount() const { return int(m_fields.size()); }
    // -1 for a name that is not a field.
    int indexOf(QStringView name) const;
    RecordPtr create() const { return m_factory(); }

    // The record's own alias through its initRemoteClassAliasSingleChild.
    void initRemoteClassAliasSingleChild() const { m_registerOwnAlias(); }
    // Registration on first use: the own alias, once per run.
    void ensureRegistered() const;

    const QStringList &propertyNames() const { return m_propertyNames; }
    const QStringList &collectionProperties() const { return m_collectionProperties; }
    const QString &typeName(int index) const { return m_typeNames[size_t(index)]; }
    const QString &elementTypeName(int index) const { return m_elementTypeNames[size_t(index)]; }
    // Where a field's value lives in a record's storage block, and the block's size.
    size_t offsetOf(int index) const { return m_offsets[size_t(index)]; }
    size_t storageSize() const { return m_storageSize; }
    // The heap a new record takes: its storage block, the QObject with its private part, the
    // companion and the shared pointer's block (336 bytes besides the storage, measured).
    size_t footprint() const { return m_storageSize + 352; }

    template <class T>
    static RecordPtr make()
    {
        return std::make_shared<T>();
    }

private:
    QString m_entityName;
    QString m_alias;
    std::vector<FieldSpec> m_fields;
    Factory m_factory;
    Registration m_registerOwnAlias;
    mutable bool m_registered = false;
    QStringList m_propertyNames;
    QStringList m_collectionProperties;
    std::vector<QString> m_typeNames;
    std::vector<QString> m_elementTypeNames;
    std::vector<size_t> m_offsets;
    size_t m_storageSize = 0;
    // Open addressing over field indexes, so a look-up by a view allocates nothing.
    std::vector<int> m_slots;
};
