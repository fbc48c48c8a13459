#include "UserOperations.h"

#include "ReplyBuilder.h"

#include <QRegularExpression>

#include <algorithm>

namespace {
// The registration screen drops the first six characters of a refusal.
QString registrationError(const QString &message)
{
    return QStringLiteral("Error:") + message;
}

QVariant userReply(int statusID, const QString &message, const QVariantList &profiles = {})
{
    return ReplyBuilder::item(ReplyBuilder::userResponse(statusID, message, profiles));
}

bool looksLikeEmail(const QString &email)
{
    static const QRegularExpression pattern(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    return pattern.match(email).hasMatch();
}

QVariant unknownUser()
{
    return userReply(0, QStringLiteral("No such user."));
}

bool byPoints(const UserAccount *a, const UserAccount *b)
{
    if (a->points != b->points)
        return a->points > b->points;
    return a->name.compare(b->name, Qt::CaseInsensitive) < 0;
}
}

QVariant UserOperations::forgotUserPassword(int, const QString &, const QString &email)
{
    // The same answer whether or not the address is known, so nobody can probe for accounts.
    Q_UNUSED(email);
    return userReply(1, QStringLiteral("If an account exists for this address, we have sent it instructions."));
}

QVariant UserOperations::createUser(const QString &name, const QString &email, const QString &password,
                                    const QString &zipCode, const QString &favoriteTeam)
{
    if (name.trimmed().size() < 4 || name.size() > 20)
        return userReply(0, registrationError(QStringLiteral("A user name has 4 to 20 characters.")));
    if (!looksLikeEmail(email))
        return userReply(0, registrationError(QStringLiteral("Enter a valid e-mail address.")));
    if (password.size() < kMinPasswordLength)
        return userReply(0, registrationError(QStringLiteral("A password has at least 6 characters.")));
    if (zipCode.size() != 5)
        return userReply(0, registrationError(QStringLiteral("A zip code has 5 characters.")));
    if (favoriteTeam.trimmed().isEmpty())
        return userReply(0, registrationError(QStringLiteral("Choose your favorite team.")));
    if (m_data.userByEmail(email))
        return userReply(0, registrationError(QStringLiteral("An account with this e-mail address already exists.")));
    if (m_data.userByName(name))
        return userReply(0, registrationError(QStringLiteral("This user name is taken. Please choose another.")));

    UserAccount user;
    user.id = m_data.nextUserId();
    user.name = name;
    user.email = email;
    user.location = zipCode;
    user.favoriteTeam = favoriteTeam;
    user.signUpDate = QDate::currentDate().toString(Qt::ISODate);
    user.tokens = GameData::kStartingTokens;
    m_data.setPassword(user, password);
    m_data.users << user;
    m_data.changes.users.insert(user.id);
    const ReplyBuilder build(m_data);
    return userReply(1, QStringLiteral("Welcome to Gridsage, %1!").arg(name),
                     {ReplyBuilder::item(build.profile(m_data.users.last()))});
}

QVariant UserOperations::getUserProfileByID(int id)
{
    const UserAccount *user = m_data.userById(id);
    if (!user)
        return unknownUser();
    return userReply(1, QString(), {ReplyBuilder::item(ReplyBuilder(m_data).profile(*user))});
}

QVariant UserOperations::getAllUserRanking(int)
{
    QVector<const UserAccount *> order;
    for (const UserAccount &u : m_data.users)
        order << &u;
    std::stable_sort(order.begin(), order.end(), byPoints);
    const ReplyBuilder build(m_data);
    QVariantList profiles;
    for (const UserAccount *u : order)
        profiles << ReplyBuilder::item(build.profile(*u, ReplyBuilder::Email::Omit));
    return userReply(1, QString(), profiles);
}

QVariant UserOperations::getUserProfileByEmail(const QString &email, int signedInUser)
{
    const UserAccount *user = m_data.userById(signedInUser);
    if (!user || user->email.compare(email, Qt::CaseInsensitive) != 0)
        return userReply(0, QStringLiteral("Please sign in again: you are not signed in as this user."));
    return userReply(1, QString(), {ReplyBuilder::item(ReplyBuilder(m_data).profile(*user))});
}

QVariant UserOperations::userSignIn(const QString &email, const QString &password, const QString &sessionId)
{
    UserAccount *user = m_data.userByEmail(email);
    // One message for an unknown address and a wrong password alike, and the same hashing
    // work, so neither the answer nor its time tells whether the address has an account.
    const bool accepted = user ? GameData::checkPassword(*user, password) : m_data.checkNoAccount(password);
    if (!accepted)
        return userReply(0, QStringLiteral("Invalid username or password."));
    if (!sessionId.isEmpty()) {
        m_sessions.insert(sessionId, user->id);
        m_data.changes.sessions.insert(sessionId, user->id);
    }
    return userReply(1, QStringLiteral("Welcome back, %1.").arg(user->name),
                     {ReplyBuilder::item(ReplyBuilder(m_data).profile(*user))});
}

QVariant UserOperations::initUserProfile()
{
    return ReplyBuilder::listItem({ReplyBuilder::item(std::make_shared<UserProfile>())});
}

QVariant UserOperations::changePassword(int id, const QString &password, const QString &sessionId)
{
    UserAccount *user = m_data.userById(id);
    // Only the user signed in on this client may change the password of the account.
    if (!user || sessionId.isEmpty() || m_sessions.value(sessionId) != id)
        return userReply(0, QStringLiteral("Please sign in again before changing your password."));
    if (password.size() < kMinPasswordLength)
        return userReply(0, QStringLiteral("A password has at least 6 characters."));
    m_data.setPassword(*user, password);
    m_data.changes.users.insert(user->id);
    return userReply(1, QStringLiteral("Your password has been changed."));
}

QVariant UserOperations::getGridsageOfTheWeek()
{
    QVector<const UserAccount *> best;
    for (const UserAccount &u : m_data.users) {
        if (u.pointsThisWeek > 0)
            best << &u;
    }
    std::stable_sort(best.begin(), best.end(), [](const UserAccount *a, const UserAccount *b) {
        if (a->pointsThisWeek != b->pointsThisWeek)
            return a->pointsThisWeek > b->pointsThisWeek;
        return a->name.compare(b->name, Qt::CaseInsensitive) < 0;
    });
    constexpr int kBestCount = 3;
    if (best.size() > kBestCount)
        best.resize(kBestCount);
    const ReplyBuilder build(m_data);
    QVariantList profiles;
    for (const UserAccount *u : best)
        profiles << ReplyBuilder::item(build.profile(*u, ReplyBuilder::Email::Omit));
    return ReplyBuilder::item(ReplyBuilder::auditResponse(1, QString(), profiles));
}
