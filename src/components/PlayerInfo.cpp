/*
 * Turns a player record into three lines of text in stacked labels. Assigning a player stores the
 * value, rewrites the labels from it and then announces the change. Fields are looked up by name
 * in the record's own type, and a missing field yields an empty value instead of an error. The
 * line builders are static and need no widget.
 */
#include "components/PlayerInfo.h"

#include "ApplicationData.h"
#include "platform/Theme.h"
#include "components/PlayerValue.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
// A null record or an unknown field gives an invalid QVariant, which reads as empty text or as 0.
QVariant fieldValue(const RecordPtr &record, const char *field)
{
    if (!record)
        return {};
    const int index = record->recordType().indexOf(QString::fromLatin1(field));
    return index < 0 ? QVariant() : record->value(index);
}

QLabel *makeLine(QWidget *parent, qreal pixelSize, QFont::Weight weight, const QColor &colour)
{
    auto *label = new QLabel(parent);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setFont(Theme::font(pixelSize, weight));
    // Record text is shown as it stands; automatic detection could take a value with tags for rich
    // text.
    label->setTextFormat(Qt::PlainText);
    Theme::setTextColor(label, colour);
    return label;
}
}

PlayerInfo::PlayerInfo(QWidget *parent)
    : QWidget(parent), m_nameLabel(makeLine(this, 26, QFont::Bold, Theme::textPrimary)),
      m_numberLabel(makeLine(this, 22, QFont::Normal, Theme::textSecondary)),
      m_teamLabel(makeLine(this, 22, QFont::Normal, Theme::textSecondary))
{
    m_nameLabel->setObjectName(QStringLiteral("nameLabel"));
    m_numberLabel->setObjectName(QStringLiteral("numberLabel"));
    m_teamLabel->setObjectName(QStringLiteral("teamLabel"));
    m_nameLabel->setWordWrap(true);
    m_teamLabel->setWordWrap(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (QLabel *line : {m_nameLabel, m_numberLabel, m_teamLabel})
        column->addWidget(line);
}

QString PlayerInfo::textField(const RecordPtr &record, const char *field)
{
    return fieldValue(record, field).toString();
}

QString PlayerInfo::numberLine(const RecordPtr &record)
{
    if (!record)
        return {};
    // A record without a number gives "# 0", while a null record gives an empty line.
    QString line = QStringLiteral("# ") + QString::number(fieldValue(record, "number").toInt());
    const QString position = textField(record, "fantasyPosition");
    if (!position.isEmpty())
        line += QStringLiteral(" | ") + position;
    return line;
}

QString PlayerInfo::teamLine(const RecordPtr &record)
{
    const QString code = textField(record, "team");
    const QString name = ApplicationData::teamName(code);
    return name.isEmpty() ? code : name;
}

void PlayerInfo::setPlayer(const RecordPtr &record)
{
    setPlayer(PlayerValue::of(record));
}

void PlayerInfo::setPlayer(const QVariant &player)
{
    if (PlayerValue::same(player, m_player))
        return;
    m_player = player;
    // The labels are rewritten before the signal, so a listener that reads them sees the new
    // player.
    refresh();
    emit playerChanged();
}

void PlayerInfo::refresh()
{
    const RecordPtr record = PlayerValue::record(m_player);
    m_nameLabel->setText(textField(record, "name"));
    m_numberLabel->setText(numberLine(record));
    m_teamLabel->setText(teamLine(record));
}
