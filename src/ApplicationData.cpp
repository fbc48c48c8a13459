/*
 * Holds the team table and the signed-in user of the run, and decides which replies may still
 * change that user. A profile comes in through updateUserProfile, called directly or by a
 * submission under followSubmission, and is announced with userProfileChanged. m_sessionMark
 * guards this path: sign-out and a change of user raise it, and a submission started under an
 * older value is dropped. keepUntilSettled serves the same path by keeping a service client alive
 * until its calls have finished.
 */
#include "ApplicationData.h"

#include "platform/SecureStore.h"
#include "remoting/PendingCall.h"
#include "remoting/Responder.h"
#include "valueObjects/QuestionResponse.h"

#include <algorithm>

namespace {
// The entry under this key holds the name of a second entry, so signOut has to read it before it
// can remove both.
const QString rememberMeKey = QStringLiteral("rememberMe");
}

const QVector<ApplicationData::TeamEntry> &ApplicationData::teamNames()
{
    static const QVector<TeamEntry> table = {
        {QStringLiteral("ARI"), QStringLiteral("Arizona Cardinals")},
        {QStringLiteral("ATL"), QStringLiteral("Atlanta Falcons")},
        {QStringLiteral("BAL"), QStringLiteral("Baltimore Ravens")},
        {QStringLiteral("BUF"), QStringLiteral("Buffalo Bills")},
        {QStringLiteral("CAR"), QStringLiteral("Carolina Panthers")},
        {QStringLiteral("CHI"), QStringLiteral("Chicago Bears")},
        {QStringLiteral("CIN"), QStringLiteral("Cincinnati Bengals")},
        {QStringLiteral("CLE"), QStringLiteral("Cleveland Browns")},
        {QStringLiteral("DAL"), QStringLiteral("Dallas Cowboys")},
        // Spelt as the server knows it: the registration sends this text letter for letter.
        {QStringLiteral("DEN"), QStringLiteral("Denver Broncoss")},
        {QStringLiteral("DET"), QStringLiteral("Detroit Lions")},
        {QStringLiteral("GB"), QStringLiteral("Green Bay Packers")},
        {QStringLiteral("HOU"), QStringLiteral("Houston Texans")},
        {QStringLiteral("IND"), QStringLiteral("Indianapolis Colts")},
        {QStringLiteral("JAX"), QStringLiteral("Jacksonville Jaguars")},
        {QStringLiteral("KC"), QStringLiteral("Kansas City Chiefs")},
        {QStringLiteral("MIA"), QStringLiteral("Miami Dolphins")},
        {QStringLiteral("MIN"), QStringLiteral("Minnesota Vikings")},
        {QStringLiteral("NE"), QStringLiteral("New England Patriots")},
        {QStringLiteral("NO"), QStringLiteral("New Orleans Saints")},
        {QStringLiteral("NYG"), QStringLiteral("New York Giants")},
        {QStringLiteral("NYJ"), QStringLiteral("New York Jets")},
        {QStringLiteral("OAK"), QStringLiteral("Oakland Raiders")},
        {QStringLiteral("PHI"), QStringLiteral("Philadelphia Eagles")},
        {QStringLiteral("PIT"), QStringLiteral("Pittsburgh Steelers")},
        {QStringLiteral("SD"), QStringLiteral("San Diego Chargers")},
        {QStringLiteral("SEA"), QStringLiteral("Seattle Seahawks")},
        {QStringLiteral("SF"), QStringLiteral("San Francisco 49ers")},
        {QStringLiteral("STL"), QStringLiteral("Saint Louis Rams")},
        {QStringLiteral("TB"), QStringLiteral("Tampa Bay Buccaneers")},
        {QStringLiteral("TEN"), QStringLiteral("Tennessee Titans")},
        {QStringLiteral("WAS"), QStringLiteral("Washington Redskins")},
    };
    return table;
}

QString ApplicationData::teamName(const QString &code)
{
    // Codes are compared with case: "GB" gives Green Bay Packers, "gb" an empty string.
    for (const TeamEntry &team : teamNames())
        if (team.code == code)
            return team.name;
    return {};
}

ApplicationData::ApplicationData(SecureStore *store, QObject *parent)
    : QObject(parent), m_store(store), m_userProfile(std::make_shared<UserProfile>())
{
}

void ApplicationData::setIsConnected(bool connected)
{
    if (connected == m_isConnected)
        return;
    m_isConnected = connected;
    emit isConnectedChanged(connected);
}

void ApplicationData::setUserProfile(const UserProfilePtr &profile)
{
    // Stored before the signal, so a slot that asks userProfile() gets the new one. Callers must
    // not pass null, because updateUserProfile reads m_userProfile unchecked.
    m_userProfile = profile;
    emit userProfileChanged(m_userProfile);
}

void ApplicationData::signOut()
{
    // The session ends here: whatever arrives from now on for the old one is not applied.
    ++m_sessionMark;
    // The mark is already raised here, so slots of userProfileChanged see the new session.
    setUserProfile(std::make_shared<UserProfile>());
    if (!m_store)
        return;
    SecureStore *store = m_store;
    store->getItem(rememberMeKey, this, [store](SecureStore::Status status, const QByteArray &remembered) {
        if (status != SecureStore::Status::Ok)
            return;
        // Asked for inside the read's completion, so they run next, before anything else.
        store->removeItem(rememberMeKey);
        store->removeItem(QString::fromUtf8(remembered));
    });
}

void ApplicationData::followSubmission(PendingCall *call)
{
    if (!call)
        return;
    // Remembers the session the call was made in: sent under mark 4, a reply that arrives after a
    // sign-out finds mark 5 and is ignored.
    const quint64 mark = m_sessionMark;
    connect(call, &PendingCall::finished, this, [this, call, mark] {
        if (call->hasFault() || mark != m_sessionMark)
            return;
        // Two statuses count: the submission's own here and that of usrResponse inside
        // updateUserProfile. Either one other than 1 leaves the profile as it is.
        if (const QuestionResponsePtr reply = Responder::recordOf<QuestionResponse>(call->result());
            reply && reply->statusID() == 1)
            updateUserProfile(reply->usrResponse());
    });
}

void ApplicationData::keepUntilSettled(QObject *client)
{
    if (!client)
        return;
    auto unsettled = [client] {
        const QList<PendingCall *> calls = client->findChildren<PendingCall *>();
        return std::count_if(calls.cbegin(), calls.cend(), [](const PendingCall *c) { return !c->isFinished(); });
    };
    // With nothing outstanding the client keeps its old parent and goes with it.
    if (unsettled() == 0)
        return;
    // Taken from its old parent first, whose destruction would otherwise delete the client
    // together with its running calls.
    client->setParent(this);
    // Each finished call counts again: with two out, the first finds one left and waits, the
    // second finds none and deletes the client. Should both find none, the repeated deleteLater()
    // does no harm.
    for (PendingCall *call : client->findChildren<PendingCall *>()) {
        // Queued behind the outcome's own handlers.
        connect(call, &PendingCall::finished, client, [client, unsettled] {
            if (unsettled() == 0)
                client->deleteLater();
        }, Qt::QueuedConnection);
    }
}

bool ApplicationData::updateUserProfile(const UserResponsePtr &response)
{
    if (!response || response->statusID() != 1)
        return false;
    const RecordListPtr list = response->userProfileList();
    if (!list || list->size() == 0)
        return false;
    const UserProfilePtr first = recordCast<UserProfile>(list->at(0).value<RecordPtr>());
    if (!first)
        return false;
    // Compared before setUserProfile overwrites the old profile. Going from user 7 to user 9
    // raises the mark; a fresh profile of user 7 does not, so submissions of that user still under
    // way remain valid.
    if (first->id() != m_userProfile->id())
        ++m_sessionMark;
    setUserProfile(first);
    return true;
}
