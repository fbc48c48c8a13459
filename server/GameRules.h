#pragma once

#include "GameData.h"
#include "PlayerOperations.h"
#include "QuestionOperations.h"
#include "UserOperations.h"

#include <QHash>
#include <QVariant>

#include <functional>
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
    };

    explicit GameRules(GameData data);
    GameRules(const GameRules &) = delete;
    GameRules &operator=(const GameRules &) = delete;

    GameData &data() { return m_data; }
    const GameData &data() const { return m_data; }

    // sessionId: the remoting client id the call came with; it ties a sign-in to later calls.
    Outcome invoke(const QString &destination, const QString &operation, const QVariantList &arguments,
                   const QString &sessionId);

    QStringList destinations() const;
    QStringList operations(const QString &destination) const;

private:
    using Run = std::function<QVariant(const QVariantList &arguments, const QString &sessionId)>;
    struct Operation
    {
        QString destination;
        QString name;
        QByteArray kinds;       // one letter an argument: i integer, t text, q Question, Q list of Question, I list of integers
        Run run;
    };
    void add(const char *destination, const char *name, const char *kinds, Run run);
    void addUserOperations();
    void addPlayerOperations();
    void addQuestionOperations();

    GameData m_data;
    QHash<QString, int> m_sessions;
    UserOperations m_users;
    PlayerOperations m_players;
    QuestionOperations m_questions;
    std::vector<Operation> m_operations;
};
