/*
 * Declares read-only queries over a GameData that the object refers to but does not own.
 */
#pragma once

#include "GameData.h"

#include <QVariant>

// The operations of "playerService".
class PlayerOperations
{
public:
    explicit PlayerOperations(const GameData &data) : m_data(data) {}

    static constexpr int kMaxSearchResults = 25;

    QVariant getQualifiedPlayerList(int userId) const;
    QVariant getPlayerList(int userId) const;
    QVariant getPlayerByID(int userId, int playerID) const;
    QVariant initPlayer() const;
    // At most 25 players, then a player named "MORE" when more match.
    QVariant getQualifiedPlayerListByLastName(int userId, const QString &text) const;
    QVariant getPlayerListByLastName(int userId, const QString &text) const;

private:
    // The pointers lead into m_data.players and hold only until that list changes.
    QVector<const PlayerEntry *> byLastName(const QString &prefix) const;
    QVariant listReply(const QVector<const PlayerEntry *> &players, int limit) const;

    // Has to outlive this object; later changes to it show up in the next call.
    const GameData &m_data;
};
