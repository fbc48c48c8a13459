/*
 * Stores a list of names as a small versioned JSON object and reads it back. load() is all or
 * nothing: a file that fails any check gives no list at all. The folder is the only state kept, so
 * each call works on the disk afresh.
 */
#include "platform/PersistenceManager.h"

#include "platform/PrivateStorage.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
constexpr int formatVersion = 1;
constexpr qint64 maxFileSize = 64 * 1024;
const QString fileName = QStringLiteral("viewStack.json");

// Accepts 1 to 128 letters, digits or underscores: "Main_2" passes, "a/b" and "a::b" do not.
bool isViewName(const QString &name)
{
    if (name.isEmpty() || name.size() > 128)
        return false;
    for (const QChar c : name)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_')))
            return false;
    return true;
}
}

PersistenceManager::PersistenceManager(const QString &folder)
    : m_folder(folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : folder)
{
}

QString PersistenceManager::filePath() const
{
    return QDir(m_folder).filePath(fileName);
}

bool PersistenceManager::save(const QStringList &viewNames)
{
    if (!PrivateStorage::makePrivateFolder(m_folder))
        return false;
    QJsonObject root;
    root.insert(QStringLiteral("version"), formatVersion);
    root.insert(QStringLiteral("views"), QJsonArray::fromStringList(viewNames));
    // QSaveFile writes to a temporary file that replaces the old one only on commit, so a failed
    // save leaves the earlier stack in place.
    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly) || !PrivateStorage::makeFilePrivate(file))
        return false;
    file.write(QJsonDocument(root).toJson(QJsonDocument::Compact));
    // commit() also fails if the write before it did, so the write needs no check of its own.
    return file.commit();
}

std::optional<QStringList> PersistenceManager::load() const
{
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxFileSize)
        return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    // Text that does not parse gives a document that is no object, and a missing version reads as
    // 0; both are refused.
    if (!doc.isObject() || doc.object().value(QStringLiteral("version")).toInt() != formatVersion)
        return std::nullopt;
    const QJsonValue views = doc.object().value(QStringLiteral("views"));
    if (!views.isArray())
        return std::nullopt;
    QStringList names;
    for (const QJsonValue &v : views.toArray()) {
        // One bad entry refuses the whole list, since a stack with a gap would be a different
        // stack.
        if (!v.isString() || !isViewName(v.toString()))
            return std::nullopt;
        names << v.toString();
    }
    if (names.isEmpty())
        return std::nullopt;
    return names;
}

bool PersistenceManager::clear()
{
    // A file that was not there counts as cleared.
    return !QFile::exists(filePath()) || QFile::remove(filePath());
}
