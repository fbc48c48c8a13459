#pragma once

#include "GameData.h"
#include "PlayerOperations.h"
#include "QuestionOperations.h"
#include "UserOperations.h"

#include <QHash>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

// The game's rules over its state: the operation tables of the four destinations, with the
// argument kinds each operation takes.
class GameRules
{
public:
    struct Outcome
    {
        bool ok = false;
        QVariant result;        // a reply record, or a list for the init operations
        QString faultCode;
        QString faultString;
        // Set instead of a result when a password must be hashed first: hash it off the
        // server's thread, then hand it to complete().
        std::optional<PasswordWork> work;
    };

    // sessions: the sign-ins kept from an earlier run, by client id.
    explicit GameRules(GameData data, QHash<QString, int> sessions = {}, AttemptLimits::Settings limits = {});
    GameRules(const GameRules &) = delete;
    GameRules &operator=(const GameRules &) = delete;

    GameData &data() { return m_data; }
    const GameData &data() const { return m_data; }

    // sessionId: the client id (DSId) the call came with, empty when the server did not issue
    // it; a sign-in binds it to a user, and one user's data is served only on that user's id.
    // address: where the call came from, for the limits on sign-in and registration attempts.
    Outcome invoke(const QString &destination, const QString &operation, const QVariantList &arguments,
                   const QString &sessionId, const QString &address = QString());
    // The rest of an operation whose password hash has been made.
    Outcome complete(const PasswordWork &work, const QByteArray &derived);
    // Whether the operation hashes a password (and so costs what a caller should be bounded in).
    bool hashesPassword(const QString &destination, const QString &operation) const;

    // The user signed in on a client id, 0 for none.
    int signedInUser(const QString &sessionId) const;

    // Writes what one operation changed, as one transaction; false when it could not. Called
    // before the operation's reply is handed back, so an accepted change is kept.
    using Save = std::function<bool(const GameData &data, const DataChanges &changes)>;
    void setSave(Save save) { m_save = std::move(save); }

    QStringList destinations() const;
    QStringList operations(const QString &destination) const;

private:
    using Run = std::function<QVariant(const QVariantList &arguments, const QString &sessionId)>;
    using PasswordRun = std::function<UserOperations::Step(const QVariantList &arguments, const QString &sessionId,
                                                           const QString &address)>;
    // Who may call an operation.
    enum class Access {
        Anyone,
        Owner,      // only the user signed in on the channel, whose id is the first integer argument
    };
    struct Operation
    {
        QString destination;
        QString name;
        QByteArray kinds;       // one letter an argument: i integer, t text, q Question, Q list of Question, I list of integers
        Run run;
        Access access = Access::Anyone;
        PasswordRun passwordRun;    // instead of run, for the operations that hash a password
    };
    void add(const char *destination, const char *name, const char *kinds, Run run, Access access = Access::Anyone);
    void addHashing(const char *destination, const char *name, const char *kinds, PasswordRun run);
    Outcome saved(Outcome outcome);
    // The destination's refusal envelope for a caller who is not the user the call is about.
    static QVariant notSignedIn(const QString &destination);
    void addUserOperations();
    void addPlayerOperations();
    void addQuestionOperations();

    GameData m_data;
    QHash<QString, int> m_sessions;
    AttemptLimits m_limits;
    UserOperations m_users;
    PlayerOperations m_players;
    QuestionOperations m_questions;
    std::vector<Operation> m_operations;
    Save m_save;
};
