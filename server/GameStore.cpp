/*
 * Keeps the game state in one SQLite file through a private, named Qt connection. open() prepares
 * the file, the connection and the tables, and has to succeed before the other database calls.
 * seed() writes a whole GameData by marking every row as changed and handing it to save(), which
 * otherwise writes just the rows named in a DataChanges. load() is the reverse path and relies on
 * the column order that the bind helpers use. Failures that go through fail() leave their text in
 * m_error for errorText().
 */
#include "GameStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUuid>
#include <QVariant>

namespace {
constexpr QFileDevice::Permissions kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// A folder needs the execute right as well, since without it the owner could not enter it to reach
// the file.
constexpr QFileDevice::Permissions kOwnerFolder = kOwnerFile | QFileDevice::ExeOwner;

// The order of the columns is a contract: the INSERT statements name no columns and load() reads
// users and questions by position. A new column therefore needs a change here, in the bind helper,
// in the placeholders and in load(). The key of answers allows one row for each user and question.
const char *const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value BLOB NOT NULL)",
    "CREATE TABLE IF NOT EXISTS users (id INTEGER PRIMARY KEY, name TEXT NOT NULL, email TEXT NOT NULL,"
    " salt BLOB, hash BLOB, iterations INTEGER NOT NULL, location TEXT, favorite_team TEXT,"
    " sign_up_date TEXT, tokens INTEGER NOT NULL, points INTEGER NOT NULL, points_this_week INTEGER NOT NULL,"
    " asked_this_week INTEGER NOT NULL, asked_to_date INTEGER NOT NULL, answered_this_week INTEGER NOT NULL,"
    " answered_to_date INTEGER NOT NULL, best_of_week_count INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS questions (id INTEGER PRIMARY KEY, owner INTEGER NOT NULL, player1 INTEGER NOT NULL,"
    " player2 INTEGER NOT NULL, player3 INTEGER NOT NULL, event TEXT NOT NULL, ppr INTEGER NOT NULL,"
    " votes1 INTEGER NOT NULL, votes2 INTEGER NOT NULL, votes3 INTEGER NOT NULL, week INTEGER NOT NULL,"
    " creation_time TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS answers (user_id INTEGER NOT NULL, question_id INTEGER NOT NULL,"
    " choice INTEGER NOT NULL, week INTEGER NOT NULL, PRIMARY KEY (user_id, question_id))",
    "CREATE TABLE IF NOT EXISTS sessions (id TEXT PRIMARY KEY, user_id INTEGER NOT NULL)",
};

// A file made before SQLite opens it, so it never exists with wider rights.
bool preparePrivateFile(const QString &path, QString *error)
{
    const QFileInfo info(path);
    QDir folder = info.absoluteDir();
    if (!folder.exists()) {
        // mkpath(".") makes the folder with any missing parents. A folder that was already there
        // keeps the rights it has.
        if (!folder.mkpath(QStringLiteral(".")) || !QFile::setPermissions(folder.absolutePath(), kOwnerFolder)) {
            *error = QStringLiteral("cannot make the folder %1").arg(folder.absolutePath());
            return false;
        }
    }
    if (!info.exists()) {
        QFile file(path);
        // NewOnly makes the open fail if the file has appeared since the check above, instead of
        // taking over a file made by someone else. The file stays empty here, and SQLite treats an
        // empty file as a new database.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            *error = QStringLiteral("cannot create %1: %2").arg(path, file.errorString());
            return false;
        }
    }
    // This runs for an existing file too, so its rights are narrowed again at each open.
    if (!QFile::setPermissions(path, kOwnerFile)) {
        *error = QStringLiteral("cannot make %1 private").arg(path);
        return false;
    }
    return true;
}

bool run(QSqlQuery &query)
{
    return query.exec();
}

// Binds the 17 values by position, in the column order of the users table. Two swapped lines would
// not fail but would store values in the wrong columns.
void bindUser(QSqlQuery &q, const UserAccount &u)
{
    q.addBindValue(u.id);
    q.addBindValue(u.name);
    q.addBindValue(u.email);
    q.addBindValue(u.passwordSalt);
    q.addBindValue(u.passwordHash);
    q.addBindValue(u.passwordIterations);
    q.addBindValue(u.location);
    q.addBindValue(u.favoriteTeam);
    q.addBindValue(u.signUpDate);
    q.addBindValue(u.tokens);
    q.addBindValue(u.points);
    q.addBindValue(u.pointsThisWeek);
    q.addBindValue(u.questionsAskedThisWeek);
    q.addBindValue(u.questionsAskedToDate);
    q.addBindValue(u.questionsAnsweredThisWeek);
    q.addBindValue(u.questionsAnsweredToDate);
    q.addBindValue(u.gridsageOfTheWeekCount);
}

// Binds 12 values in the column order of the questions table. value(i) gives 0 past the end of the
// list, so a question on players 12 and 7 is stored as 12, 7, 0, which meets NOT NULL; load()
// drops the 0 again.
void bindQuestion(QSqlQuery &q, const QuestionEntry &e)
{
    q.addBindValue(e.questionID);
    q.addBindValue(e.owner);
    for (int i = 0; i < 3; ++i)
        q.addBindValue(e.playerIDs.value(i));
    q.addBindValue(e.event);
    q.addBindValue(e.ppr);
    for (int i = 0; i < 3; ++i)
        q.addBindValue(e.votes.value(i));
    q.addBindValue(e.week);
    q.addBindValue(e.creationTime);
}

// INSERT OR REPLACE serves new and changed rows alike: a row with the same primary key is replaced
// whole, so each statement has to carry every column.
constexpr char kSaveUser[] = "INSERT OR REPLACE INTO users VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
constexpr char kSaveQuestion[] = "INSERT OR REPLACE INTO questions VALUES (?,?,?,?,?,?,?,?,?,?,?,?)";
constexpr char kSaveAnswer[] = "INSERT OR REPLACE INTO answers VALUES (?,?,?,?)";
constexpr char kSaveSession[] = "INSERT OR REPLACE INTO sessions VALUES (?,?)";
}

// Only the names are set here; the database is not touched before open(). The random part of the
// connection name keeps several stores in one process apart, because Qt holds connections in a
// global registry.
GameStore::GameStore(const QString &path)
    : m_path(path), m_connection(QStringLiteral("gamestore-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

GameStore::~GameStore()
{
    // The connection is missing if open() never got as far as adding it. Passing false keeps
    // database() from opening a closed connection just to close it. That temporary handle is gone
    // at the end of its statement, as removeDatabase() requires.
    if (QSqlDatabase::contains(m_connection)) {
        QSqlDatabase::database(m_connection, false).close();
        QSqlDatabase::removeDatabase(m_connection);
    }
}

QString GameStore::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/game.sqlite");
}

// Returns false so that callers can write "return fail(...)" or "done || fail(...)". detail may
// refer to m_error itself, as in seed(), because the new text is built before it is assigned.
bool GameStore::fail(const QString &what, const QString &detail)
{
    m_error = what + QStringLiteral(": ") + detail;
    return false;
}

bool GameStore::open()
{
    const bool inMemory = m_path == QLatin1String(":memory:");
    if (!inMemory && !preparePrivateFile(m_path, &m_error))
        return false;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    if (!db.isValid())
        return fail(QStringLiteral("no SQLite driver"), QStringLiteral("install the Qt 6 SQLite plugin"));
    db.setDatabaseName(m_path);
    if (!db.open())
        return fail(QStringLiteral("cannot open %1").arg(m_path), db.lastError().text());
    QSqlQuery query(db);
    // WAL: a commit is on disk before the answer goes out, and a killed process loses nothing
    // it committed; NORMAL syncing is safe against a crash of the process in this mode.
    const QStringList pragmas{QStringLiteral("PRAGMA journal_mode=WAL"), QStringLiteral("PRAGMA synchronous=NORMAL"),
                              QStringLiteral("PRAGMA busy_timeout=5000")};
    // These settings come before the tables are made, so that this work already runs under them.
    // The busy timeout lets a statement wait up to 5000 ms for a lock held by another connection
    // before it fails.
    for (const QString &pragma : pragmas) {
        if (!inMemory && !query.exec(pragma))
            return fail(pragma, query.lastError().text());
    }
    // IF NOT EXISTS makes this harmless on a filled database, but it also means that an existing
    // table is not altered when its definition here changes.
    for (const char *statement : kSchema) {
        if (!query.exec(QString::fromLatin1(statement)))
            return fail(QStringLiteral("cannot make the tables"), query.lastError().text());
    }
    return true;
}

// A missing key and a failed read both give an empty array, and m_error is left alone, so a caller
// cannot tell the two apart.
QByteArray GameStore::value(const QString &key)
{
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(QStringLiteral("SELECT value FROM settings WHERE key = ?"));
    query.addBindValue(key);
    if (!query.exec() || !query.next())
        return {};
    return query.value(0).toByteArray();
}

bool GameStore::setValue(const QString &key, const QByteArray &value)
{
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(QStringLiteral("INSERT OR REPLACE INTO settings VALUES (?, ?)"));
    query.addBindValue(key);
    query.addBindValue(value);
    return query.exec() || fail(QStringLiteral("cannot write a setting"), query.lastError().text());
}

bool GameStore::isSeeded()
{
    return value(QStringLiteral("seeded")) == "1";
}

// The settings, the rows and the "seeded" mark share one transaction. If a write fails, the
// rollback takes the mark away too, and isSeeded() still answers false at the next start.
bool GameStore::seed(const GameData &data, const QList<QPair<QString, QByteArray>> &extraSettings)
{
    QSqlDatabase db = QSqlDatabase::database(m_connection);
    if (!db.transaction())
        return fail(QStringLiteral("cannot start a transaction"), db.lastError().text());
    // Naming every user and question id and all answers makes save() write the full state. The
    // sessions stay empty, so seeding writes no sign-ins.
    DataChanges all;
    for (const UserAccount &u : data.users)
        all.users.insert(u.id);
    for (const QuestionEntry &q : data.questions)
        all.questions.insert(q.questionID);
    all.answers = data.answers;
    QSqlQuery query(db);
    query.prepare(QStringLiteral("INSERT OR REPLACE INTO settings VALUES (?, ?)"));
    // "seeded" and "week" come last, so they replace entries with the same keys in extraSettings.
    const QList<QPair<QString, QByteArray>> settings = extraSettings + QList<QPair<QString, QByteArray>>{
        {QStringLiteral("seeded"), "1"}, {QStringLiteral("week"), QByteArray::number(data.currentWeek)}};
    bool ok = true;
    for (const auto &setting : settings) {
        query.addBindValue(setting.first);
        query.addBindValue(setting.second);
        ok = ok && query.exec();
    }
    // Tells save() not to begin a transaction of its own, since SQLite cannot nest them. The
    // result is kept in a variable so that the flag is reset on success and on failure alike.
    m_seeding = true;
    const bool saved = ok && save(data, all);
    m_seeding = false;
    if (!saved) {
        db.rollback();
        return fail(QStringLiteral("cannot write the sample data"), m_error);
    }
    return db.commit() || fail(QStringLiteral("cannot write the sample data"), db.lastError().text());
}

// Writes the rows that changes points to, taking users and questions from data by id as they are
// now. An id that data no longer holds is skipped. After the first failure ok stays false and no
// further statement is prepared or run.
bool GameStore::save(const GameData &data, const DataChanges &changes)
{
    QSqlDatabase db = QSqlDatabase::database(m_connection);
    // Inside seed() the transaction is already open; then this one joins it.
    const bool own = !m_seeding && db.transaction();
    // One query object serves all four statements, so after a failure it still holds the error of
    // the statement that failed. Each statement is prepared once, and binding starts again at the
    // first placeholder after each run.
    QSqlQuery query(db);
    bool ok = query.prepare(QString::fromLatin1(kSaveUser));
    for (int id : changes.users) {
        if (const UserAccount *u = data.userById(id)) {
            bindUser(query, *u);
            ok = ok && run(query);
        }
    }
    ok = ok && query.prepare(QString::fromLatin1(kSaveQuestion));
    for (int id : changes.questions) {
        if (const QuestionEntry *q = data.questionById(id)) {
            bindQuestion(query, *q);
            ok = ok && run(query);
        }
    }
    ok = ok && query.prepare(QString::fromLatin1(kSaveAnswer));
    for (const AnswerEntry &a : changes.answers) {
        query.addBindValue(a.userId);
        query.addBindValue(a.questionID);
        query.addBindValue(a.choice);
        query.addBindValue(a.week);
        ok = ok && run(query);
    }
    ok = ok && query.prepare(QString::fromLatin1(kSaveSession));
    for (auto it = changes.sessions.cbegin(); it != changes.sessions.cend(); ++it) {
        query.addBindValue(it.key());
        query.addBindValue(it.value());
        ok = ok && run(query);
    }
    if (!ok) {
        // The text is fetched before the rollback, while it still describes the failed statement.
        const QString detail = query.lastError().text();
        if (own)
            db.rollback();
        return fail(QStringLiteral("cannot save a change"), detail);
    }
    // Within seed() there is nothing to commit here, because seed() commits the whole.
    return !own || db.commit() || fail(QStringLiteral("cannot save a change"), db.lastError().text());
}

// The targets are emptied first, so a failure midway leaves them partly filled and the caller
// should use them only after true. Players in data are not touched.
bool GameStore::load(GameData &data, QHash<QString, int> &sessions)
{
    QSqlQuery query(QSqlDatabase::database(m_connection));
    // The rows are read once from first to last, so Qt need not cache them for moving back.
    query.setForwardOnly(true);
    data.users.clear();
    data.questions.clear();
    data.answers.clear();
    sessions.clear();
    bool weekOk = false;
    // With no stored week, or one that is not a number, toInt() reports failure and data keeps the
    // week it had.
    const int week = value(QStringLiteral("week")).toInt(&weekOk);
    if (weekOk)
        data.currentWeek = week;
    if (!query.exec(QStringLiteral("SELECT * FROM users ORDER BY id")))
        return fail(QStringLiteral("cannot read the users"), query.lastError().text());
    while (query.next()) {
        UserAccount u;
        // c counts through the columns, so these lines have to stay in the order of the users
        // table and of bindUser().
        int c = 0;
        u.id = query.value(c++).toInt();
        u.name = query.value(c++).toString();
        u.email = query.value(c++).toString();
        u.passwordSalt = query.value(c++).toByteArray();
        u.passwordHash = query.value(c++).toByteArray();
        u.passwordIterations = query.value(c++).toInt();
        u.location = query.value(c++).toString();
        u.favoriteTeam = query.value(c++).toString();
        u.signUpDate = query.value(c++).toString();
        u.tokens = query.value(c++).toInt();
        u.points = query.value(c++).toInt();
        u.pointsThisWeek = query.value(c++).toInt();
        u.questionsAskedThisWeek = query.value(c++).toInt();
        u.questionsAskedToDate = query.value(c++).toInt();
        u.questionsAnsweredThisWeek = query.value(c++).toInt();
        u.questionsAnsweredToDate = query.value(c++).toInt();
        u.gridsageOfTheWeekCount = query.value(c++).toInt();
        data.users << u;
    }
    if (!query.exec(QStringLiteral("SELECT * FROM questions ORDER BY id")))
        return fail(QStringLiteral("cannot read the questions"), query.lastError().text());
    while (query.next()) {
        QuestionEntry q;
        q.questionID = query.value(0).toInt();
        q.owner = query.value(1).toInt();
        for (int i = 0; i < 3; ++i) {
            // Skips the 0 that stands for no third player: a stored 12, 7, 0 becomes a list of
            // two. The size of this list later sets which choices are valid.
            if (const int id = query.value(2 + i).toInt())
                q.playerIDs << id;
        }
        q.event = query.value(5).toString();
        q.ppr = query.value(6).toInt();
        for (int i = 0; i < 3; ++i)
            q.votes[i] = query.value(7 + i).toInt();
        q.week = query.value(10).toInt();
        q.creationTime = query.value(11).toString();
        data.questions << q;
    }
    // The rowid order keeps answers in the order they were written, and QuestionOperations walks
    // the list backwards to show the latest first. A replaced answer gets a new rowid and moves to
    // the end.
    if (!query.exec(QStringLiteral("SELECT user_id, question_id, choice, week FROM answers ORDER BY rowid")))
        return fail(QStringLiteral("cannot read the answers"), query.lastError().text());
    while (query.next())
        data.answers << AnswerEntry{query.value(0).toInt(), query.value(1).toInt(), query.value(2).toInt(), query.value(3).toInt()};
    if (!query.exec(QStringLiteral("SELECT id, user_id FROM sessions")))
        return fail(QStringLiteral("cannot read the sign-ins"), query.lastError().text());
    while (query.next())
        sessions.insert(query.value(0).toString(), query.value(1).toInt());
    return true;
}
