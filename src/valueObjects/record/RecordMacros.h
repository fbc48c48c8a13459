#pragma once

// Helpers that turn a record's field table into its field specs and typed accessors. A table is
// an X-macro of entries F(kind, name, Name, elementType), kind one of FieldKind's enumerators,
// for instance F(Integer, tokens, Tokens, ) or F(List, playerList, PlayerList, Player).
// The element type is empty for scalars, the record class for record fields and record lists,
// and String for lists of texts.

#include "FieldSpec.h"
#include "RecordBase.h"
#include "RemoteClassRegistry.h"

#define RECORD_FIELD_ENUM(kind, name, Name, elem) Field_##name,

#define RECORD_FIELD_SPEC(kind, name, Name, elem) \
    FieldSpec{QStringLiteral(#name), FieldKind::kind, QStringLiteral(#elem)},

#define RECORD_ACCESSORS(kind, name, Name, elem) RECORD_ACCESSORS_##kind(name, Name, elem)

#define RECORD_ACCESSORS_Integer(name, Name, elem) \
    int name() const { return intAt(Field_##name); } \
    void set##Name(int value) { assign(Field_##name, QVariant(value)); }

#define RECORD_ACCESSORS_Text(name, Name, elem) \
    QString name() const { return textAt(Field_##name); } \
    void set##Name(const QString &value) { assign(Field_##name, QVariant(value)); }

#define RECORD_ACCESSORS_Boolean(name, Name, elem) \
    bool name() const { return boolAt(Field_##name); } \
    void set##Name(bool value) { assign(Field_##name, QVariant(value)); }

#define RECORD_ACCESSORS_Real(name, Name, elem) \
    double name() const { return realAt(Field_##name); } \
    void set##Name(double value) { assign(Field_##name, QVariant(value)); }

#define RECORD_ACCESSORS_Record(name, Name, elem) \
    std::shared_ptr<elem> name() const { return std::dynamic_pointer_cast<elem>(recordAt(Field_##name)); } \
    void set##Name(const std::shared_ptr<elem> &value) \
    { \
        assign(Field_##name, value ? QVariant::fromValue<RecordPtr>(value) : QVariant()); \
    }

// A list setter takes a list, a plain array or none, and throws RecordError for anything else.
#define RECORD_ACCESSORS_List(name, Name, elem) \
    RecordListPtr name() const { return listAt(Field_##name); } \
    void set##Name(const QVariant &value) { assign(Field_##name, value); }

// The companion's per-field availability and style accessors.
#define METADATA_ACCESSORS(kind, name, Name, elem) \
    bool is##Name##Available() const { return true; } \
    const QVariantMap &name##Style() const { return emptyStyle(); }

// The declarations of the generated record base _Super_X, after its field table.
#define RECORD_SUPER_DECLARATIONS(X, FIELDS) \
protected: \
    _Super_##X(); \
\
public: \
    enum Field { FIELDS(RECORD_FIELD_ENUM) FieldCount }; \
    static const RecordType &staticRecordType(); \
    /* Registers this record's alias for the given type, unless some type holds it already. */ \
    static void initRemoteClassAliasSingle(const RecordType &type) \
    { \
        RemoteClassRegistry::registerAlias(staticRecordType().alias(), &type); \
    } \
    /* The records nested at any depth, in registration order. */ \
    static const std::vector<const RecordType *> &relatedRecordTypes(); \
    static void initRemoteClassAliasAllRelated() \
    { \
        for (const RecordType *related : relatedRecordTypes()) \
            related->initRemoteClassAliasSingleChild(); \
    } \
    FIELDS(RECORD_ACCESSORS)

// The alias entry points of a record class.
#define RECORD_ALIAS_ENTRY_POINTS() \
public: \
    static void _initRemoteClassAlias() \
    { \
        initRemoteClassAliasSingle(staticRecordType()); \
        initRemoteClassAliasAllRelated(); \
    } \
    static void initRemoteClassAliasSingleChild() { initRemoteClassAliasSingle(staticRecordType()); } \
    /* Registration on first use, for a service client that names the type as a result. */ \
    static void ensureRegistered() { staticRecordType().ensureRegistered(); }

// The definitions of the generated record base _Super_X: its type (entity name X), the records
// nested in it at any depth in registration order, and its constructor, which creates the
// companion and registers the alias on first use.
#define RECORD_SUPER_DEFINITIONS(X, FIELDS, aliasText, ...) \
    const RecordType &_Super_##X::staticRecordType() \
    { \
        static const RecordType type(QStringLiteral(#X), QStringLiteral(aliasText), \
                                     {FIELDS(RECORD_FIELD_SPEC)}, &RecordType::make<X>, \
                                     &X::initRemoteClassAliasSingleChild); \
        return type; \
    } \
    const std::vector<const RecordType *> &_Super_##X::relatedRecordTypes() \
    { \
        static const std::vector<const RecordType *> related{__VA_ARGS__}; \
        return related; \
    } \
    _Super_##X::_Super_##X() : RecordBase(staticRecordType()) \
    { \
        initModel(std::make_shared<_##X##EntityMetadata>(*this)); \
        staticRecordType().ensureRegistered(); \
    }

// The reply envelope that every reply record shares; only its record list differs.
#define RECORD_REPLY_ENVELOPE(F, listName, ListName, listElement) \
    F(Integer, statusID, StatusID, ) \
    F(Integer, responseSize, ResponseSize, ) \
    F(Text, status, Status, ) \
    F(List, alertMessages, AlertMessages, String) \
    F(List, listName, ListName, listElement) \
    F(Text, statusMessage, StatusMessage, )
