/*
 * Shows the application version and offers help, support mail, a password change and a clean-up of
 * locally kept data. The constructor builds two cards and connects each button to a small handler;
 * most of these just open a page or move the navigator. Clearing the cache is the one that
 * deletes: it removes the folder named by photoCacheFolder() and then empties the persistence
 * manager. The two links in the help card are rearranged whenever the layout numbers change.
 */
#include "views/view_HelpAndSupport.h"

#include "BuildSettings.h"
#include "Gridsage.h"
#include "components/FormCard.h"
#include "components/FormLayout.h"
#include "components/TextButton.h"
#include "platform/ActionBarButton.h"
#include "platform/Density.h"
#include "platform/Pages.h"
#include "platform/PersistenceManager.h"
#include "platform/ViewNavigator.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

view_HelpAndSupport::view_HelpAndSupport(Gridsage &app, QWidget *parent) : BaseView(app, parent)
{
    setObjectName(QStringLiteral("view_HelpAndSupport"));
    menuButton()->hide();
    helpButton()->hide();

    QVBoxLayout *column = FormLayout::screenColumn(this);
    QWidget *page = column->parentWidget();

    logo = new QLabel(page);
    logo->setObjectName(QStringLiteral("logo"));
    logo->setAlignment(Qt::AlignCenter);
    const QPixmap mark(QStringLiteral(":/assets/logo/logo_main_transparent.png"));
    // A picture that could not be loaded leaves the label empty.
    if (!mark.isNull()) {
        const qreal ratio = devicePixelRatioF();
        // Scaled in device pixels and then marked with the ratio, so the logo is sharp yet keeps
        // its layout size. If Density::px(260) gives 260 and the ratio is 2, the pixmap is 520
        // pixels wide and is drawn 260 wide.
        QPixmap scaled = mark.scaledToWidth(qRound(Density::px(260) * ratio), Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(ratio);
        logo->setPixmap(scaled);
    }
    versionLabel = FormLayout::label(setVersion(), "subtitle", page);
    versionLabel->setObjectName(QStringLiteral("versionLabel"));
    versionLabel->setAlignment(Qt::AlignCenter);
    auto *head = new QVBoxLayout;
    head->setSpacing(Density::ipx(4));
    head->addWidget(logo);
    head->addWidget(versionLabel);
    column->addLayout(head);

    QWidget *helpCard = nullptr;
    QVBoxLayout *help = FormLayout::card(page, column, resourceString(QStringLiteral("text_HelpTitle")),
                                         resourceString(QStringLiteral("text_HelpText")), &helpCard);
    helpLink = new TextButton(TextButton::Look::Link, resourceString(QStringLiteral("text_HelpPageLink")), helpCard);
    helpLink->setObjectName(QStringLiteral("helpLink"));
    emailLink = new TextButton(TextButton::Look::Link, resourceString(QStringLiteral("text_SupportMailLink")), helpCard);
    emailLink->setToolTip(QString::fromUtf8(BuildSettings::supportMail));
    emailLink->setObjectName(QStringLiteral("emailLink"));
    // Side by side where the card is wide enough for both, so the screen fits a phone's window
    // without scrolling; one above the other where it is not.
    auto *links = new QBoxLayout(QBoxLayout::LeftToRight);
    links->setSpacing(Density::ipx(16));
    links->addWidget(helpLink, 0, Qt::AlignLeft);
    links->addWidget(emailLink, 0, Qt::AlignLeft);
    links->addStretch(1);
    help->addLayout(links);
    // Works from the width of the whole screen, less the page padding and the card inset on both
    // sides. With a room of 300 and a spacing of 16, links of 120 and 150 need 286 and stay side
    // by side; links of 120 and 170 need 306 and are stacked.
    auto arrangeLinks = [this, links] {
        const int inset = Density::ipx(40) + FormCard::shadowMargin();
        const int room = width() - 2 * qRound(HPADDING()) - 2 * inset;
        const int both = helpLink->sizeHint().width() + links->spacing() + emailLink->sizeHint().width();
        links->setDirection(both <= room ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    };
    // Run once for a first arrangement, then again on each change, since the width during
    // construction need not be the final one. Passing the screen as context ends the connection
    // when it is destroyed, so the captured pointers are not used after that.
    arrangeLinks();
    connect(this, &BaseView::layoutNumbersChanged, this, arrangeLinks);

    QWidget *deviceCard = nullptr;
    QVBoxLayout *device = FormLayout::card(page, column, resourceString(QStringLiteral("text_DeviceTitle")),
                                           resourceString(QStringLiteral("text_DeviceText")), &deviceCard);
    changePasswordButton = new TextButton(TextButton::Look::Outline, resourceString(QStringLiteral("text_ChangePassword")),
                                          deviceCard);
    changePasswordButton->setObjectName(QStringLiteral("changePasswordButton"));
    clearCacheButton = new TextButton(TextButton::Look::Outline, resourceString(QStringLiteral("text_ClearCache")), deviceCard);
    clearCacheButton->setObjectName(QStringLiteral("clearCacheButton"));
    device->addSpacing(Density::ipx(8));
    device->addWidget(changePasswordButton);
    device->addWidget(clearCacheButton);

    // The stretch takes the spare height and so keeps the Back button at the bottom of the page.
    column->addStretch(1);
    backButton = new TextButton(TextButton::Look::Outline, resourceString(QStringLiteral("text_Back")), page);
    backButton->setObjectName(QStringLiteral("backButton"));
    column->addWidget(backButton);

    connect(helpLink, &QAbstractButton::clicked, this, &view_HelpAndSupport::help_clickHandler);
    connect(emailLink, &QAbstractButton::clicked, this, &view_HelpAndSupport::email_clickHandler);
    connect(clearCacheButton, &QAbstractButton::clicked, this, &view_HelpAndSupport::clearCache_clickHandler);
    connect(changePasswordButton, &QAbstractButton::clicked, this, &view_HelpAndSupport::changePassword_clickHandler);
    connect(backButton, &QAbstractButton::clicked, this, &view_HelpAndSupport::back_clickHandler);
}

view_HelpAndSupport::~view_HelpAndSupport() = default;

// Returns the text and changes nothing; the constructor puts it in versionLabel. A label text of
// "Version" and an application version of 2.0 give "Version: 2.0".
QString view_HelpAndSupport::setVersion() const
{
    return resourceString(QStringLiteral("text_Version")) + QStringLiteral(": ") + QCoreApplication::applicationVersion();
}

// A storage folder given in the options wins over the platform's application data location:
// "/data/app" gives "/data/app/playerImages". The path is only put together here, so the folder
// need not exist.
QString view_HelpAndSupport::photoCacheFolder() const
{
    const QString storage = application().options().storageFolder;
    return QDir(storage.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : storage)
        .filePath(QStringLiteral("playerImages"));
}

void view_HelpAndSupport::email_clickHandler()
{
    QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + QString::fromUtf8(BuildSettings::supportMail)));
}

void view_HelpAndSupport::help_clickHandler()
{
    Pages::open(QStringLiteral("/help.html"));
}

void view_HelpAndSupport::clearCache_clickHandler()
{
    // isDir() follows links and is also true for a link to a folder, so the link has to be tested
    // first; otherwise the recursive removal would empty the folder behind it. If nothing is
    // there, or the name belongs to a plain file, neither branch runs.
    const QFileInfo cache(photoCacheFolder());
    // A link to a folder goes itself; what it points to is not ours to delete.
    if (cache.isSymLink() && cache.isDir())
        QFile::remove(cache.filePath());
    else if (cache.isDir())
        QDir(cache.filePath()).removeRecursively();
    // Done whatever was found above, so the saved state is cleared even when no photos were ever
    // stored.
    persistenceManager().clear();
    showAlert(this, resourceString(QStringLiteral("text_CacheCleared")), resourceString(QStringLiteral("text_CacheClearedText")));
}

void view_HelpAndSupport::changePassword_clickHandler()
{
    if (ViewNavigator *nav = navigator())
        nav->pushView(QStringLiteral("view_ChangePassword"), this);
}

void view_HelpAndSupport::back_clickHandler()
{
    if (ViewNavigator *nav = navigator())
        nav->popView(this);
}
