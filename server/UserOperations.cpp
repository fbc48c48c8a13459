/*
 * Answers the account calls of the game: registration, sign-in, profile look-ups, rankings and
 * password changes. Calls that hash a password run in two halves: the method checks its input and
 * returns a refusal or a PasswordWork, and the work's finish callback takes the derived hash,
 * checks the state again and only then writes. Accounts live in the shared GameData, where each
 * account written here is also noted in m_data.changes. The sessions map ties a client id to a
 * user id: sign-in fills it, and a password change depends on it.
 */
#include "UserOperations.h"

#include "ReplyBuilder.h"

#include <QRegularExpression>

#include <algorithm>

namespace {
// The registration screen drops the first six characters of a refusal.
QString registrationError(const QString &message)
{
    // The prefix is exactly six characters long, so the screen shows the message whole; another
    // length would cut into the text or leave a piece of the prefix.
    return QStringLiteral("Error:") + message;
}

// In the replies made here statusID is 0 for a refusal and 1 for success. The entries of profiles
// must already be wrapped by ReplyBuilder::item.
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

// More points come first, and equal points fall back to the name without regard to case: Bob 30,
// anna 30, Cy 20 gives anna, Bob, Cy.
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

UserOperations::Step UserOperations::createUser(const QString &name, const QString &email, const QString &password,
                                                const QString &zipCode, const QString &favoriteTeam,
                                                const QString &address)
{
    // A result other than 0 is the number of seconds to wait. The limit comes before the input
    // checks, so calls with bad input pass through it too, and the prefix keeps this key apart
    // from the sign-in key of the same address.
    if (const int wait = m_limits.admitAddress(QStringLiteral("register ") + address))
        return {userReply(0, registrationError(QStringLiteral("Too many registrations from your address. Please try again in %1 seconds.").arg(wait)))};
    // The lower bound ignores outer blanks and the upper one counts them: two letters padded to
    // six characters are too short, four letters padded to 21 are too long.
    if (name.trimmed().size() < 4 || name.size() > 20)
        return {userReply(0, registrationError(QStringLiteral("A user name has 4 to 20 characters.")))};
    if (!looksLikeEmail(email))
        return {userReply(0, registrationError(QStringLiteral("Enter a valid e-mail address.")))};
    if (password.size() < kMinPasswordLength)
        return {userReply(0, registrationError(QStringLiteral("A password has at least 6 characters.")))};
    if (zipCode.size() != 5)
        return {userReply(0, registrationError(QStringLiteral("A zip code has 5 characters.")))};
    if (favoriteTeam.trimmed().isEmpty())
        return {userReply(0, registrationError(QStringLiteral("Choose your favorite team.")))};
    // Checked again once the hash is made: another registration may have come in between.
    const auto taken = [this, name, email]() -> QVariant {
        if (m_data.userByEmail(email))
            return userReply(0, registrationError(QStringLiteral("An account with this e-mail address already exists.")));
        if (m_data.userByName(name))
            return userReply(0, registrationError(QStringLiteral("This user name is taken. Please choose another.")));
        // An invalid QVariant means that both name and address are free; the two callers test for
        // it with isValid().
        return {};
    };
    if (const QVariant refusal = taken(); refusal.isValid())
        return {refusal};

    // Salt and iteration count are fixed here and copied into finish, so the account records the
    // values its hash was really made with, even if m_data.passwordIterations changes meanwhile.
    PasswordWork work{password, GameData::newSalt(), m_data.passwordIterations, {}};
    work.finish = [this, taken, name, email, zipCode, favoriteTeam, salt = work.salt,
                   iterations = work.iterations](const QByteArray &derived) -> QVariant {
        if (const QVariant refusal = taken(); refusal.isValid())
            return refusal;
        UserAccount user;
        // The id is drawn only after the second check, so a refused registration uses none up.
        user.id = m_data.nextUserId();
        user.name = name;
        user.email = email;
        user.location = zipCode;
        user.favoriteTeam = favoriteTeam;
        user.signUpDate = QDate::currentDate().toString(Qt::ISODate);
        user.tokens = GameData::kStartingTokens;
        user.passwordSalt = salt;
        user.passwordIterations = iterations;
        user.passwordHash = derived;
        m_data.users << user;
        m_data.changes.users.insert(user.id);
        // The reply is built from the stored account, users.last(), so the append has to come
        // first.
        const ReplyBuilder build(m_data);
        return userReply(1, QStringLiteral("Welcome to Gridsage, %1!").arg(name),
                         {ReplyBuilder::item(build.profile(m_data.users.last()))});
    };
    return Step(std::move(work));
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
    // Pointers are sorted instead of the accounts, which leaves the order of m_data.users alone.
    // They hold only as long as the list is not changed.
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
    // A missing user and a foreign address get the same answer. The null test must stay in front,
    // as the comparison reads through the pointer.
    if (!user || user->email.compare(email, Qt::CaseInsensitive) != 0)
        return userReply(0, QStringLiteral("Please sign in again: you are not signed in as this user."));
    return userReply(1, QString(), {ReplyBuilder::item(ReplyBuilder(m_data).profile(*user))});
}

UserOperations::Step UserOperations::userSignIn(const QString &email, const QString &password,
                                                const QString &sessionId, const QString &address)
{
    // Both limits are asked before the look-up and the hashing, so an attempt that has to wait
    // costs no hash.
    if (const int wait = m_limits.admitAddress(QStringLiteral("sign in ") + address))
        return {userReply(0, QStringLiteral("Too many sign-in attempts from your address. Please try again in %1 seconds.").arg(wait))};
    // Known or not, an address that failed too often waits: the answer tells nothing.
    if (const int wait = m_limits.accountWait(email))
        return {userReply(0, QStringLiteral("Too many failed sign-ins for this account. Please try again in %1 seconds.").arg(wait))};
    // The iteration count stored with the account is preferred, because a hash made with 1000
    // rounds can only be matched with 1000; a stored count of 0 falls back to the current setting.
    const UserAccount *user = m_data.userByEmail(email);
    // An unknown address hashes as much as a known one, so the time tells nothing either.
    PasswordWork work{password, user ? user->passwordSalt : GameData::noAccountSalt(),
                      user && user->passwordIterations > 0 ? user->passwordIterations : m_data.passwordIterations, {}};
    // Keeps the id and the expected hash, not the pointer: a registration finished in the meantime
    // may grow m_data.users and move the accounts.
    work.finish = [this, email, sessionId, userId = user ? user->id : 0,
                   expected = user ? user->passwordHash : QByteArray()](const QByteArray &derived) -> QVariant {
        UserAccount *u = m_data.userById(userId);
        // The hash must still be the one the attempt was checked against.
        if (!u || u->passwordHash != expected || !GameData::sameHash(derived, expected)) {
            // Counted under the address as typed, whether or not an account has it, so accountWait
            // can hold back both kinds alike.
            m_limits.signInFailed(email);
            // One message for an unknown address and a wrong password alike.
            return userReply(0, QStringLiteral("Invalid username or password."));
        }
        m_limits.signInSucceeded(email);
        // Without a client id the sign-in still succeeds but leaves no session, and changePassword
        // will then refuse. Signing in again on the same client id replaces the user noted for it.
        if (!sessionId.isEmpty()) {
            m_sessions.insert(sessionId, u->id);
            m_data.changes.sessions.insert(sessionId, u->id);
        }
        return userReply(1, QStringLiteral("Welcome back, %1.").arg(u->name),
                         {ReplyBuilder::item(ReplyBuilder(m_data).profile(*u))});
    };
    return Step(std::move(work));
}

QVariant UserOperations::initUserProfile()
{
    return ReplyBuilder::listItem({ReplyBuilder::item(std::make_shared<UserProfile>())});
}

UserOperations::Step UserOperations::changePassword(int id, const QString &password, const QString &sessionId)
{
    // value() gives 0 for an unknown client id, which would equal an id of 0; the userById test in
    // front stops that as long as no account has id 0.
    const auto signedIn = [this, id, sessionId] {
        // Only the user signed in on this client may change the password of the account.
        return m_data.userById(id) && !sessionId.isEmpty() && m_sessions.value(sessionId) == id;
    };
    const QVariant notSignedIn = userReply(0, QStringLiteral("Please sign in again before changing your password."));
    if (!signedIn())
        return {notSignedIn};
    if (password.size() < kMinPasswordLength)
        return {userReply(0, QStringLiteral("A password has at least 6 characters."))};
    PasswordWork work{password, GameData::newSalt(), m_data.passwordIterations, {}};
    // The session is tested again because the client may have signed in as another user while the
    // hash was being made.
    work.finish = [this, id, signedIn, notSignedIn, salt = work.salt, iterations = work.iterations](const QByteArray &derived) {
        if (!signedIn())
            return notSignedIn;
        UserAccount *user = m_data.userById(id);
        // Salt, count and hash belong together: replacing only some of them would make the new
        // password fail at the next sign-in.
        user->passwordSalt = salt;
        user->passwordIterations = iterations;
        user->passwordHash = derived;
        m_data.changes.users.insert(id);
        return userReply(1, QStringLiteral("Your password has been changed."));
    };
    return Step(std::move(work));
}

QVariant UserOperations::getGridsageOfTheWeek()
{
    QVector<const UserAccount *> best;
    for (const UserAccount &u : m_data.users) {
        // Users without points this week are left out, so the list may hold fewer than three
        // entries or none.
        if (u.pointsThisWeek > 0)
            best << &u;
    }
    std::stable_sort(best.begin(), best.end(), [](const UserAccount *a, const UserAccount *b) {
        if (a->pointsThisWeek != b->pointsThisWeek)
            return a->pointsThisWeek > b->pointsThisWeek;
        return a->name.compare(b->name, Qt::CaseInsensitive) < 0;
    });
    constexpr int kBestCount = 3;
    // Cut only after sorting: 5, 9, 7, 5 becomes 9, 7, 5, and the name decides which 5 stays. The
    // size test matters, since resize() would pad a shorter list with null pointers.
    if (best.size() > kBestCount)
        best.resize(kBestCount);
    const ReplyBuilder build(m_data);
    QVariantList profiles;
    for (const UserAccount *u : best)
        profiles << ReplyBuilder::item(build.profile(*u, ReplyBuilder::Email::Omit));
    return ReplyBuilder::item(ReplyBuilder::auditResponse(1, QString(), profiles));
}
