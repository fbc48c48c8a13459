/*
 * Looks up accounts, players, questions and answers by linear search, hands out new ids, and makes
 * and compares password hashes. A stored password is a salt, an iteration count and the hash
 * derived from both; checking one means deriving again with the same salt and count and passing
 * the two hashes to sameHash.
 */
#include "GameData.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

#include <algorithm>

namespace {
constexpr int kHashLength = 32;
constexpr int kSaltLength = 16;


// Returns a pointer to the element itself, or null when nothing matches. The pointer is const when
// the range is, and should not be kept across changes to the container.
template<typename Range, typename Pred>
auto findIn(Range &range, Pred pred) -> decltype(&*range.begin())
{
    const auto it = std::find_if(range.begin(), range.end(), pred);
    return it == range.end() ? nullptr : &*it;
}
}

UserAccount *GameData::userById(int id)
{
    return findIn(users, [id](const UserAccount &u) { return u.id == id; });
}

const UserAccount *GameData::userById(int id) const
{
    return findIn(users, [id](const UserAccount &u) { return u.id == id; });
}

UserAccount *GameData::userByEmail(const QString &email)
{
    return findIn(users, [&email](const UserAccount &u) {
        return u.email.compare(email, Qt::CaseInsensitive) == 0;
    });
}

const UserAccount *GameData::userByName(const QString &name) const
{
    return findIn(users, [&name](const UserAccount &u) {
        return u.name.compare(name, Qt::CaseInsensitive) == 0;
    });
}

const PlayerEntry *GameData::playerById(int playerID) const
{
    return findIn(players, [playerID](const PlayerEntry &p) { return p.playerID == playerID; });
}

QuestionEntry *GameData::questionById(int questionID)
{
    return findIn(questions, [questionID](const QuestionEntry &q) { return q.questionID == questionID; });
}

const QuestionEntry *GameData::questionById(int questionID) const
{
    return findIn(questions, [questionID](const QuestionEntry &q) { return q.questionID == questionID; });
}

const AnswerEntry *GameData::answerOf(int userId, int questionID) const
{
    return findIn(answers, [=](const AnswerEntry &a) { return a.userId == userId && a.questionID == questionID; });
}

// One above the highest id in use, so gaps are not filled: ids 1 and 4 give 5, and no users give
// 1.
int GameData::nextUserId() const
{
    int highest = 0;
    for (const UserAccount &u : users)
        highest = std::max(highest, u.id);
    return highest + 1;
}

int GameData::nextQuestionId() const
{
    int highest = 0;
    for (const QuestionEntry &q : questions)
        highest = std::max(highest, q.questionID);
    return highest + 1;
}

// Users with equal points share a rank and the next rank is skipped: 50, 40, 40 and 30 points rank
// 1, 2, 2 and 4.
int GameData::rankOf(const UserAccount &user) const
{
    return 1 + int(std::count_if(users.begin(), users.end(),
                                 [&user](const UserAccount &u) { return u.points > user.points; }));
}

// Slow by design, and called from the gateway's pool threads, so it must not touch any game data.
// The count is raised to at least 1 because PBKDF2 needs one iteration.
QByteArray GameData::derive(const QString &password, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              std::max(1, iterations), kHashLength);
}

QByteArray GameData::newSalt()
{
    QByteArray salt(kSaltLength, Qt::Uninitialized);
    // Fills whole 32-bit words, four for 16 bytes; a salt length that is no multiple of 4 would
    // leave its last bytes uninitialized.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), kSaltLength / 4);
    return salt;
}

QByteArray GameData::noAccountSalt()
{
    return QByteArray(kSaltLength, '\0');
}

bool GameData::sameHash(const QByteArray &a, const QByteArray &b)
{
    // An empty hash matches nothing, not even another empty one, so an account without a stored
    // hash cannot be matched.
    if (a.isEmpty() || a.size() != b.size())
        return false;
    // Constant-time comparison, so the time taken says nothing about the stored hash.
    unsigned char diff = 0;
    for (int i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

// Derives on the calling thread, which blocks meanwhile. The iteration count is stored with the
// account, so a later change of the setting does not invalidate existing hashes.
void GameData::setPassword(UserAccount &user, const QString &password) const
{
    const QByteArray salt = newSalt();
    user.passwordSalt = salt;
    user.passwordIterations = passwordIterations;
    user.passwordHash = derive(password, salt, passwordIterations);
}
