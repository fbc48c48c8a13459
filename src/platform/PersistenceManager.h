#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Keeps the saved screen stack (screen class names, bottom first) in the private storage folder.
class PersistenceManager
{
public:
    // folder empty: QStandardPaths::AppDataLocation.
    explicit PersistenceManager(const QString &folder = QString());

    QString filePath() const;
    bool save(const QStringList &viewNames);
    // The saved stack; nothing when the file is missing, empty or not a stack we wrote.
    std::optional<QStringList> load() const;
    bool clear();

private:
    QString m_folder;
};
