/*
 * Draws one row of the player search results. The constructor builds three labels in one
 * container, and dataChanged() then switches between two looks: name and info for a real player,
 * or the single "more" line for the sentinel record. Availability is carried by the widget's
 * enabled state, which dataChanged() sets and which both the label palettes and paintEvent() read,
 * so no colour is changed by hand for each item.
 */
#include "components/ItemRenderer_PlayerList.h"

#include "components/PlayerInfo.h"
#include "platform/Density.h"
#include "platform/Theme.h"
#include "valueObjects/Player.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {
const QColor disabledText{0xA3, 0xAC, 0xB9};

QLabel *rowLabel(QWidget *parent, const char *name, qreal size, QFont::Weight weight, const QColor &colour)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(Theme::font(size, weight));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text}) {
        palette.setColor(QPalette::Active, role, colour);
        palette.setColor(QPalette::Inactive, role, colour);
        // The disabled colour is stored up front, so setEnabled(false) on the row greys the text
        // without touching the labels again.
        palette.setColor(QPalette::Disabled, role, disabledText);
    }
    label->setPalette(palette);
    return label;
}
}

ItemRenderer_PlayerList::ItemRenderer_PlayerList(const QString &notAvailableText, const QString &moreText,
                                                 QWidget *parent)
    : ItemRenderer(parent), m_notAvailableText(notAvailableText)
{
    // Qt does not clear the background under this attribute, so paintEvent() has to fill the whole
    // rectangle or old pixels would remain.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // One container inside the row holds the three labels.
    auto *container = new QWidget(this);
    container->setObjectName(QStringLiteral("container"));
    playerNameLabel = rowLabel(container, "playerNameLabel", 30, QFont::Bold, Theme::textPrimary);
    playerInfoLabel = rowLabel(container, "playerInfoLabel", 24, QFont::Normal, Theme::textSecondary);
    morePlayers = rowLabel(container, "morePlayers", 26, QFont::DemiBold, Theme::accent);
    morePlayers->setText(moreText);
    morePlayers->setAlignment(Qt::AlignCenter);

    auto *column = new QVBoxLayout(container);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Density::ipx(6));
    column->addWidget(playerNameLabel);
    column->addWidget(playerInfoLabel);
    column->addWidget(morePlayers);

    auto *row = new QVBoxLayout(this);
    row->setContentsMargins(Density::ipx(32), Density::ipx(22), Density::ipx(32), Density::ipx(22));
    row->addWidget(container);
}

void ItemRenderer_PlayerList::dataChanged(const QVariant &item)
{
    // If the cast gives null, the row keeps the texts and state of its previous item.
    const PlayerPtr player = recordCast<Player>(item.value<RecordPtr>());
    if (!player)
        return;
    // The sentinel is recognised by name alone. Its hidden labels are still filled, and its row is
    // enabled or disabled by the same availability call as a player's.
    const bool sentinel = player->name() == QLatin1String("MORE");
    playerNameLabel->setVisible(!sentinel);
    playerInfoLabel->setVisible(!sentinel);
    morePlayers->setVisible(sentinel);
    const bool available = player->isAvailableForSelection();
    QString name = player->name();
    if (!available)
        name += QStringLiteral(" - ") + m_notAvailableText;
    playerNameLabel->setText(name);
    playerInfoLabel->setText(PlayerInfo::numberLine(player) + QLatin1Char('\n') + PlayerInfo::teamLine(player));
    setEnabled(available);
}

void ItemRenderer_PlayerList::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), isEnabled() ? Theme::surface : QColor(0xF7, 0xF9, 0xFC));
    // The divider sits on the last pixel row and starts at the left text margin but runs to the
    // right edge.
    painter.fillRect(QRect(Density::ipx(32), height() - 1, width() - Density::ipx(32), 1), Theme::divider);
}
