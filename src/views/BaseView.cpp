/*
 * Builds the action bar shared by the screens and manages what can lie over a screen's content:
 * busy panel, alert, menu and the shade beside it. The overlays are held in guarded pointers and
 * created on demand; the busy panel and alert are discarded when hidden, while the menu and shade
 * are kept for the next showing. Showing an alert or pressing the menu button first clears
 * competing overlays, and deactivation hides them all. Menu choices arrive as text ids in
 * onMenuSelection, which turns them into navigation, sign-out or closing. Each resize recomputes
 * the layout numbers and places the overlays again.
 */
#include "views/BaseView.h"

#include "ApplicationData.h"
#include "Gridsage.h"
#include "components/MainMenu.h"
#include "components/SkinnablePopupContainer_AlertMessage.h"
#include "components/SkinnablePopupContainer_BusyIndicator.h"
#include "events/MainMenuEvent.h"
#include "platform/ActionBar.h"
#include "platform/ActionBarButton.h"
#include "platform/Density.h"
#include "platform/DimLayer.h"
#include "platform/Glyphs.h"
#include "platform/KeyDispatcher.h"
#include "platform/TextShadow.h"
#include "platform/Theme.h"
#include "platform/ViewNavigator.h"

#include <QKeyEvent>
#include <QLabel>

namespace {
FlatSkin::Style screenStyle()
{
    FlatSkin::Style s;
    s.fill = Theme::background;
    return s;
}

ActionBarButton *makeButton(const QPixmap &icon, ActionBarButton::GlyphPainter glyph, const QString &name)
{
    auto *button = new ActionBarButton;
    button->setObjectName(name);
    button->setAccessibleName(name);
    // A packaged image takes precedence; the painted glyph stands in when loadImage returned a
    // null pixmap.
    if (!icon.isNull())
        button->setIconPixmap(icon);
    else
        button->setGlyph(std::move(glyph));
    return button;
}
}

BaseView::BaseView(Gridsage &app, QWidget *parent)
    : View(QStringLiteral("ViewSkin_MainBackground"), screenStyle(), parent), m_app(app)
{
    const QColor iconColour = Theme::textOnDark;
    m_menuButton = makeButton(loadImage(QStringLiteral("menu_icon")),
                              [iconColour](QPainter &p, const QRectF &r) { Glyphs::menu(p, r, iconColour); },
                              QStringLiteral("menuButton"));
    m_homeButton = makeButton(loadImage(QStringLiteral("home_icon")),
                              [iconColour](QPainter &p, const QRectF &r) { Glyphs::home(p, r, iconColour); },
                              QStringLiteral("homeButton"));
    m_helpButton = makeButton(loadImage(QStringLiteral("help_icon")),
                              [iconColour](QPainter &p, const QRectF &r) { Glyphs::help(p, r, iconColour); },
                              QStringLiteral("helpButton"));
    m_titleLogo = new QLabel;
    m_titleLogo->setObjectName(QStringLiteral("titleLogo"));
    m_titleLogo->setAlignment(Qt::AlignCenter);
    // The height is in logical pixels. The image is scaled to device pixels and then tagged with
    // the ratio, so at ratio 2 a height of 30 gives a pixmap 60 pixels high that still occupies 30
    // in the layout.
    const int logoHeight = Density::ipx(ActionBar::authoredHeight * 0.5);
    QPixmap logo(QStringLiteral(":/assets/logo/logo_top_transparent.png"));
    if (logo.isNull())
        logo = Glyphs::wordmark(QStringLiteral("GRIDSAGE"), logoHeight, Theme::textOnDark, devicePixelRatioF());
    else
        logo = logo.scaledToHeight(qRound(logoHeight * devicePixelRatioF()), Qt::SmoothTransformation);
    logo.setDevicePixelRatio(devicePixelRatioF());
    m_titleLogo->setPixmap(logo);

    actionBar()->addNavigationItem(m_menuButton);
    actionBar()->addNavigationItem(m_homeButton);
    actionBar()->addTitleItem(m_titleLogo);
    actionBar()->addActionItem(m_helpButton);

    // The back key closes a shown menu before it may pop the screen.
    if (KeyDispatcher *keys = KeyDispatcher::instance()) {
        keys->addListener(this, QEvent::KeyRelease, menuBackKeyPriority, [this](QKeyEvent *event) {
            // Each view built while a dispatcher exists adds its own listener, so the isActive
            // test keeps an inactive view from answering. False means this view did not use the
            // key.
            if (!KeyDispatcher::isBackKey(event) || !isActive() || !m_menu || m_menu->isHidden())
                return false;
            hideMenu();
            return true;
        });
    }

    connect(m_menuButton, &QAbstractButton::clicked, this, &BaseView::onMenuButtonClick);
    connect(m_homeButton, &QAbstractButton::clicked, this, &BaseView::onHomeButtonClick);
    connect(m_helpButton, &QAbstractButton::clicked, this, &BaseView::onHelpButtonClick);
}

BaseView::~BaseView() = default;

ApplicationData *BaseView::appData() const
{
    return m_app.appData();
}

QString BaseView::resourceString(const QString &key) const
{
    return m_app.resourceManager().getString(key);
}

PersistenceManager &BaseView::persistenceManager() const
{
    return m_app.persistenceManager();
}

void BaseView::showBusy()
{
    // Drops an earlier panel first, so repeated calls never stack panels and the newest text is
    // built afresh.
    hideBusy();
    m_busyIndicator = new SkinnablePopupContainer_BusyIndicator(resourceString(QStringLiteral("text_PleaseWait")), this);
    m_busyIndicator->show();
    // Needs m_busyIndicator to be set already, since placeOverlays centres only a panel it can
    // find there.
    placeOverlays();
    m_busyIndicator->raise();
}

void BaseView::hideBusy()
{
    if (!m_busyIndicator)
        return;
    m_busyIndicator->hide();
    // Deletion waits for the event loop, while the pointer is cleared at once so that showBusy can
    // create a new panel straight away.
    m_busyIndicator->deleteLater();
    m_busyIndicator = nullptr;
}

// Replaces any alert already up. A null parent opens the alert over this view. The returned alert
// stays under this view's control: hideAlert closes it and schedules its deletion, so callers
// should not hold a plain pointer to it for long.
SkinnablePopupContainer_AlertMessage *BaseView::showAlert(QWidget *parent, const QString &header,
                                                          const QString &message)
{
    hideBusy();
    hideMenu();
    hideAlert();
    auto *alert = new SkinnablePopupContainer_AlertMessage(this);
    alert->moveForSoftKeyboard = false;
    alert->header = header;
    alert->message = message;
    connect(alert, &PopupContainer::closed, this, &BaseView::onAlertClose);
    m_alertMessage = alert;
    alert->open(parent ? parent : this);
    return alert;
}

SkinnablePopupContainer_AlertMessage *BaseView::showConnectionAlert()
{
    return showAlert(this, resourceString(QStringLiteral("text_ConnectionErrorHeader")),
                     resourceString(QStringLiteral("text_ConnectionError")));
}

// Reached through the alert's closed signal. An override that does not call hideAlert leaves
// m_alertMessage set until something else does.
void BaseView::onAlertClose()
{
    hideAlert();
}

void BaseView::hideAlert()
{
    if (!m_alertMessage)
        return;
    SkinnablePopupContainer_AlertMessage *alert = m_alertMessage;
    // Forgetting the alert and disconnecting come before close(), so a closed signal sent from
    // there cannot run onAlertClose. That handler is therefore not triggered by alerts the view
    // hides itself.
    m_alertMessage = nullptr;
    disconnect(alert, &PopupContainer::closed, this, &BaseView::onAlertClose);
    alert->close(false);
    alert->deleteLater();
}

void BaseView::hideMenu()
{
    if (m_menuShade)
        m_menuShade->hide();
    if (!m_menu)
        return;
    m_menu->hide();
}

void BaseView::showMenu()
{
    // A press beside the menu closes it and goes no further.
    if (!m_menuShade) {
        m_menuShade = new DimLayer(contentArea());
        m_menuShade->setObjectName(QStringLiteral("menuShade"));
        // Sent through onMenuSelection as "close", so a press on the shade takes the same path as
        // a menu entry with that id.
        connect(m_menuShade, &DimLayer::pressed, this, [this] { onMenuSelection(MainMenuEvent(QStringLiteral("close"))); });
    }
    placeOverlays();
    m_menuShade->show();
    // The shade is raised before the menu; the other way round it would cover the menu and take
    // its presses.
    m_menuShade->raise();
    m_menu->show();
    m_menu->raise();
}

// Works as a toggle: the first press builds and shows the menu, later ones alternate between
// hiding and showing that same object.
void BaseView::onMenuButtonClick()
{
    hideBusy();
    hideAlert();
    if (!m_menu) {
        m_menu = new MainMenu(m_app.resourceManager(), contentArea());
        // The profile is handed over once, when the menu is created, and is skipped when there is
        // no application data.
        if (ApplicationData *data = appData())
            m_menu->setUserProfile(data->userProfile());
        connect(m_menu, &MainMenu::selection, this, &BaseView::onMenuSelection);
        // m_menu must be assigned by now, because showMenu uses it without a null test.
        showMenu();
    } else if (m_menu->isHidden()) {
        showMenu();
    } else {
        hideMenu();
    }
}

void BaseView::onHomeButtonClick()
{
    if (ViewNavigator *nav = navigator())
        nav->popToFirstView();
}

void BaseView::onHelpButtonClick()
{
    if (ViewNavigator *nav = navigator())
        nav->pushView(QStringLiteral("view_HelpAndSupport"), this);
}

void BaseView::navigateFromMenu(const QString &destination)
{
    ViewNavigator *nav = navigator();
    // A destination that is not built in leaves everything as it is.
    if (!nav || !nav->factory().contains(destination))
        return;
    // The navigator is held in a local and no member is read after the pop, so the push does not
    // depend on this view still being on the stack.
    nav->popToFirstView();
    nav->pushView(destination);
}

// An id that matches no branch is ignored.
void BaseView::onMenuSelection(const MainMenuEvent &event)
{
    const QString &id = event.selection;
    if (id == QLatin1String("rank"))
        navigateFromMenu(QStringLiteral("view_UserRank"));
    else if (id == QLatin1String("profile"))
        navigateFromMenu(QStringLiteral("view_UserProfile"));
    else if (id == QLatin1String("questions"))
        navigateFromMenu(QStringLiteral("view_UserQuestions"));
    else if (id == QLatin1String("answers"))
        navigateFromMenu(QStringLiteral("view_UserAnswers"));
    else if (id == QLatin1String("help"))
        navigateFromMenu(QStringLiteral("view_HelpAndSupport"));
    else if (id == QLatin1String("signout")) {
        // Signing out comes before the stack is emptied and the login screen pushed, so that
        // screen is created after the sign-out call.
        if (ApplicationData *data = appData())
            data->signOut();
        if (ViewNavigator *nav = navigator()) {
            nav->popAll();
            nav->pushView(QStringLiteral("view_Login"));
        }
    } else if (id == QLatin1String("close")) {
        hideMenu();
    }
}

void BaseView::deactivated()
{
    hideAlert();
    hideBusy();
    hideMenu();
}

QString BaseView::imagePath(const QString &name, int dpi)
{
    // Only the exact values 320 and 240 have their own folder; any other density, higher ones
    // included, uses the 160 images.
    const char *folder = dpi == 320 ? "assets/320/" : dpi == 240 ? "assets/240/" : "assets/160/";
    return QLatin1String(folder) + name + QStringLiteral(".png");
}

QString BaseView::getImage(const QString &name) const
{
    return imagePath(name, m_app.applicationDPI());
}

QPixmap BaseView::loadImage(const QString &name) const
{
    // The ":/" prefix makes the relative path a Qt resource path.
    return QPixmap(QStringLiteral(":/") + getImage(name));
}

const QRegularExpression &BaseView::emailExpression()
{
    // Built once and shared. Only lower-case letters match, and without anchors a longer text can
    // match in part: a six-letter ending is accepted on its first four letters.
    static const QRegularExpression pattern(QStringLiteral("([a-z0-9._-]+?)@([a-z0-9.-]+)\\.([a-z]{2,4})"));
    return pattern;
}

QGraphicsDropShadowEffect *BaseView::textFilters(QWidget *target)
{
    return TextShadow::apply(target);
}

void BaseView::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    updateLayoutNumbers();
    // The overlays have explicit geometry, so they must be placed again whenever the view changes
    // size.
    placeOverlays();
}

// Padding is 3% and spacing 1.5% of the screen, not of this widget. A 400 by 800 screen gives
// paddings of 12 and 24 and spacings of 6 and 12.
void BaseView::updateLayoutNumbers()
{
    const QSize screen = Density::screenSize(this);
    LayoutNumbers numbers;
    numbers.hpadding = 0.03 * screen.width();
    numbers.vpadding = 0.03 * screen.height();
    numbers.hspacing = 0.015 * screen.width();
    numbers.vspacing = 0.015 * screen.height();
    setLayoutNumbers(numbers);
}

// Overlays that do not exist are skipped, so this may be called at any time. The shade fills the
// whole content area, and the menu lies at its left edge.
void BaseView::placeOverlays()
{
    if (m_menuShade)
        m_menuShade->setGeometry(contentArea()->rect());
    if (m_menu) {
        const QSize screen = Density::screenSize(this);
        // The width is a fraction of the screen, capped so that the menu never becomes wider than
        // the content area.
        const int w = qMin(contentArea()->width(), qRound(MainMenu::widthFraction * screen.width()));
        m_menu->setGeometry(0, 0, w, contentArea()->height());
    }
    if (m_busyIndicator)
        m_busyIndicator->centreIn(rect());
}
