/*
 * Checks the navigator's stack of named screens, how values pass between them, and the order in
 * which key listeners are asked. Pushing and popping change the list of names at once, but screens
 * are made, activated and released only in a later pass, which active() forces. Calls made without
 * active() in between therefore collapse into one change of screen. Before each case init() builds
 * a new navigator whose factories count the screens they make, and those screens write their
 * activations into a shared log.
 */
#include "platform/KeyDispatcher.h"
#include "platform/View.h"
#include "platform/ViewNavigator.h"

#include <QtTest>

namespace {
// A screen that writes down what the navigator tells it.
class ProbeView : public View
{
public:
    explicit ProbeView(QStringList *log, QVariant returns = {})
        : View(QStringLiteral("ProbeSkin"), FlatSkin::Style()), m_log(log), m_returns(std::move(returns))
    {
        // An entry reads "first:activate:chosen". A screen shown without a returned value gets an
        // empty string there, as in "second:activate:".
        connect(this, &View::viewActivate, this, [this](const QVariant &value) {
            m_log->append(viewName() + ":activate:" + value.toString());
        });
        connect(this, &View::viewDeactivate, this, [this] { m_log->append(viewName() + ":deactivate"); });
    }
    // What a popped screen hands to the one that is shown after it.
    QVariant createReturnObject() const override { return m_returns; }

private:
    // Not owned; the list has to outlive the screen, which may still write to it while being taken
    // down.
    QStringList *m_log;
    QVariant m_returns;
};
}

class tst_navigator : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pushAndPop();
    void screenPopsOnlyItself();
    void screenPushesOnlyFromTheTop();
    void returnValueReachesTheScreenBelow();
    void coveredScreensAreReleased();
    void screensThatStayAlive();
    void popToFirstAndPopAll();
    void replace();
    void unknownNameChangesNothing();
    void onlyTheLastScreenIsMade();
    void restore();
    void backKeyPops();
    void keyListenerPriorities();

private:
    // Runs the pending pass before looking, so the result matches the stack. Null when the stack
    // is empty.
    View *active() { m_nav->validateNow(); return m_nav->activeView(); }
    // 0 for a name whose factory was never called.
    int instances(const QString &name) const { return m_made.value(name); }
    std::unique_ptr<ViewNavigator> m_nav;
    QStringList m_log;
    QHash<QString, int> m_made;
};

void tst_navigator::init()
{
    m_nav = std::make_unique<ViewNavigator>();
    m_log.clear();
    m_made.clear();
    // The factory keeps the lambda beyond the loop, so the name is captured by value.
    for (const QString name : {"first", "second", "third"})
        m_nav->factory().registerView(name, [this, name] {
            ++m_made[name];
            return new ProbeView(&m_log);
        });
    m_nav->factory().registerView("picker", [this] {
        ++m_made["picker"];
        return new ProbeView(&m_log, QStringLiteral("chosen"));
    });
    m_nav->factory().registerView("kept", [this] {
        ++m_made["kept"];
        auto *v = new ProbeView(&m_log);
        // Keeps the screen alive while another covers it, unlike the other screens registered
        // here.
        v->setDestructionPolicy(View::DestructionPolicy::Never);
        return v;
    });
    m_nav->resize(360, 640);
    m_nav->show();
}

void tst_navigator::cleanup()
{
    // Members are destroyed in reverse order, m_log and m_made before m_nav. Releasing the
    // navigator here ends its screens and factories while the log and counters they use still
    // exist.
    m_nav.reset();
}

void tst_navigator::pushAndPop()
{
    QSignalSpy changed(m_nav.get(), &ViewNavigator::stackChanged);
    QVERIFY(m_nav->pushView("first"));
    QVERIFY(m_nav->pushView("second"));
    QCOMPARE(m_nav->length(), 2);
    // One signal per push, although no pass has run and no screen exists yet.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(active()->viewName(), QStringLiteral("second"));
    QVERIFY(active()->isActive());
    QCOMPARE(active()->geometry(), m_nav->rect());
    m_nav->popView();
    QCOMPARE(active()->viewName(), QStringLiteral("first"));
    QCOMPARE(m_nav->viewNames(), QStringList{"first"});
}

void tst_navigator::screenPopsOnlyItself()
{
    m_nav->pushView("first");
    active();
    m_nav->pushView("second");
    View *second = active();
    // Two requests of the same screen before the pass: only the first pops.
    QVERIFY(m_nav->popView(second));
    // The pointer is still valid because no pass has run, but its name has already left the stack,
    // so the request is refused and "first" stays.
    QVERIFY(!m_nav->popView(second));
    QCOMPARE(m_nav->viewNames(), QStringList{"first"});
    QCOMPARE(active()->viewName(), QStringLiteral("first"));
    // A screen that another one is about to cover does not pop that one.
    View *first = active();
    m_nav->pushView("second");
    QVERIFY(!m_nav->popView(first));
    QCOMPARE(m_nav->viewNames(), (QStringList{"first", "second"}));
    QVERIFY(!m_nav->popView(nullptr));
}

void tst_navigator::screenPushesOnlyFromTheTop()
{
    m_nav->pushView("first");
    View *first = active();
    // Two quick taps before the pass: one screen is pushed.
    QVERIFY(m_nav->pushView("second", first));
    QVERIFY(!m_nav->pushView("second", first));
    QCOMPARE(m_nav->viewNames(), (QStringList{"first", "second"}));
    View *second = active();
    QCOMPARE(second->viewName(), QStringLiteral("second"));
    // A null sender is refused and not taken for a push without a sender.
    QVERIFY(!m_nav->pushView("first", nullptr));
    QVERIFY(!m_nav->pushView("unknown", second));
    QCOMPARE(m_nav->viewNames(), (QStringList{"first", "second"}));
}

void tst_navigator::returnValueReachesTheScreenBelow()
{
    m_nav->pushView("first");
    active();
    m_nav->pushView("picker");
    active();
    // Drops the earlier entries, so that the first one left is the picker's deactivation: the old
    // screen is told before the new one is activated.
    m_log.clear();
    m_nav->popView();
    active();
    QCOMPARE(m_log.first(), QStringLiteral("picker:deactivate"));
    QVERIFY(m_log.contains("first:activate:chosen"));
    // Shown by push: nothing returned.
    m_nav->pushView("second");
    active();
    // "chosen" went to the earlier activation and is not carried over to this one.
    QCOMPARE(m_log.last(), QStringLiteral("second:activate:"));
}

void tst_navigator::coveredScreensAreReleased()
{
    m_nav->pushView("first");
    QPointer<View> first = active();
    m_nav->pushView("second");
    active();
    // Deletion may wait for the event loop, so this keeps processing events until the guarded
    // pointer turns null.
    QTRY_VERIFY(!first);
    m_nav->popView();
    QVERIFY(active());
    // Made once for the push and once more on the way back, since the covered one was gone.
    QCOMPARE(instances("first"), 2);
}

void tst_navigator::screensThatStayAlive()
{
    m_nav->pushView("kept");
    QPointer<View> kept = active();
    m_nav->pushView("first");
    active();
    // Gives a deferred deletion time to happen; checked at once, a screen about to be deleted
    // would still look alive.
    QTest::qWait(10);
    QVERIFY(kept);
    QVERIFY(!kept->isActive());
    QVERIFY(kept->isHidden());
    m_nav->popView();
    QCOMPARE(active(), kept.data());
    QCOMPARE(instances("kept"), 1);
    // Popped, it goes like any other.
    m_nav->pushView("second");
    // The first pop takes "second" off before any pass could make it, the next one takes "kept"
    // itself.
    m_nav->popView();
    m_nav->popView();
    active();
    QTRY_VERIFY(!kept);
}

void tst_navigator::popToFirstAndPopAll()
{
    m_nav->pushView("first");
    m_nav->pushView("second");
    m_nav->pushView("picker");
    active();
    m_nav->popToFirstView();
    QCOMPARE(m_nav->viewNames(), QStringList{"first"});
    QCOMPARE(active()->viewName(), QStringLiteral("first"));
    // The value comes from the picker that was on screen and reaches "first" past "second", which
    // was never made.
    QVERIFY(m_log.contains("first:activate:chosen"));
    QCOMPARE(instances("second"), 0);

    View *first = active();
    m_nav->popToFirstView();
    // Already at the first screen: the same object stays and is not made anew.
    QCOMPARE(active(), first);

    m_nav->popAll();
    QCOMPARE(m_nav->length(), 0);
    QVERIFY(!active());
}

void tst_navigator::replace()
{
    m_nav->pushView("first");
    m_nav->pushView("second");
    active();
    QVERIFY(m_nav->replaceView("third"));
    QCOMPARE(m_nav->viewNames(), QStringList({"first", "third"}));
    QCOMPARE(active()->viewName(), QStringLiteral("third"));
    // The screen below the replaced one is not shown on the way.
    QCOMPARE(instances("first"), 0);
    // On an empty stack a replace is a push.
    m_nav->popAll();
    QVERIFY(m_nav->replaceView("second"));
    QCOMPARE(m_nav->viewNames(), QStringList{"second"});
}

void tst_navigator::unknownNameChangesNothing()
{
    m_nav->pushView("first");
    View *first = active();
    // Created after the push, so it counts only what the three refused calls might emit.
    QSignalSpy changed(m_nav.get(), &ViewNavigator::stackChanged);
    QVERIFY(!m_nav->pushView("view_Missing"));
    QVERIFY(!m_nav->replaceView("view_Missing"));
    // One unknown name refuses the whole list, even though "first" is registered.
    QVERIFY(!m_nav->restoreStack({"first", "view_Missing"}));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(active(), first);
}

void tst_navigator::onlyTheLastScreenIsMade()
{
    m_nav->pushView("first");
    m_nav->pushView("second");
    m_nav->pushView("third");
    active();
    // No pass runs between this and the next push, so "first" is on top only in the list of names
    // and is never made.
    m_nav->popToFirstView();
    m_nav->pushView("second");
    active();
    QCOMPARE(instances("first"), 0);
    QCOMPARE(instances("second"), 1);
    QCOMPARE(instances("third"), 1);
}

void tst_navigator::restore()
{
    QVERIFY(m_nav->restoreStack({"first", "second", "third"}));
    QCOMPARE(active()->viewName(), QStringLiteral("third"));
    QCOMPARE(instances("first") + instances("second"), 0);
    // An empty list is refused and leaves the three names in place; popAll() is the way to empty
    // the stack.
    QVERIFY(!m_nav->restoreStack({}));
    QCOMPARE(m_nav->length(), 3);
}

void tst_navigator::backKeyPops()
{
    m_nav->pushView("first");
    m_nav->pushView("second");
    View *second = active();
    // Escape counts as a back key too, which lets the case run with a desktop keyboard.
    QTest::keyClick(second, Qt::Key_Escape);
    QCOMPARE(m_nav->viewNames(), QStringList{"first"});
    // At the first screen the key is left to others.
    QTest::keyClick(active(), Qt::Key_Back);
    QCOMPARE(m_nav->length(), 1);
}

void tst_navigator::keyListenerPriorities()
{
    m_nav->pushView("first");
    m_nav->pushView("second");
    View *second = active();
    KeyDispatcher *keys = KeyDispatcher::instance();
    QStringList heard;
    // Listeners last as long as their owner. Declared after heard, it is destroyed first, so no
    // listener is left in the shared dispatcher that writes to a list already gone.
    QObject owner;
    keys->addListener(&owner, QEvent::KeyRelease, 10, [&](QKeyEvent *) { heard << "low"; return false; });
    // Added later but asked first, because of its higher number. Returning true for a back key
    // ends the round: "low" hears nothing and the navigator does not pop.
    keys->addListener(&owner, QEvent::KeyRelease, 1000, [&](QKeyEvent *e) {
        heard << "high";
        return KeyDispatcher::isBackKey(e);
    });
    QTest::keyClick(second, Qt::Key_Escape);
    QCOMPARE(heard, QStringList{"high"});
    QCOMPARE(m_nav->length(), 2);
    heard.clear();
    // Not a back key, so "high" returns false and the key goes on to "low".
    QTest::keyClick(second, Qt::Key_A);
    QCOMPARE(heard, QStringList({"high", "low"}));
    heard.clear();
    {
        QObject shortLived;
        // With 2000 it would be asked first and stop the key. That neither "gone" is heard nor the
        // others silenced shows it left with its owner.
        keys->addListener(&shortLived, QEvent::KeyRelease, 2000, [&](QKeyEvent *) { heard << "gone"; return true; });
    }
    QTest::keyClick(second, Qt::Key_A);
    QCOMPARE(heard, QStringList({"high", "low"}));
}

QTEST_MAIN(tst_navigator)
#include "tst_navigator.moc"
