#include "ApplicationData.h"

#include "platform/SecureStore.h"

namespace {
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
    m_userProfile = profile;
    emit userProfileChanged(m_userProfile);
}

void ApplicationData::signOut()
{
    setUserProfile(std::make_shared<UserProfile>());
    if (!m_store)
        return;
    const std::optional<QByteArray> remembered = m_store->getItem(rememberMeKey);
    if (!remembered)
        return;
    const QString address = QString::fromUtf8(*remembered);
    m_store->removeItem(rememberMeKey);
    m_store->removeItem(address);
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
    setUserProfile(first);
    return true;
}
