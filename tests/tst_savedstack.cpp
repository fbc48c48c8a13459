/*
 * Checks that the navigator's stack of screens is saved to disk, restored at the next launch, and
 * dropped when it cannot be used. Each test gets an empty temporary folder. It prepares or reads
 * the saved file there through a PersistenceManager of its own and starts the application on the
 * same folder with launch. Comparing the two shows what really went to disk, apart from what the
 * application holds in memory.
 */
#include "Gridsage.h"
#include "ShellTestApp.h"
#include "platform/PersistenceManager.h"

#include <sys/stat.h>
#include "platform/View.h"
#include "platform/ViewNavigator.h"

#include <QFile>
#include <QtTest>

namespace {
// A screen without content, used for all the names that launch registers, so stacks differ by name
// alone.
class PlainView : public View
{
public:
    explicit PlainView(Gridsage &) : View(QStringLiteral("PlainSkin"), FlatSkin::Style()) {}
};
}

namespace {
// The file's mode as the system shows it (0700, 0644 ...), from Qt's permission flags.
int modeOf(const QString &path)
{
    // Qt keeps the owner's bits at 12 to 14, the group's at 4 to 6 and the others' at 0 to 2; bits
    // 8 to 10, for the current user, are left out. Flags of 0x6644 give 6, 4 and 4, which is 0644.
    const int p = int(QFileInfo(path).permissions());
    return ((p >> 12) & 7) << 6 | ((p >> 4) & 7) << 3 | (p & 7);
}
}

class tst_savedstack : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void saveLoadClear();
    void badFilesAreIgnored_data();
    void badFilesAreIgnored();
    void savedOnEveryChangeAndAtExit();
    void restoredAtLaunch();
    void signedInStackIsNotRestored();
    void unknownScreenFallsBackToFirst();
    void savingOff();
    void filesAreTheUsersAlone();

private:
    std::unique_ptr<Gridsage> launch(bool persist = true);
    void writeFile(const QByteArray &bytes);
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Runs before each test and before each data row, so no saved stack carries over.
void tst_savedstack::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
}

void tst_savedstack::cleanup()
{
    m_dir.reset();
}

// The screens are registered before start, because start may rebuild a saved stack by name. With
// persist false the application neither reads nor writes the file.
std::unique_ptr<Gridsage> tst_savedstack::launch(bool persist)
{
    Gridsage::Options o = ShellTestApp::options(*m_dir);
    o.persistNavigatorState = persist;
    auto app = std::make_unique<Gridsage>(o);
    for (const char *name : {"view_Login", "view_UserRegister", "view_Main", "view_AskQuestion"})
        app->registerView<PlainView>(QString::fromLatin1(name));
    app->start();
    return app;
}

// Writes the bytes directly, past save, so that contents save would not produce can be tried. The
// file is closed on return, so a load afterwards sees all of it.
void tst_savedstack::writeFile(const QByteArray &bytes)
{
    QFile file(PersistenceManager(m_dir->path()).filePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void tst_savedstack::saveLoadClear()
{
    PersistenceManager store(m_dir->path() + "/deeper/folder");
    // The folder does not exist yet: load reports nothing, and save has to create both levels.
    QVERIFY(!store.load().has_value());
    QVERIFY(store.save({"view_Main", "view_AskQuestion"}));
    QCOMPARE(store.load().value_or(QStringList()), QStringList({"view_Main", "view_AskQuestion"}));
    QVERIFY(store.clear());
    QVERIFY(!store.load().has_value());
    // Clearing when there is no file also counts as success.
    QVERIFY(store.clear());
}

void tst_savedstack::badFilesAreIgnored_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    // The length is given explicitly: the ten bytes are not text and end in 0xFF 0xFE.
    QTest::newRow("garbage") << QByteArray("\x89PNG\r\n\x1a\n\xff\xfe", 10);
    QTest::newRow("truncated") << QByteArray(R"({"version":1,"views":["view_Lo)");
    QTest::newRow("not an object") << QByteArray(R"(["view_Login"])");
    QTest::newRow("other version") << QByteArray(R"({"version":99,"views":["view_Login"]})");
    QTest::newRow("views not a list") << QByteArray(R"({"version":1,"views":"view_Login"})");
    // One bad entry rejects the whole list, although view_Login before it is valid.
    QTest::newRow("number in list") << QByteArray(R"({"version":1,"views":["view_Login",3]})");
    QTest::newRow("path in list") << QByteArray(R"({"version":1,"views":["../../etc"]})");
    QTest::newRow("no views") << QByteArray(R"({"version":1,"views":[]})");
    QTest::newRow("huge") << QByteArray(200000, ' ');
}

void tst_savedstack::badFilesAreIgnored()
{
    QFETCH(QByteArray, bytes);
    writeFile(bytes);
    // This check tells the rows apart from a good file. The launch below ends on view_Login
    // anyway, which several rows also name.
    QVERIFY(!PersistenceManager(m_dir->path()).load().has_value());
    auto app = launch();
    QCOMPARE(app->navigator()->viewNames(), QStringList{"view_Login"});
}

void tst_savedstack::savedOnEveryChangeAndAtExit()
{
    auto app = launch();
    PersistenceManager files(m_dir->path());
    // Starting alone already saves the first screen, before any navigation.
    QCOMPARE(files.load().value_or(QStringList()), QStringList{"view_Login"});
    app->navigator()->pushView("view_UserRegister");
    QCOMPARE(files.load().value_or(QStringList()), QStringList({"view_Login", "view_UserRegister"}));
    // Only the top entry is exchanged: view_UserRegister gives way to view_Main and view_Login
    // stays below.
    app->navigator()->replaceView("view_Main");
    QCOMPARE(files.load().value_or(QStringList()), QStringList({"view_Login", "view_Main"}));
    // Cleared on request, written again at exit.
    QVERIFY(app->persistenceManager().clear());
    QVERIFY(!files.load().has_value());
    // Raises the signal by name, so the save at exit runs while the test's application carries on.
    QVERIFY(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit"));
    QCOMPARE(files.load().value_or(QStringList()), QStringList({"view_Login", "view_Main"}));
}

void tst_savedstack::restoredAtLaunch()
{
    PersistenceManager(m_dir->path()).save({"view_Login", "view_UserRegister"});
    auto app = launch();
    // The order is kept, and the last name saved becomes the active screen.
    QCOMPARE(app->navigator()->viewNames(), QStringList({"view_Login", "view_UserRegister"}));
    QCOMPARE(app->navigator()->activeView()->viewName(), QStringLiteral("view_UserRegister"));
}

void tst_savedstack::signedInStackIsNotRestored()
{
    // Saved while signed in; the new launch has nobody signed in.
    PersistenceManager(m_dir->path()).save({"view_Main", "view_AskQuestion"});
    auto app = launch();
    // Neither of the saved screens is kept; the start goes back to view_Login.
    QCOMPARE(app->navigator()->viewNames(), QStringList{"view_Login"});
}

void tst_savedstack::unknownScreenFallsBackToFirst()
{
    // view_Retired is not among the names launch registers, so it cannot be rebuilt.
    PersistenceManager(m_dir->path()).save({"view_Login", "view_Retired"});
    auto app = launch();
    QCOMPARE(app->navigator()->viewNames(), QStringList{"view_Login"});
}

void tst_savedstack::savingOff()
{
    PersistenceManager(m_dir->path()).save({"view_Login", "view_UserRegister"});
    auto app = launch(false);
    QCOMPARE(app->navigator()->viewNames(), QStringList{"view_Login"});
    app->navigator()->pushView("view_Main");
    // The navigator now holds view_Login and view_Main, but the file must still list the pair
    // saved before the launch.
    QCOMPARE(PersistenceManager(m_dir->path()).load().value_or(QStringList()),
             QStringList({"view_Login", "view_UserRegister"}));
}

void tst_savedstack::filesAreTheUsersAlone()
{
    // Folders made for the stack, and the stack's file, whatever the umask: 0700 and 0600,
    // also over a file an earlier version left readable by all.
    const mode_t umaskBefore = ::umask(0);
    // Two levels that do not exist yet. With the umask at 0 nothing is masked off, so the narrow
    // modes must come from the store itself.
    const QString folder = m_dir->path() + "/app/data";
    PersistenceManager store(folder);
    QVERIFY(store.save({"view_Login"}));
    const auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QCOMPARE(modeOf(folder), 0700);
    QCOMPARE(modeOf(m_dir->path() + "/app"), 0700);
    QCOMPARE(modeOf(store.filePath()), 0600);
    // Loosens the file to 0644 and the folder to 0705, so the next save has to tighten what
    // already exists and not just what it creates. The folder keeps the owner's execute bit,
    // without which it could not be entered.
    QFile::setPermissions(store.filePath(), owner | QFileDevice::ReadOther | QFileDevice::ReadGroup);
    QFile::setPermissions(folder, owner | QFileDevice::ExeOwner | QFileDevice::ReadOther | QFileDevice::ExeOther);
    QVERIFY(store.save({"view_Login", "view_UserRegister"}));
    QCOMPARE(modeOf(store.filePath()), 0600);
    QCOMPARE(modeOf(folder), 0700);
    ::umask(umaskBefore);
}

// Unlike the guiless variant, this makes an application that can show the views these tests
// launch.
QTEST_MAIN(tst_savedstack)
#include "tst_savedstack.moc"
