#pragma once

#include "components/MainMenu.h"
#include "components/SkinnablePopupContainer_AlertMessage.h"
#include "components/SkinnablePopupContainer_BusyIndicator.h"
#include "platform/View.h"

#include <QPointer>
#include <QRegularExpression>

class ActionBarButton;
class ApplicationData;
class DimLayer;
class Gridsage;
class MainMenuEvent;
class PersistenceManager;
class QGraphicsDropShadowEffect;
class QLabel;

// The base of every screen: the action bar (menu, home, help, logo), the busy panel, one
// alert at a time, the main menu and the layout numbers.
class BaseView : public View
{
    Q_OBJECT
    Q_PROPERTY(qreal HPADDING READ HPADDING NOTIFY layoutNumbersChanged)
    Q_PROPERTY(qreal VPADDING READ VPADDING NOTIFY layoutNumbersChanged)
    Q_PROPERTY(qreal HSPACING READ HSPACING NOTIFY layoutNumbersChanged)
    Q_PROPERTY(qreal VSPACING READ VSPACING NOTIFY layoutNumbersChanged)

public:
    explicit BaseView(Gridsage &app, QWidget *parent = nullptr);
    ~BaseView() override;

    Gridsage &application() const { return m_app; }
    ApplicationData *appData() const;
    // The text of a key of the resource bundle "main" (the key itself when it is missing).
    QString resourceString(const QString &key) const;

    ActionBarButton *menuButton() const { return m_menuButton; }
    ActionBarButton *homeButton() const { return m_homeButton; }
    ActionBarButton *helpButton() const { return m_helpButton; }
    QLabel *titleLogo() const { return m_titleLogo; }

    SkinnablePopupContainer_AlertMessage *alertMessage() const { return m_alertMessage; }
    SkinnablePopupContainer_BusyIndicator *busyIndicator() const { return m_busyIndicator; }
    MainMenu *menu() const { return m_menu; }

    qreal HPADDING() const { return layoutNumbers().hpadding; }
    qreal VPADDING() const { return layoutNumbers().vpadding; }
    qreal HSPACING() const { return layoutNumbers().hspacing; }
    qreal VSPACING() const { return layoutNumbers().vspacing; }

    void showBusy();
    void hideBusy();
    SkinnablePopupContainer_AlertMessage *showAlert(QWidget *parent, const QString &header, const QString &message);
    // The alert for a fault of a remote call.
    SkinnablePopupContainer_AlertMessage *showConnectionAlert();
    void hideAlert();
    void hideMenu();

    // The path of a packaged image for the application's density, e.g. "assets/320/menu_icon.png".
    QString getImage(const QString &name) const;
    static QString imagePath(const QString &name, int dpi);
    // The packaged image, or a null pixmap when it is not packaged.
    QPixmap loadImage(const QString &name) const;

    // The shared e-mail pattern, used as a contains-test.
    static const QRegularExpression &emailExpression();
    // Puts the layouts' text drop shadow on a widget.
    static QGraphicsDropShadowEffect *textFilters(QWidget *target);
    PersistenceManager &persistenceManager() const;

    // Above the screen stack's back key (0), below the pop-ups' (500).
    static constexpr int menuBackKeyPriority = 100;

protected:
    // Run when the user closes an alert opened through showAlert. Default: hideAlert.
    virtual void onAlertClose();
    void onMenuButtonClick();
    void onHomeButtonClick();
    void onHelpButtonClick();
    void onMenuSelection(const MainMenuEvent &event);

    void deactivated() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateLayoutNumbers();
    void placeOverlays();
    // Shows the menu with the dimmed layer beside it.
    void showMenu();
    // Pops to the first screen and pushes the destination, if it exists.
    void navigateFromMenu(const QString &destination);

    Gridsage &m_app;
    ActionBarButton *m_menuButton;
    ActionBarButton *m_homeButton;
    ActionBarButton *m_helpButton;
    QLabel *m_titleLogo;
    QPointer<SkinnablePopupContainer_AlertMessage> m_alertMessage;
    QPointer<SkinnablePopupContainer_BusyIndicator> m_busyIndicator;
    QPointer<MainMenu> m_menu;
    // Beside the shown menu: dims the screen there and closes the menu on a press.
    QPointer<DimLayer> m_menuShade;
};
