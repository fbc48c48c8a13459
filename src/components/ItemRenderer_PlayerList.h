#pragma once

#include "platform/ItemRenderer.h"

class QLabel;

// A row of the player search list: the name line and two info lines ("# 12 | QB", the team),
// or for the sentinel "MORE" the one line that says more players match. A player who is not
// available for selection gets a disabled row with a note after the name.
class ItemRenderer_PlayerList : public ItemRenderer
{
    Q_OBJECT

public:
    // notAvailableText: the note after the name; moreText: the sentinel's line.
    ItemRenderer_PlayerList(const QString &notAvailableText, const QString &moreText, QWidget *parent = nullptr);

    QLabel *playerNameLabel;
    QLabel *playerInfoLabel;
    QLabel *morePlayers;

protected:
    void dataChanged(const QVariant &item) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_notAvailableText;
};
