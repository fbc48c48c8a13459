#pragma once

#include <QHash>
#include <QString>

// A bundle of user-facing texts read from a .properties file (UTF-8, key=value).
class ResourceBundle
{
public:
    ResourceBundle() = default;
    // Loads ":/assets/locale/<locale>/<name>.properties".
    static ResourceBundle load(const QString &name, const QString &locale = QStringLiteral("en_US"));
    static ResourceBundle fromFile(const QString &path);
    static ResourceBundle parse(const QByteArray &utf8);

    // The text of the key, or the key itself when the bundle does not hold it.
    QString getString(const QString &key) const;
    bool contains(const QString &key) const { return m_texts.contains(key); }
    QStringList keys() const { return m_texts.keys(); }
    int size() const { return int(m_texts.size()); }

private:
    QHash<QString, QString> m_texts;
};
