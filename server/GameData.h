#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>

#include <functional>
#include <optional>

// The game's state as the server keeps it: plain values, no records. Replies are built from it.

struct UserAccount
{
    int id = 0;
    QString name;
    QString email;
    QByteArray passwordSalt;
    QByteArray passwordHash;
    int passwordIterations = 0;   // PBKDF2 rounds the hash was made with
    QString location;
    QString favoriteTeam;
    QString signUpDate;
    int tokens = 0;
    int points = 0;
    int pointsThisWeek = 0;
    int questionsAskedThisWeek = 0;
    int questionsAskedToDate = 0;
    int questionsAnsweredThisWeek = 0;
    int questionsAnsweredToDate = 0;
    int gridsageOfTheWeekCount = 0;
};

struct PlayerEntry
{
    int playerID = 0;
    QString firstName;
    QString lastName;
    QString team;
    QString position;
    QString fantasyPosition;
    QString status;
    QString college;
    QString height;
    int number = 0;
    int age = 0;
    int weight = 0;
    int experience = 0;
    int byeWeek = 0;
    int depthOrder = 1;
    int draftYear = 0;
    int draftRound = 0;
    int draftPick = 0;
    double averageDraftPosition = 0;
    bool availableForSelection = true;

    QString name() const { return firstName + QLatin1Char(' ') + lastName; }
};

struct QuestionEntry
{
    int questionID = 0;
    int owner = 0;
    QVector<int> playerIDs;   // two or three
    QString event;            // "start", "pick up" or "trade"
    int ppr = 1;              // 1 non-PPR, 2 PPR
    QVector<int> votes{0, 0, 0};
    int week = 0;
    QString creationTime;

    int answerCount() const { return votes[0] + votes[1] + votes[2]; }
};

struct AnswerEntry
{
    int userId = 0;
    int questionID = 0;
    int choice = 0;           // 1, 2 or 3
    int week = 0;
};

// What the operations of one request changed, so it can be written as one transaction.
struct DataChanges
{
    QSet<int> users;
    QSet<int> questions;
    QVector<AnswerEntry> answers;
    QHash<QString, int> sessions;     // client id -> user signed in on it

    bool isEmpty() const { return users.isEmpty() && questions.isEmpty() && answers.isEmpty() && sessions.isEmpty(); }
};

// A password hash to be made off the server's thread, and what to do with it back there.
struct PasswordWork
{
    QString password;
    QByteArray salt;
    int iterations = 0;
    std::function<QVariant(const QByteArray &derived)> finish;
};

class GameData
{
public:
    // Game constants, also sent to the client as the profile's scoring values.
    static constexpr int kStartingTokens = 3;
    static constexpr int kWeeklyQuestionAllowance = 5;
    static constexpr int kQuestionsPerSet = 5;
    static constexpr int kTokensPerAnswerSet = 1;
    static constexpr int kPointsPerCorrectAnswer = 10;
    static constexpr int kPointsAnswerAllQuestions = 5;
    static constexpr int kPerfectSetPoints = 25;

    int currentWeek = 7;
    QVector<UserAccount> users;
    QVector<PlayerEntry> players;
    QVector<QuestionEntry> questions;
    QVector<AnswerEntry> answers;

    UserAccount *userById(int id);
    const UserAccount *userById(int id) const;
    UserAccount *userByEmail(const QString &email);
    const UserAccount *userByName(const QString &name) const;
    const PlayerEntry *playerById(int playerID) const;
    QuestionEntry *questionById(int questionID);
    const QuestionEntry *questionById(int questionID) const;
    const AnswerEntry *answerOf(int userId, int questionID) const;

    int nextUserId() const;
    int nextQuestionId() const;

    // 1 + the number of users with more points.
    int rankOf(const UserAccount &user) const;

    // PBKDF2 rounds for new password hashes.
    int passwordIterations = kDefaultPasswordIterations;
    static constexpr int kDefaultPasswordIterations = 20000;

    // Changes since the last write to the store.
    DataChanges changes;

    void setPassword(UserAccount &user, const QString &password) const;
    // The pieces of setPassword and of checking a password, for hashing on another thread.
    static QByteArray derive(const QString &password, const QByteArray &salt, int iterations);
    static QByteArray newSalt();
    static bool sameHash(const QByteArray &a, const QByteArray &b);
    // The salt hashed for addresses without an account, so they cost the same.
    static QByteArray noAccountSalt();

};
