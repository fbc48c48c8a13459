#include "SecretService.h"
#include "WaitingStore.h"
#include "platform/SecureStore.h"

#include <QProcess>
#include <QTimer>
#include <QUuid>
#include <QtTest>

// Runs against the real Secret Service that scripts/with-keyring provides; skipped without one.
class tst_securestore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void setGetRemove();
    void bytesSurviveAsTheyAre();
    void missingKeys();
    void resetEmptiesEverythingWritten();
    void storesAreSeparate();
    void callsReturnBeforeAnythingRuns_data();
    void callsReturnBeforeAnythingRuns();
    void stepsAskedInACompletionRunNext();
    void noSecretStoreStoresNothing();
    void childWithoutSecretStore();

private:
    // Declared before m_store, which is built on this object. Members die in reverse order, so the
    // wrapper goes first here as well as in cleanup().
    std::unique_ptr<SecureStore> m_secrets;
    // Null in a child run. The other tests take that as their sign to skip, so in the child they
    // never touch a store.
    std::unique_ptr<WaitingStore> m_store;
};

void tst_securestore::init()
{
    // Leaves both pointers null in the child process, where childWithoutSecretStore() builds a
    // store of its own.
    if (qEnvironmentVariableIsSet("GRIDSAGE_STORE_CHILD"))
        return;
    // Without a store only the runs that need none can take place.
    const QByteArray test = QTest::currentTestFunction();
    if (test != "noSecretStoreStoresNothing" && test != "childWithoutSecretStore")
        REQUIRE_SECRET_SERVICE();
    // The UUID makes the service name private to one test. cleanup() relies on that, because it
    // empties the whole service and not just the keys that the test wrote.
    m_secrets = std::make_unique<SecureStore>(QStringLiteral("gridsage-test-") + QUuid::createUuid().toString());
    m_store = std::make_unique<WaitingStore>(*m_secrets);
}

void tst_securestore::cleanup()
{
    // The arrow calls the store's own reset(), which empties the service. The dot in the lines
    // below destroys the objects, so the emptying has to come first.
    if (m_store)
        m_store->reset();
    m_store.reset();
    m_secrets.reset();
}

void tst_securestore::setGetRemove()
{
    if (!m_store)
        QSKIP("child run");
    QVERIFY(m_store->setItem("rememberMe", "fan@example.com"));
    QCOMPARE(m_store->getItem("rememberMe").value_or(QByteArray()), QByteArray("fan@example.com"));
    // Writing to a key that exists replaces its value, and keys() goes on listing it once.
    QVERIFY(m_store->setItem("rememberMe", "other@example.com"));
    QCOMPARE(m_store->getItem("rememberMe").value_or(QByteArray()), QByteArray("other@example.com"));
    QCOMPARE(m_store->keys(), QStringList{"rememberMe"});
    QVERIFY(m_store->removeItem("rememberMe"));
    QVERIFY(!m_store->getItem("rememberMe").has_value());
    // Read straight after the getItem() above, since the status belongs to the latest call.
    QCOMPARE(m_store->lastStatus(), SecureStore::Status::NotFound);
    QVERIFY(m_store->keys().isEmpty());
}

void tst_securestore::bytesSurviveAsTheyAre()
{
    if (!m_store)
        QSKIP("child run");
    const QByteArray utf8 = QStringLiteral("pässwörd ✓ ").toUtf8();
    // The explicit length is needed because the data starts with a zero byte, where a plain C
    // string would end. Four escaped bytes and twelve of text make 16; 17 also takes in the
    // literal's closing zero, so the value ends in a zero byte too.
    const QByteArray binary("\x00\x01\xff\x7f zero inside", 17);
    QVERIFY(m_store->setItem("fan@example.com", utf8));
    QVERIFY(m_store->setItem("binary", binary));
    QVERIFY(m_store->setItem("empty", QByteArray()));
    QCOMPARE(m_store->getItem("fan@example.com").value_or(QByteArray()), utf8);
    QCOMPARE(m_store->getItem("binary").value_or(QByteArray()), binary);
    // Looked at as an optional, without value_or(), because a missing key and a stored empty value
    // would otherwise look the same.
    const auto empty = m_store->getItem("empty");
    QVERIFY(empty.has_value());
    QVERIFY(empty->isEmpty());
}

void tst_securestore::missingKeys()
{
    if (!m_store)
        QSKIP("child run");
    QVERIFY(!m_store->getItem("never-written").has_value());
    // Removing a key that is not there counts as success, and so does resetting a store that holds
    // nothing.
    QVERIFY(m_store->removeItem("never-written"));
    QVERIFY(m_store->reset());
}

void tst_securestore::resetEmptiesEverythingWritten()
{
    if (!m_store)
        QSKIP("child run");
    QVERIFY(m_store->setItem("rememberMe", "a@example.com"));
    QVERIFY(m_store->setItem("a@example.com", "secret-a"));
    QVERIFY(m_store->setItem("b@example.com", "secret-b"));
    // A second object on the same service finds the index in the store itself.
    SecureStore secondObject(m_secrets->service());
    WaitingStore again(secondObject);
    QCOMPARE(again.keys().size(), 3);
    QVERIFY(again.reset());
    // The first object must see what the second one did, so neither values nor the list of keys
    // may be answered from a copy kept in the object.
    for (const char *key : {"rememberMe", "a@example.com", "b@example.com"})
        QVERIFY(!m_store->getItem(key).has_value());
    QVERIFY(m_store->keys().isEmpty());
    // The store works on after being emptied.
    QVERIFY(m_store->setItem("rememberMe", "c@example.com"));
    QCOMPARE(m_store->keys(), QStringList{"rememberMe"});
}

void tst_securestore::storesAreSeparate()
{
    if (!m_store)
        QSKIP("child run");
    SecureStore otherStore(m_secrets->service() + "-other");
    WaitingStore other(otherStore);
    QVERIFY(other.setItem("rememberMe", "x@example.com"));
    QVERIFY(m_store->setItem("rememberMe", "y@example.com"));
    QVERIFY(m_store->reset());
    QCOMPARE(other.getItem("rememberMe").value_or(QByteArray()), QByteArray("x@example.com"));
    // cleanup() knows only the service of m_store, so this second one is emptied here.
    QVERIFY(other.reset());
}

void tst_securestore::callsReturnBeforeAnythingRuns_data()
{
    QTest::addColumn<QString>("operation");
    // These names are matched by the if chain in the test. "keys" is its final else, so a new name
    // needs a branch of its own or it would run keys().
    for (const char *name : {"probe", "get", "set", "remove", "reset", "keys"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// No call waits for the keyring: each returns before any other event runs, and its
// completion comes later on the event loop.
void tst_securestore::callsReturnBeforeAnythingRuns()
{
    if (!m_store)
        QSKIP("child run");
    QFETCH(QString, operation);
    QVERIFY2(m_store->setItem("rememberMe", "fan@example.com"), qPrintable(m_secrets->lastErrorString()));
    SecureStore &store = *m_secrets;
    bool inside = true;
    bool eventRanInside = false;
    // Queued before the call under test. If that call spun an event loop while it waited, this
    // timer would fire with inside still true.
    QTimer::singleShot(0, [&] { eventRanInside = eventRanInside || inside; });
    bool completed = false;
    bool completedInside = false;
    // Copies inside at the moment of completion, which tells a completion from within the call
    // apart from a later one.
    auto done = [&] {
        completed = true;
        completedInside = inside;
    };
    QObject context;
    if (operation == QLatin1String("probe"))
        store.probe(&context, [&](bool) { done(); });
    else if (operation == QLatin1String("get"))
        store.getItem("rememberMe", &context, [&](SecureStore::Status, const QByteArray &) { done(); });
    else if (operation == QLatin1String("set"))
        store.setItem("rememberMe", "other@example.com", &context, [&](SecureStore::Status) { done(); });
    else if (operation == QLatin1String("remove"))
        store.removeItem("rememberMe", &context, [&](SecureStore::Status) { done(); });
    else if (operation == QLatin1String("reset"))
        store.reset(&context, [&](SecureStore::Status) { done(); });
    else
        store.keys(&context, [&](SecureStore::Status, const QStringList &) { done(); });
    // The call has returned. What runs from here on, beginning with QTRY_VERIFY's event loop,
    // counts as outside.
    inside = false;
    QVERIFY(!eventRanInside);
    QVERIFY(!completedInside);
    QTRY_VERIFY(completed);
}

// Steps asked for inside a completion run before what others asked for meanwhile, so a
// read-then-remove runs as one.
void tst_securestore::stepsAskedInACompletionRunNext()
{
    if (!m_store)
        QSKIP("child run");
    QVERIFY(m_store->setItem("rememberMe", "fan@example.com"));
    QVERIFY(m_store->setItem("fan@example.com", "secret"));
    SecureStore &store = *m_secrets;
    QObject context;
    QStringList order;
    store.getItem("rememberMe", &context, [&](SecureStore::Status status, const QByteArray &address) {
        order << "read address";
        QCOMPARE(status, SecureStore::Status::Ok);
        store.removeItem("rememberMe", &context, [&](SecureStore::Status) { order << "remove address"; });
        store.removeItem(QString::fromUtf8(address), &context, [&](SecureStore::Status) { order << "remove password"; });
    });
    // Asked for by someone else before the first read has even run.
    std::optional<SecureStore::Status> seen;
    store.getItem("rememberMe", &context, [&](SecureStore::Status status, const QByteArray &) {
        order << "other read";
        seen = status;
    });
    QTRY_COMPARE(order.size(), 4);
    QCOMPARE(order, (QStringList{"read address", "remove address", "remove password", "other read"}));
    // The other read finds the key gone. Had the calls run simply in the order they were asked, it
    // would have come second and seen Ok.
    QCOMPARE(seen, std::optional<SecureStore::Status>(SecureStore::Status::NotFound));
    QVERIFY(m_store->keys().isEmpty());
}

void tst_securestore::noSecretStoreStoresNothing()
{
    // Also keeps the child from starting a child of its own.
    if (!m_store)
        QSKIP("child run");
    // The same suite, in a process that has no session bus and so no secret store.
    const QString home = QDir::temp().filePath("gridsage-nostore-" + QUuid::createUuid().toString(QUuid::Id128));
    QVERIFY(QDir().mkpath(home));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("GRIDSAGE_STORE_CHILD", "1");
    // Points into the directory made above, where no bus socket exists, so connecting fails. HOME
    // and the XDG paths lead there too, which puts any file written through them within reach of
    // the search below.
    env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + home + "/no-bus");
    env.insert("HOME", home);
    env.insert("XDG_CONFIG_HOME", home + "/config");
    env.insert("XDG_DATA_HOME", home + "/data");
    env.remove("GNOME_KEYRING_CONTROL");
    QProcess child;
    child.setProcessEnvironment(env);
    // The argument limits the child to this one test function. Its exit code is zero when nothing
    // failed, and its output becomes the message if something did.
    child.start(QCoreApplication::applicationFilePath(), {"childWithoutSecretStore"});
    QVERIFY(child.waitForFinished(60000));
    QVERIFY2(child.exitCode() == 0, child.readAllStandardOutput().constData());
    // Nothing was written anywhere in the child's home: no plain-file fallback.
    QDirIterator files(home, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    QStringList written;
    while (files.hasNext())
        written << files.next();
    QVERIFY2(written.isEmpty(), qPrintable(written.join(", ")));
    QDir(home).removeRecursively();
}

void tst_securestore::childWithoutSecretStore()
{
    if (!qEnvironmentVariableIsSet("GRIDSAGE_STORE_CHILD"))
        QSKIP("runs only in the child process of noSecretStoreStoresNothing");
    SecureStore secrets(QStringLiteral("gridsage-test-nostore"));
    secrets.setTimeout(20000);
    WaitingStore store(secrets, 60000);
    QVERIFY(!store.setItem("rememberMe", "fan@example.com"));
    QVERIFY(!store.isAvailable());
    // Compares with an optional that holds false, so an empty optional, with no answer yet, would
    // not pass.
    QCOMPARE(secrets.isAvailable(), std::optional<bool>(false));
    QCOMPARE(store.lastStatus(), SecureStore::Status::Unavailable);
    QVERIFY(!store.getItem("rememberMe").has_value());
    // Fails here, while missingKeys() shows that a reset of an empty but reachable store succeeds.
    QVERIFY(!store.reset());
}

QTEST_GUILESS_MAIN(tst_securestore)
#include "tst_securestore.moc"
