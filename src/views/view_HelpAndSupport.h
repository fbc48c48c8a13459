#pragma once

#include "views/BaseView.h"

class QLabel;
class QPushButton;

// Help and support: the version, the help page and support mail links, clearing the photo
// cache with the saved screen stack, and the way to the change-password screen.
class view_HelpAndSupport : public BaseView
{
    Q_OBJECT

public:
    explicit view_HelpAndSupport(Gridsage &app, QWidget *parent = nullptr);
    ~view_HelpAndSupport() override;

    // The photo cache folder of the application's private storage folder.
    QString photoCacheFolder() const;

    QLabel *logo;
    QLabel *versionLabel;
    QPushButton *helpLink;
    QPushButton *emailLink;
    QPushButton *clearCacheButton;
    QPushButton *changePasswordButton;
    QPushButton *backButton;

    void email_clickHandler();
    void help_clickHandler();
    void clearCache_clickHandler();
    void changePassword_clickHandler();
    void back_clickHandler();

private:
    QString setVersion() const;
};
