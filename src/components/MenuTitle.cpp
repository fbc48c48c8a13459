/*
 * Paints a section heading as a flat strip with an uppercase, letter-spaced label. Text and
 * centring are properties that signal only real changes, and layoutParts() turns the centring flag
 * into alignment and inset.
 */
#include "components/MenuTitle.h"

#include "platform/Density.h"
#include "platform/Theme.h"

#include <QLabel>

namespace {
FlatSkin::Style titleStyle()
{
    FlatSkin::Style s;
    s.fill = QColor(0xF3, 0xF5, 0xF9);
    s.bottomLine = Theme::divider;
    s.insetFraction = 0.01;
    return s;
}
}

MenuTitle::MenuTitle(QWidget *parent)
    : SkinnableContainer(QStringLiteral("SkinnableContainerSkin_MenuTitleBackground"), titleStyle(), parent),
      m_label(new QLabel(this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QFont f = Theme::font(24, QFont::Bold);
    f.setCapitalization(QFont::AllUppercase);
    f.setLetterSpacing(QFont::AbsoluteSpacing, Density::px(2));
    m_label->setFont(f);
    Theme::setTextColor(m_label, Theme::textSecondary);
    // The default caption is copied here because setTitleLabel() returns early when given that
    // same text.
    m_label->setText(m_titleLabel);
}

void MenuTitle::setTitleLabel(const QString &text)
{
    if (text == m_titleLabel)
        return;
    m_titleLabel = text;
    m_label->setText(text);
    emit titleLabelChanged(text);
}

void MenuTitle::setCentered(bool centered)
{
    if (centered == m_centered)
        return;
    m_centered = centered;
    // Centring changes no size, so the label is realigned directly rather than through a resize.
    layoutParts();
    emit centeredChanged(centered);
}

QSize MenuTitle::sizeHint() const
{
    return {Density::ipx(576), Density::ipx(64)};
}

void MenuTitle::layoutParts()
{
    // A pair of letter-spaced capitals sits better a little above the centre line.
    const QRect area = contentsRect();
    // For a width of 576 the inset is 8.64, rounded to 9; when centred it is 0, so the label spans
    // the full area.
    const int inset = qRound(labelLeftInset());
    m_label->setAlignment((m_centered ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignBottom);
    m_label->setGeometry(area.left() + inset, 0, area.width() - inset, height() - Density::ipx(12));
}
