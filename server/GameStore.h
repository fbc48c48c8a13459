#pragma once

#include "GameData.h"

#include <QHash>
#include <QString>

// The game's state in SQLite: accounts with their password hashes, questions, answers and the
// sign-ins of client ids. The server works on its GameData and writes each request's changes
// here in one transaction before it answers, so what it answered as done survives a kill.
class GameStore
{
public:
    // path: the database file, or ":memory:" for one that lives as long as this object.
    explicit GameStore(const QString &path);
    ~GameStore();
    GameStore(const GameStore &) = delete;
    GameStore &operator=(const GameStore &) = delete;

    // Opens (and for a file, creates with owner-only rights) the database and its tables.
    bool open();
    QString errorText() const { return m_error; }

    // Whether the sample data has been written once.
    bool isSeeded();
    // Writes the whole state and the given settings, in one transaction.
    bool seed(const GameData &data, const QList<QPair<QString, QByteArray>> &settings);
    // Reads users, questions, answers and the week into data (players are not kept here) and
    // the sign-ins into sessions.
    bool load(GameData &data, QHash<QString, int> &sessions);
    bool save(const GameData &data, const DataChanges &changes);

    QByteArray value(const QString &key);
    bool setValue(const QString &key, const QByteArray &value);

    // The default file, in the user's data folder.
    static QString defaultPath();

private:
    bool fail(const QString &what, const QString &detail);

    QString m_path;
    QString m_connection;
    QString m_error;
    bool m_seeding = false;
};
