#pragma once

#include <QString>

#include <stdexcept>

// The only exception of the client: a record or its companion was given a wrong value for a
// list field or a property name that the record does not have.
class RecordError : public std::runtime_error
{
public:
    explicit RecordError(const QString &text)
        : std::runtime_error(text.toStdString()), m_text(text)
    {
    }

    QString text() const { return m_text; }

private:
    QString m_text;
};
