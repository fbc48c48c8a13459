/*
 * Builds the menu as one column of titles and rows and turns each row's click into a selection
 * signal with that row's id. The constructor creates everything in display order, since titles and
 * rows are appended to the same layout as they are made. The current profile feeds the numbers
 * beside three of the rows through showProfile(), which needs all of those rows to exist.
 */
#include "components/MainMenu.h"

#include "components/MenuTitle.h"
#include "components/MeunField.h"
#include "platform/ResourceBundle.h"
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

MainMenu::MainMenu(const ResourceBundle &texts, QWidget *parent)
    : SkinnableContainer(QStringLiteral("SkinnableContainerSkin_MainMenu"), panelStyle(), parent),
      m_userProfile(std::make_shared<UserProfile>())
{
    // This installs the column as the panel's layout, which addRow() later reaches through
    // layout(), so it has to precede the first row.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const auto text = [&texts](const char *key) { return texts.getString(QString::fromLatin1(key)); };
    auto addTitle = [&](const QString &caption) {
        auto *title = new MenuTitle(this);
        title->setTitleLabel(caption);
        column->addWidget(title);
        m_titles << title;
    };
    addTitle(text("text_MenuStandings"));
    rank = addRow(QStringLiteral("rank"), text("text_MenuRanking"));
    profile = addRow(QStringLiteral("profile"), text("text_MenuProfile"));
    addTitle(text("text_MenuPlay"));
    questions = addRow(QStringLiteral("questions"), text("text_MenuQuestions"));
    intel = addRow(QStringLiteral("intel"), text("text_MenuIntel"));
    // Nothing is behind it yet; the row says so and still sends its id.
    intel->setComingSoon(text("text_MenuComingSoon"));
    addTitle(text("text_MenuAccount"));
    signout = addRow(QStringLiteral("signout"), text("text_MenuSignOut"));
    help = addRow(QStringLiteral("help"), text("text_MenuHelp"));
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
    // The id is captured by value because the parameter is gone by the time a click arrives.
    connect(row, &MeunField::clicked, this, [this, id] { menu_clickHandler(id); });
    return row;
}

QList<MeunField *> MainMenu::rows() const
{
    return {rank, profile, questions, intel, signout, help};
}

void MainMenu::setUserProfile(const UserProfilePtr &profile)
{
    // Null is replaced by an empty profile, so m_userProfile can be read without a check. Here
    // "profile" is the parameter, which hides the menu row of the same name.
    m_userProfile = profile ? profile : std::make_shared<UserProfile>();
    showProfile();
    emit userProfileChanged(m_userProfile);
}

void MainMenu::showProfile()
{
    // Numbers only for a signed-in user; an empty profile shows plain rows.
    const bool signedIn = m_userProfile->id() != 0;
    // The value -1 hides a row's number box. With id 0 all three rows get -1; with id 7 and rank
    // 12 the first row shows 12.
    rank->setLabelValue(signedIn ? m_userProfile->rank() : -1);
    profile->setLabelValue(signedIn ? m_userProfile->points() : -1);
    questions->setLabelValue(signedIn ? m_userProfile->questionsAskedToDate() : -1);
}

void MainMenu::menu_clickHandler(const QString &id)
{
    emit selection(MainMenuEvent(id));
}
