/*
 * Drives the help screen through real mouse clicks inside a whole client and checks what each
 * click leaves behind: the screen stack, the opened addresses, the alert, and the files and saved
 * session on disk. AccountScreens brings up the client and pushes the screen under test; after a
 * navigation the tests ask it for the active screen again instead of reusing the old pointer. Mail
 * links are caught by a recorder that must exist before the click. The cache test sets up the disk
 * first, then presses the button, then looks at what is left.
 */
#include "AccountScreens.h"
#include "BuildSettings.h"
#include "platform/ActionBarButton.h"
#include "platform/PersistenceManager.h"
#include "platform/SkinnableButton.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

namespace {
// Records the mail links handed to the mail program.
class MailRecorder : public QObject
{
    Q_OBJECT
public:
    // Qt calls the handler by its name, so "open" has to stay a slot that takes one QUrl. The
    // registration is global to the process, which is why the destructor takes it back.
    MailRecorder() { QDesktopServices::setUrlHandler(QStringLiteral("mailto"), this, "open"); }
    ~MailRecorder() override { QDesktopServices::unsetUrlHandler(QStringLiteral("mailto")); }
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls.append(url); }
};

// Creates the parent folders first, so a nested path such as "deeper/1002.jpg" works. Returns true
// only when the file opened and the whole content was accepted.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
}

class tst_help : public QObject
{
    Q_OBJECT

private slots:
    void versionLine_data();
    void versionLine();
    void actionBarAndButtons();
    void linksOpenPageAndMail();
    void clearCache_data();
    void clearCache();
    void changePasswordAndBackRebuild();
};

void tst_help::versionLine_data()
{
    QTest::addColumn<QString>("version");
    QTest::newRow("declared") << "1.4.2";
    // With an empty version the label is expected to end right after the colon and space.
    QTest::newRow("none declared") << "";
}

void tst_help::versionLine()
{
    QFETCH(QString, version);
    // The version belongs to the whole process, so it is put back for the tests that follow.
    const QString before = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(version);
    AccountScreens screens;
    auto *view = screens.push<view_HelpAndSupport>(QStringLiteral("view_HelpAndSupport"));
    QCOMPARE(view->versionLabel->text(), view->resourceString("text_Version") + QStringLiteral(": ") + version);
    QCoreApplication::setApplicationVersion(before);
}

void tst_help::actionBarAndButtons()
{
    AccountScreens screens;
    screens.push<view_ForgotPassword>(QStringLiteral("view_ForgotPassword"));
    auto *forgot = screens.client.active<view_ForgotPassword>();
    // The help button of another screen leads here.
    QTest::mouseClick(forgot->helpButton(), Qt::LeftButton);
    auto *view = screens.client.active<view_HelpAndSupport>();
    QVERIFY(view);
    QVERIFY(view->menuButton()->isHidden());
    QVERIFY(view->helpButton()->isHidden());
    QVERIFY(!view->homeButton()->isHidden());
    // The three entries are the sign-in screen at the bottom, the forgotten-password screen and
    // this one.
    QCOMPARE(screens.client.stack().size(), 3);
    QTest::mouseClick(view->backButton, Qt::LeftButton);
    QCOMPARE(screens.client.stack().last(), QStringLiteral("view_ForgotPassword"));

    QTest::mouseClick(screens.client.active<view_ForgotPassword>()->helpButton(), Qt::LeftButton);
    view = screens.client.active<view_HelpAndSupport>();
    QTest::mouseClick(view->homeButton(), Qt::LeftButton);
    // Home drops the whole stack down to the sign-in screen, where back removed a single entry.
    QCOMPARE(screens.client.stack(), QStringList{QStringLiteral("view_Login")});
}

void tst_help::linksOpenPageAndMail()
{
    UrlRecorder pages;
    MailRecorder mail;
    AccountScreens screens;
    auto *view = screens.push<view_HelpAndSupport>(QStringLiteral("view_HelpAndSupport"));
    QTest::mouseClick(view->helpLink, Qt::LeftButton);
    QTest::mouseClick(view->emailLink, Qt::LeftButton);
    QCOMPARE(pages.urls, QList<QUrl>{QUrl(QString::fromUtf8(BuildSettings::pagesBase) + QStringLiteral("/help.html"))});
    // This fails if the configured base ended in a slash, giving "//help.html", or carried a path
    // of its own.
    QCOMPARE(pages.urls.at(0).path(), QStringLiteral("/help.html"));
    QCOMPARE(mail.urls, QList<QUrl>{QUrl(QStringLiteral("mailto:") + QString::fromUtf8(BuildSettings::supportMail))});
    // Neither leaves the screen.
    QCOMPARE(screens.client.stack().last(), QStringLiteral("view_HelpAndSupport"));
}

void tst_help::clearCache_data()
{
    QTest::addColumn<QString>("cache");  // what "playerImages" is: none, folder, file, link
    QTest::newRow("no folder") << "none";
    QTest::newRow("folder of photos") << "folder";
    QTest::newRow("a file of that name") << "file";
    QTest::newRow("a link to a folder elsewhere") << "link";
}

void tst_help::clearCache()
{
    QFETCH(QString, cache);
    AccountScreens screens;
    auto *view = screens.push<view_HelpAndSupport>(QStringLiteral("view_HelpAndSupport"));
    const QString folder = view->photoCacheFolder();
    QCOMPARE(QFileInfo(folder).fileName(), QStringLiteral("playerImages"));
    QCOMPARE(QFileInfo(folder).path(), screens.client.app().options().storageFolder);
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("keep.jpg"));
    if (cache == QLatin1String("folder")) {
        QVERIFY(writeFile(folder + QStringLiteral("/1001.jpg"), "jpeg"));
        // The nested file makes sure the folder is removed with its subfolders and not just its
        // top level.
        QVERIFY(writeFile(folder + QStringLiteral("/deeper/1002.jpg"), "jpeg"));
    } else if (cache == QLatin1String("file")) {
        QVERIFY(writeFile(folder, "not a folder"));
    } else if (cache == QLatin1String("link")) {
        QVERIFY(writeFile(outside, "jpeg"));
        // The link is created at the cache path and points to the temporary folder, so a removal
        // that followed it would delete keep.jpg.
        QVERIFY(QFile::link(elsewhere.path(), folder));
    }
    PersistenceManager &saved = screens.client.app().persistenceManager();
    // A stored session has to exist before the click, otherwise the failed load afterwards would
    // prove nothing.
    QVERIFY(saved.save({QStringLiteral("view_Login"), QStringLiteral("view_HelpAndSupport")}));

    QTest::mouseClick(view->clearCacheButton, Qt::LeftButton);
    QCOMPARE(AccountScreens::alertOf(view), (QStringList{view->resourceString("text_CacheCleared"),
                                                         view->resourceString("text_CacheClearedText")}));
    QVERIFY(!saved.load());
    const QFileInfo after(folder);
    if (cache == QLatin1String("folder") || cache == QLatin1String("none"))
        QVERIFY(!after.exists());
    if (cache == QLatin1String("file")) {
        // A plain file under the cache name is not treated as a cache: it stays, with its content
        // unchanged.
        QVERIFY(after.isFile());
        QFile file(folder);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("not a folder"));
    }
    if (cache == QLatin1String("link")) {
        // The link goes, so the next photo is fetched again; what it pointed to stays whole.
        QVERIFY(!after.exists());
        // exists() follows a link and would also be false for one whose target is gone, so the
        // link itself is checked separately.
        QVERIFY(!after.isSymLink());
        QVERIFY(QFile::exists(outside));
        QVERIFY(QFileInfo(elsewhere.path()).isDir());
    }
    QTest::mouseClick(view->alertMessage()->closeButton(), Qt::LeftButton);
    QCOMPARE(screens.client.stack().last(), QStringLiteral("view_HelpAndSupport"));
}

void tst_help::changePasswordAndBackRebuild()
{
    AccountScreens screens;
    // The QPointer turns null when the screen is deleted, which the test later uses to show that
    // going back built a new screen instead of showing the old one.
    QPointer<view_HelpAndSupport> first = screens.push<view_HelpAndSupport>(QStringLiteral("view_HelpAndSupport"));
    // Two quick taps push one screen.
    QTest::mouseClick(first->changePasswordButton, Qt::LeftButton);
    QTest::mouseClick(first->changePasswordButton, Qt::LeftButton);
    auto *change = screens.client.active<view_ChangePassword>();
    QVERIFY(change);
    QCOMPARE(screens.client.stack().size(), 3);
    QTest::mouseClick(change->backButton, Qt::LeftButton);
    auto *again = screens.client.active<view_HelpAndSupport>();
    QVERIFY(again);
    // Retried because the old screen may be deleted a little after the navigation, from the event
    // loop.
    QTRY_VERIFY(!first);
    QVERIFY(again->versionLabel->text().startsWith(again->resourceString("text_Version") + QStringLiteral(": ")));
}

QTEST_MAIN(tst_help)
#include "tst_help.moc"
