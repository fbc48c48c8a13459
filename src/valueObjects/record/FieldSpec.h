#pragma once

#include <QString>

// The kinds a record field can have; each kind has its own value in a new record and its own
// rule for when an assignment counts as a change.
enum class FieldKind { Integer, Text, Boolean, Real, Record, List };

struct FieldSpec
{
    QString name;
    FieldKind kind;
    // Unqualified class name of a nested record or list element ("UserProfile"), "String" for a
    // list of texts, empty for scalars.
    QString elementType;
};
