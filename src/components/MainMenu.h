#pragma once

#include "events/MainMenuEvent.h"
#include "platform/SkinnableContainer.h"
#include "valueObjects/UserProfile.h"

class MeunField;
class MenuTitle;
class ResourceBundle;

// The main menu panel: three section titles and six rows, their texts from the bundle. A tap
// on a row announces its id; the host decides where to go.
class MainMenu : public SkinnableContainer
{
    Q_OBJECT

public:
    explicit MainMenu(const ResourceBundle &texts, QWidget *parent = nullptr);

    UserProfilePtr userProfile() const { return m_userProfile; }
    void setUserProfile(const UserProfilePtr &profile);

    MeunField *rank;
    MeunField *profile;
    MeunField *questions;
    MeunField *intel;
    MeunField *signout;
    MeunField *help;

    QList<MenuTitle *> titles() const { return m_titles; }
    QList<MeunField *> rows() const;
    // Preferred width: 0.8 of the screen width.
    static constexpr qreal widthFraction = 0.8;

signals:
    void selection(const MainMenuEvent &event);
    void userProfileChanged(const UserProfilePtr &profile);

protected:
    void menu_clickHandler(const QString &id);

private:
    MeunField *addRow(const QString &id, const QString &caption);
    void showProfile();

    UserProfilePtr m_userProfile;
    QList<MenuTitle *> m_titles;
};
