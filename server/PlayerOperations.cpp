/*
 * Answers player queries from the GameData in memory. The methods collect pointers to matching
 * players, sort them by name and pass them to listReply(), which turns them into reply objects and
 * cuts long lists. Nothing here changes the data, and the user id is ignored.
 */
#include "PlayerOperations.h"

#include "ReplyBuilder.h"

#include <algorithm>

namespace {
// Names that differ only in case count as equal, so "smith" and "Smith" are ordered by first name
// and then by id. The id settles ties, which std::sort alone would leave in no fixed order.
bool alphabetical(const PlayerEntry *a, const PlayerEntry *b)
{
    if (const int c = a->lastName.compare(b->lastName, Qt::CaseInsensitive))
        return c < 0;
    if (const int c = a->firstName.compare(b->firstName, Qt::CaseInsensitive))
        return c < 0;
    return a->playerID < b->playerID;
}
}

QVector<const PlayerEntry *> PlayerOperations::byLastName(const QString &prefix) const
{
    QVector<const PlayerEntry *> found;
    // Every name starts with an empty text, so without this check an empty search would return all
    // players.
    if (prefix.isEmpty())
        return found;
    for (const PlayerEntry &p : m_data.players) {
        if (p.lastName.startsWith(prefix, Qt::CaseInsensitive))
            found << &p;
    }
    std::sort(found.begin(), found.end(), alphabetical);
    return found;
}

QVariant PlayerOperations::listReply(const QVector<const PlayerEntry *> &players, int limit) const
{
    const ReplyBuilder build(m_data);
    QVariantList items;
    // A limit of 0 means no limit. With a limit of 25, 40 matches give 25 players, the sentinel
    // and a total of 40, while exactly 25 matches give no sentinel.
    const int shown = limit > 0 ? std::min<int>(limit, players.size()) : players.size();
    for (int i = 0; i < shown; ++i)
        items << ReplyBuilder::item(build.player(*players[i]));
    QString message;
    if (shown < players.size()) {
        items << ReplyBuilder::item(build.morePlayersSentinel());
        message = QStringLiteral("%1 players match; showing the first %2.").arg(players.size()).arg(shown);
    }
    return ReplyBuilder::item(ReplyBuilder::playerResponse(1, message, items, players.size()));
}

QVariant PlayerOperations::getQualifiedPlayerList(int) const
{
    // Qualified: players at a fantasy position, hurt ones included (the client marks them).
    QVector<const PlayerEntry *> all;
    for (const PlayerEntry &p : m_data.players) {
        if (!p.fantasyPosition.isEmpty())
            all << &p;
    }
    std::sort(all.begin(), all.end(), alphabetical);
    return listReply(all, 0);
}

QVariant PlayerOperations::getPlayerList(int) const
{
    QVector<const PlayerEntry *> all;
    for (const PlayerEntry &p : m_data.players)
        all << &p;
    std::sort(all.begin(), all.end(), alphabetical);
    return listReply(all, 0);
}

QVariant PlayerOperations::getPlayerByID(int, int playerID) const
{
    const PlayerEntry *p = m_data.playerById(playerID);
    // An unknown id is reported as status 0 with an empty list, while listReply() answers with
    // status 1.
    if (!p)
        return ReplyBuilder::item(ReplyBuilder::playerResponse(0, QStringLiteral("No player with id %1.").arg(playerID), {}, 0));
    return listReply({p}, 0);
}

QVariant PlayerOperations::initPlayer() const
{
    // Returns a list holding one default-constructed Player.
    return ReplyBuilder::listItem({ReplyBuilder::item(std::make_shared<Player>())});
}

QVariant PlayerOperations::getQualifiedPlayerListByLastName(int, const QString &text) const
{
    // Matches the same players as getPlayerListByLastName(); only the limit differs.
    return listReply(byLastName(text), kMaxSearchResults);
}

QVariant PlayerOperations::getPlayerListByLastName(int, const QString &text) const
{
    return listReply(byLastName(text), 0);
}
