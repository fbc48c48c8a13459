/*
 * Shows one user's rank, name, star and points in a row of fixed height. setUser() stores the
 * profile, showUser() copies its values into the labels, and layoutParts() then places them, since
 * the widths depend on the texts. The name is written twice: in full by showUser(), then shortened
 * to its room by layoutParts().
 */
#include "components/RankField.h"

#include "components/StarGroup.h"
#include "platform/Density.h"
#include "platform/Theme.h"

#include <QLabel>

namespace {
FlatSkin::Style rowStyle()
{
    FlatSkin::Style s;
    s.fill = Theme::surface;
    s.bottomLine = Theme::divider;
    s.insetFraction = 0.003;
    return s;
}
}

RankField::RankField(QWidget *parent)
    : SkinnableContainer(QStringLiteral("SkinnableContainerSkin_SmallestGradientBackground"), rowStyle(), parent),
      m_ranking(new QLabel(this)), m_userNameLabel(new QLabel(this)), m_pointLabel(new QLabel(this)),
      m_starGroup(new StarGroup(this))
{
    m_userNameLabel->setTextFormat(Qt::PlainText); // user names are shown as typed, never as markup
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The fixed height and sizeHint() use the same rowHeight, so the two must change together.
    setFixedHeight(Density::ipx(rowHeight));
    m_ranking->setFont(Theme::font(28, QFont::Bold));
    m_ranking->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Theme::setTextColor(m_ranking, Theme::accent);
    m_userNameLabel->setFont(Theme::font(28, QFont::Medium));
    m_userNameLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pointLabel->setFont(Theme::font(26, QFont::Bold));
    m_pointLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Theme::setTextColor(m_pointLabel, Theme::navy);
}

void RankField::setUser(const UserProfilePtr &user)
{
    // The comparison is between pointers, so passing the same profile object again neither
    // refreshes the row nor emits the signal.
    if (user == m_user)
        return;
    m_user = user;
    showUser();
    emit userChanged();
}

void RankField::showUser()
{
    // With no user the texts are emptied and the star hidden, so nothing of an earlier user stays
    // on show.
    const UserProfile *u = m_user.get();
    m_ranking->setText(u ? QString::number(u->rank()) : QString());
    m_userNameLabel->setText(u ? u->name() : QString());
    m_pointLabel->setText(u ? QString::number(u->points()) : QString());
    m_starGroup->setCount(u ? u->gridsageOfTheWeekCount() : 0);
    m_starGroup->setVisible(u != nullptr);
    layoutParts();
}

QSize RankField::sizeHint() const
{
    return {Density::ipx(640), Density::ipx(rowHeight)};
}

void RankField::layoutParts()
{
    // Rank | name | star | points; the rank carries the only left padding, the points the
    // only right one; the labels keep their top padding and centre in what is left.
    const QRect area = contentsRect();
    const int pad = Density::ipx(padding);
    const int gap = Density::ipx(16);
    const int labelTop = area.top() + pad;
    // The top padding is a whole pad and the bottom one half of it: an area 80 high with a pad of
    // 12 leaves 80 - 12 - 6 = 62. The floor of 0 covers a row too low for its paddings.
    const int labelH = qMax(0, area.bottom() + 1 - labelTop - pad / 2);

    // Room for five digits, and for more when a rank has them.
    const int rankW = qMax(m_ranking->fontMetrics().horizontalAdvance(QStringLiteral("00000")),
                           m_ranking->sizeHint().width());
    m_ranking->setGeometry(area.left() + pad, labelTop, rankW, labelH);

    // A minimum of six digits keeps the star and the names aligned between rows with different
    // points; a longer figure widens its own row's label.
    const int pointW = qMax(m_pointLabel->fontMetrics().horizontalAdvance(QStringLiteral("000000")),
                            m_pointLabel->sizeHint().width());
    const int pointX = area.right() + 1 - pad - pointW;
    m_pointLabel->setGeometry(pointX, labelTop, pointW, labelH);

    // The star is sized from the area's full height, without the labels' padding, and centred in
    // it.
    const int starH = qRound(area.height() * 0.9);
    const int starW = m_starGroup->widthForHeight(starH);
    const int starX = pointX - gap - starW;
    m_starGroup->setGeometry(starX, area.top() + (area.height() - starH) / 2, starW, starH);

    // The name is placed last because it takes what the rank and the star leave. In a very narrow
    // row that would be negative, so the width stops at 0.
    const int nameX = m_ranking->geometry().right() + 1 + gap / 2;
    const int nameW = qMax(0, starX - gap - nameX);
    m_userNameLabel->setGeometry(nameX, labelTop, nameW, labelH);
    // A name longer than its room ends in an ellipsis rather than mid-letter.
    const QString name = m_user ? m_user->name() : QString();
    // The shortening starts from the profile's name, not from the label's text, so a row that
    // grows wider shows the full name again.
    m_userNameLabel->setText(nameW > 0 ? m_userNameLabel->fontMetrics().elidedText(name, Qt::ElideRight, nameW) : name);
}
