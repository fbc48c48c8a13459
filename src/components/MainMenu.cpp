#include "components/MainMenu.h"

#include "components/MenuTitle.h"
#include "components/MeunField.h"
#include "platform/Theme.h"

#include <QVBoxLayout>

namespace {
FlatSkin::Style panelStyle()
{
    FlatSkin::Style s;
    s.fill = Theme::surface;
    return s;
}
}

MainMenu::MainMenu(QWidget *parent)
    : SkinnableContainer(QStringLiteral("SkinnableContainerSkin_MainMenu"), panelStyle(), parent),
      m_userProfile(std::make_shared<UserProfile>())
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto addTitle = [&](const QString &text) {
        auto *title = new MenuTitle(this);
        title->setTitleLabel(text);
        column->addWidget(title);
        m_titles << title;
    };
    addTitle(QStringLiteral("Standings"));
    rank = addRow(QStringLiteral("rank"), QStringLiteral("Ranking"));
    profile = addRow(QStringLiteral("profile"), QStringLiteral("My Profile"));
    addTitle(QStringLiteral("Play"));
    questions = addRow(QStringLiteral("questions"), QStringLiteral("My Questions"));
    intel = addRow(QStringLiteral("intel"), QStringLiteral("Intel"));
    addTitle(QStringLiteral("Account"));
    signout = addRow(QStringLiteral("signout"), QStringLiteral("Sign Out"));
    help = addRow(QStringLiteral("help"), QStringLiteral("Help & Support"));
    column->addStretch(1);

    setDropShadow(24, QPointF(4, 0), QColor(0, 0, 0, 90));
    showProfile();
}

MeunField *MainMenu::addRow(const QString &id, const QString &caption)
{
    auto *row = new MeunField(this);
    row->setObjectName(id);
    row->setLabelField(caption);
    layout()->addWidget(row);
    connect(row, &MeunField::clicked, this, [this, id] { menu_clickHandler(id); });
    return row;
}

QList<MeunField *> MainMenu::rows() const
{
    return {rank, profile, questions, intel, signout, help};
}

void MainMenu::setUserProfile(const UserProfilePtr &profile)
{
    m_userProfile = profile ? profile : std::make_shared<UserProfile>();
    showProfile();
    emit userProfileChanged(m_userProfile);
}

void MainMenu::showProfile()
{
    // Numbers only for a signed-in user; an empty profile shows plain rows.
    const bool signedIn = m_userProfile->id() != 0;
    rank->setLabelValue(signedIn ? m_userProfile->rank() : -1);
    profile->setLabelValue(signedIn ? m_userProfile->points() : -1);
    questions->setLabelValue(signedIn ? m_userProfile->questionsAskedToDate() : -1);
}

void MainMenu::menu_clickHandler(const QString &id)
{
    emit selection(MainMenuEvent(id));
}
