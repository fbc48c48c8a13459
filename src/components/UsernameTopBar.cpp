/*
 * Lays out the bar by hand: the name from the left, the caption just before a box at the right
 * edge, and the number centred in that box. A new name or caption is stored, layoutParts() runs
 * and a signal follows; a new number only replaces the text, since the box takes its size from the
 * bar's width. The full name stays in m_userName, because the label may hold a shortened form of
 * it.
 */
#include "components/UsernameTopBar.h"

#include "platform/Density.h"
#include "platform/FlatPanel.h"
#include "platform/Theme.h"

#include <QLabel>
#include <QtMath>

FlatSkin::Style UsernameTopBar::barStyle()
{
    FlatSkin::Style s;
    s.fill = Theme::surface;
    s.bottomLine = Theme::divider;
    s.insetFraction = 0.02;
    return s;
}

FlatSkin::Style UsernameTopBar::valueBoxStyle()
{
    FlatSkin::Style s;
    s.fill = Theme::accent;
    s.radius = 14;
    return s;
}

UsernameTopBar::UsernameTopBar(QWidget *parent)
    : SkinnableContainer(QStringLiteral("SkinnableContainerSkin_UsernameBackground"), barStyle(), parent),
      m_leftLabel(new QLabel(this)), m_rightLabel(new QLabel(this)), m_valueBox(new FlatPanel(valueBoxStyle(), this)),
      m_valueLabel(new QLabel(m_valueBox))
{
    m_leftLabel->setTextFormat(Qt::PlainText); // user names are shown as typed, never as markup
    m_rightLabel->setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_leftLabel->setFont(Theme::font(32, QFont::Bold));
    m_rightLabel->setFont(Theme::font(26));
    Theme::setTextColor(m_rightLabel, Theme::textSecondary);
    m_rightLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_valueLabel->setFont(Theme::font(30, QFont::Bold));
    m_valueLabel->setAlignment(Qt::AlignCenter);
    Theme::setTextColor(m_valueLabel, Theme::textOnDark);
}

void UsernameTopBar::setUserName(const QString &name)
{
    if (name == m_userName)
        return;
    m_userName = name;
    // Fitted before the signal, so a slot that looks at the label finds the new name in place.
    layoutParts();
    emit userNameChanged(name);
}

void UsernameTopBar::setLabelField(const QString &caption)
{
    if (caption == m_labelField)
        return;
    m_labelField = caption;
    m_rightLabel->setText(caption);
    // The caption's width decides where the name ends.
    layoutParts();
    emit labelFieldChanged(caption);
}

void UsernameTopBar::setInputValue(int value)
{
    const QString text = QString::number(value);
    // Texts are compared, not numbers: m_valueText starts empty, so a first value of 0 still
    // counts as a change.
    if (text == m_valueText)
        return;
    m_valueText = text;
    m_valueLabel->setText(text);
    emit valueTextChanged(text);
}

QSize UsernameTopBar::sizeHint() const
{
    // The value box grows with the width: the bar grows with it, so the box stays inside.
    const QMargins insets = contentsMargins();
    const int textH = qMax(m_leftLabel->fontMetrics().height(), m_rightLabel->fontMetrics().height());
    // Rounded up so the box is not cut: a bar 360 wide has a box 45 wide and 25.3 high, which asks
    // for 26.
    const int boxH = qCeil(0.125 * width() / (16.0 / 9.0));
    return {Density::ipx(640), qMax(Density::ipx(96), qMax(textH, boxH) + insets.top() + insets.bottom())};
}

void UsernameTopBar::layoutParts()
{
    // The hinted height follows the current width, so the parent layout has to ask again after a
    // resize; equal heights end the exchange.
    if (sizeHint().height() != height())
        updateGeometry();
    const QRect area = contentsRect();
    // 12.5 % of the bar's width, at 16:9.
    const qreal boxW = 0.125 * width();
    const qreal boxH = boxW / (16.0 / 9.0);
    // QRect::right() is the last pixel inside, so one is added to reach the true edge: an area
    // from 0, 100 wide, has right() 99.
    const QRectF box(area.right() + 1 - boxW, area.center().y() + 0.5 - boxH / 2, boxW, boxH);
    m_valueBox->setGeometry(box.toRect());
    m_valueLabel->setGeometry(m_valueBox->rect());
    const int gap = Density::ipx(16);
    const int captionW = m_rightLabel->sizeHint().width();
    m_rightLabel->setGeometry(int(box.left()) - gap - captionW, area.top(), captionW, area.height());
    // A wide caption can leave less than nothing; the name's label then gets width 0.
    const int nameW = qMax(0, m_rightLabel->x() - gap - area.left());
    m_leftLabel->setGeometry(area.left(), area.top(), nameW, area.height());
    // A name longer than its room ends in an ellipsis rather than mid-letter.
    m_leftLabel->setText(nameW > 0 ? m_leftLabel->fontMetrics().elidedText(m_userName, Qt::ElideRight, nameW) : m_userName);
}
