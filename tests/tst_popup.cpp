/*
 * Drives the pop-up container and its alert inside a real window and checks what a user would
 * meet: signals, geometry, text, fading, keys and focus. Qt Test builds a fresh 360 by 640 window
 * before a test function or data row and destroys it afterwards, so nothing carries over between
 * them. A button fills that window and stands for the page beneath: a test looks at its clicks,
 * its pixels or whether it is the topmost child to learn if the pop-up covers it. Clicks and keys
 * are sent straight to a chosen widget, so hit-testing and focus are checked separately.
 */
#include "components/SkinnablePopupContainer_AlertMessage.h"
#include "platform/FadeOutPicture.h"
#include "platform/KeyDispatcher.h"
#include "platform/PopupContainer.h"
#include "platform/SkinnableButton.h"
#include "skins/SkinCatalog.h"
#include "TestPaths.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

namespace {
// The suites run with the fades off; this one plays them where it says so.
class FadesPlayed
{
public:
    // The earlier value is saved before it is overwritten. The tests declare this object ahead of
    // their alert, so it is destroyed after it and the variable stays set for the alert's whole
    // life. The destructor also runs when a failed check returns early, which keeps the setting
    // from leaking into the next test.
    FadesPlayed() : m_before(qgetenv(PopupContainer::fadesVariable)) { qputenv(PopupContainer::fadesVariable, "1"); }
    ~FadesPlayed() { qputenv(PopupContainer::fadesVariable, m_before); }
    FadesPlayed(const FadesPlayed &) = delete;
    FadesPlayed &operator=(const FadesPlayed &) = delete;

private:
    QByteArray m_before;
};

// Renders the given widget with its children and reads one pixel in that widget's own coordinates.
// The button starts at the window's origin and fills it, so the same point can be read from both:
// grabbing the button leaves out whatever lies over it, grabbing the window includes it.
QRgb pixelAt(QWidget &window, const QPoint &at)
{
    return window.grab().toImage().pixel(at);
}
}

// The private slots are the tests, run in the order declared here. A slot ending in _data fills
// the table for its namesake, which then runs once per row. init() and cleanup() are called by
// name around them.
class tst_popup : public QObject
{
    Q_OBJECT

private slots:
    // The widgets wear the application's skins, as in the client.
    void initTestCase() { SkinCatalog::install(); }
    void init();
    void cleanup();
    void closeWithAndWithoutResult();
    void pressOutsideIsANoticeOnly();
    void modalKeepsPressesFromBeneath();
    void backKeyClosesWithoutResult();
    void higherListenerStopsTheBackKey();
    void alertGeometry();
    void longMessageGrowsTheAlertThenScrolls_data();
    void longMessageGrowsTheAlertThenScrolls();
    void alertReadsItsTextsOnOpening();
    void ownerGoingTakesThePopup();
    void fadesArePlayed();
    void fadingInActsAsShown_data();
    void fadingInActsAsShown();
    void keysStayInThePopup_data();
    void keysStayInThePopup();
    void focusStaysInsideAndComesBack();

private:
    std::unique_ptr<QWidget> m_window;
    // Owned by the window, so it is valid from init() until cleanup() resets m_window.
    QPushButton *m_beneath = nullptr;
};

// A failed check here makes Qt Test skip the test function, so no test works on a window that
// never appeared.
void tst_popup::init()
{
    m_window = std::make_unique<QWidget>();
    m_window->resize(360, 640);
    m_beneath = new QPushButton("beneath", m_window.get());
    m_beneath->setGeometry(0, 0, 360, 640);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void tst_popup::cleanup()
{
    // Alerts declared as locals in a test are already destroyed by now, so the window does not try
    // to delete them as its children.
    m_window.reset();
}

void tst_popup::closeWithAndWithoutResult()
{
    PopupContainer popup("PlainPopup", FlatSkin::Style(), m_window.get());
    popup.setMinimumSize(100, 80);
    QSignalSpy closed(&popup, &PopupContainer::closed);
    QCOMPARE(popup.skinState(), QStringLiteral("normal"));
    popup.open(m_beneath);
    QVERIFY(popup.isOpen());
    QVERIFY(popup.isVisible());
    QCOMPARE(popup.skinState(), QStringLiteral("normal"));
    popup.close(true, QStringLiteral("ARI"));
    QCOMPARE(closed.count(), 1);
    QCOMPARE(closed.at(0).at(0).toBool(), true);
    QCOMPARE(closed.at(0).at(1).toString(), QStringLiteral("ARI"));
    QCOMPARE(popup.skinState(), QStringLiteral("closed"));
    QVERIFY(!popup.isVisible());
    // Closing a pop-up that is already closed must be silent: the count stays at 1, and the first
    // result is not followed by a second one.
    popup.close(false);
    QCOMPARE(closed.count(), 1);
    // It opens again.
    popup.open(m_beneath);
    popup.close();
    QCOMPARE(closed.count(), 2);
    QCOMPARE(closed.at(1).at(0).toBool(), false);
}

void tst_popup::pressOutsideIsANoticeOnly()
{
    SkinnablePopupContainer_AlertMessage popup(m_window.get());
    QSignalSpy outside(&popup, &PopupContainer::mouseDownOutside);
    popup.open(m_window.get());
    // Read after open(): the click sent to this parent is what counts as a press outside. The
    // point (5, 5) is clear of the alert, which starts at (27, 218) in a window of this size.
    QWidget *overlay = popup.parentWidget();
    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(outside.count(), 1);
    QVERIFY(popup.isOpen());
    QTest::mouseClick(&popup, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(outside.count(), 1);
}

void tst_popup::modalKeepsPressesFromBeneath()
{
    QSignalSpy pressed(m_beneath, &QPushButton::clicked);
    SkinnablePopupContainer_AlertMessage popup(m_window.get());
    popup.open(m_window.get());
    // childAt() gives the topmost visible child at the point, as a real press would find it.
    // Clicking the button directly would bypass the very cover being tested.
    QWidget *target = m_window->childAt(5, 5);
    QVERIFY(target != m_beneath);
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(pressed.count(), 0);
    popup.close();
    // Objects handed to deleteLater() go when their deferred events are delivered, and no event
    // loop runs here. Flushing them first lets childAt() see the window as it is after the close.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(m_window->childAt(5, 5), m_beneath);
}

void tst_popup::backKeyClosesWithoutResult()
{
    SkinnablePopupContainer_AlertMessage popup(m_window.get());
    QSignalSpy closed(&popup, &PopupContainer::closed);
    QSignalSpy back(&popup, &PopupContainer::backKeyPressed);
    popup.open(m_window.get());
    QTest::keyClick(&popup, Qt::Key_Back);
    QCOMPARE(back.count(), 1);
    QCOMPARE(closed.count(), 1);
    QCOMPARE(closed.at(0).at(0).toBool(), false);

    // With closing switched off, the key is still announced through backKeyPressed, but the pop-up
    // stays open. Key_Back and Key_Escape both count as the back key.
    popup.setClosesOnBackKey(false);
    popup.open(m_window.get());
    QTest::keyClick(&popup, Qt::Key_Escape);
    QCOMPARE(back.count(), 2);
    QVERIFY(popup.isOpen());
}

void tst_popup::higherListenerStopsTheBackKey()
{
    SkinnablePopupContainer_AlertMessage popup(m_window.get());
    popup.open(m_window.get());
    int heard = 0;
    QObject owner;
    // keyClick() sends a press and a release, and this listener asked for releases, so one click
    // is heard once. Returning true for the back key ends its journey before the pop-up's own
    // handling. A pop-up that closed on the press would fail the last check.
    KeyDispatcher::instance()->addListener(&owner, QEvent::KeyRelease, 1000, [&](QKeyEvent *e) {
        ++heard;
        return KeyDispatcher::isBackKey(e);
    });
    QTest::keyClick(&popup, Qt::Key_Escape);
    QCOMPARE(heard, 1);
    QVERIFY(popup.isOpen());
}

void tst_popup::alertGeometry()
{
    SkinnablePopupContainer_AlertMessage alert(m_window.get());
    alert.header = "Header";
    alert.message = "Message";
    alert.open(m_window.get());
    // 85 % of the width, height = width / 1.5, centred.
    QCOMPARE(alert.geometry(), QRect(27, 218, 306, 204));
    QCOMPARE(alert.closeButton()->width(), 144);
    QCOMPARE(alert.closeButton()->text(), QStringLiteral("Close"));
    QCOMPARE(alert.closeButton()->skinName(), QStringLiteral("ButtonSkin_SmallBlue"));
    // QRect::bottom() is the last row inside the rectangle, so one is added to get the edge: the
    // button ends at 194, 10 above the alert's lower edge.
    QCOMPARE(alert.closeButton()->geometry().bottom() + 1, 204 - 10);
    QCOMPARE(alert.headerLabel()->y(), 16);
    // The message: half the height, centred, 1.5 % of the screen width in from the sides.
    QCOMPARE(alert.messageScroller()->geometry(), QRect(5, 51, 296, 102));
    QCOMPARE(alert.messageLabel()->size(), QSize(296, 102));
    // The window grows: the alert follows.
    m_window->resize(400, 800);
    // 0.85 × 400 = 340 and 340 / 1.5 rounds to 227. The top is (800 - 227) / 2 = 286.5, rounded up
    // to 287.
    QCOMPARE(alert.geometry(), QRect(30, 287, 340, 227));
}

void tst_popup::longMessageGrowsTheAlertThenScrolls_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("fits the centred half") << 40 << false;
    QTest::newRow("grows") << 500 << false;
    QTest::newRow("taller than the window") << 3000 << true;
}

void tst_popup::longMessageGrowsTheAlertThenScrolls()
{
    QFETCH(int, length);
    QFETCH(bool, scrolls);
    QString message;
    // Whole sentences of 39 characters are added until the length is reached, then the surplus is
    // cut: for 40, two copies make 78 and 38 are dropped.
    while (message.size() < length)
        message += QStringLiteral("The weekly allowance has been used up. ");
    message.truncate(length);
    SkinnablePopupContainer_AlertMessage alert(m_window.get());
    alert.header = "Server Error";
    alert.message = message;
    alert.open(m_window.get());
    // Lets pending layout events run, so that the sizes measured below are settled ones.
    QCoreApplication::processEvents();

    const QRect window = m_window->rect();
    QVERIFY(window.contains(alert.geometry()));
    QCOMPARE(alert.width(), 306);
    QVERIFY(alert.height() >= 204);
    const QScrollArea *scroller = alert.messageScroller();
    // The message keeps clear of the header and of the Close button.
    QVERIFY(scroller->geometry().top() >= alert.headerLabel()->geometry().bottom());
    QVERIFY(scroller->geometry().bottom() < alert.closeButton()->geometry().top());
    // A scroll bar's maximum is 0 when the content fits its viewport, so this tells scrolling from
    // mere growth.
    QCOMPARE(scroller->verticalScrollBar()->maximum() > 0, scrolls);
    // For the 640-high window the lower bound is 0.94 × 640 = 601.6, rounded to 602, less one
    // pixel for rounding.
    if (scrolls) {
        // Up to the window, less a margin above and below.
        QVERIFY(alert.height() >= qRound(0.94 * window.height()) - 1);
    } else {
        // Every line of the message shows at once.
        const QLabel *label = alert.messageLabel();
        // The label wraps, so its needed height depends on its width; heightForWidth() gives that
        // height for the width it really has.
        QVERIFY(label->heightForWidth(label->width()) <= scroller->viewport()->height());
        if (length > 100)
            QVERIFY(alert.height() > 204);
        else
            QCOMPARE(alert.height(), 204);
    }
}

void tst_popup::alertReadsItsTextsOnOpening()
{
    SkinnablePopupContainer_AlertMessage alert(m_window.get());
    alert.header = "First";
    alert.message = "One";
    alert.open(m_window.get());
    alert.header = "Later";
    // The text fields are plain members, and assigning one while the alert is open does not touch
    // the labels.
    QCOMPARE(alert.headerLabel()->text(), QStringLiteral("First"));
    QCOMPARE(alert.messageLabel()->text(), QStringLiteral("One"));
}

void tst_popup::ownerGoingTakesThePopup()
{
    auto *owner = new QWidget(m_window.get());
    // On the heap because the owner's end must delete it; a local would be destroyed a second time
    // on return. The QPointer turns null when that happens, and the retrying checks allow for a
    // deletion that waits for the event loop.
    QPointer<PopupContainer> popup = new SkinnablePopupContainer_AlertMessage(owner);
    popup->open(m_window.get());
    delete owner;
    QTRY_VERIFY(!popup);
    QTRY_COMPARE(m_window->childAt(5, 5), m_beneath);
}

// The tests defined below still take part: the class declaration, not the place of a definition,
// decides what runs.
QTEST_MAIN(tst_popup)
#include "tst_popup.moc"

void tst_popup::fadesArePlayed()
{
    FadesPlayed fades;
    QSignalSpy pressed(m_beneath, &QPushButton::clicked);
    const QPoint centre = m_window->rect().center();
    SkinnablePopupContainer_AlertMessage alert(m_window.get());
    alert.header = "Header";
    alert.message = "Message";
    QSignalSpy closed(&alert, &PopupContainer::closed);

    // Open at once, but not yet seen: the fade starts from nothing, dimming included.
    alert.open(m_window.get());
    QVERIFY(alert.isOpen());
    QVERIFY(alert.isFadingIn());
    QCOMPARE(alert.fadeOpacity(), 0.0);
    // At the centre the alert itself would show; at (3, 3), outside it, just the dimming would.
    // Both must match the bare button at opacity 0.
    QCOMPARE(pixelAt(*m_window, centre), pixelAt(*m_beneath, centre));
    QCOMPARE(pixelAt(*m_window, QPoint(3, 3)), pixelAt(*m_beneath, QPoint(3, 3)));
    // Fully shown in the end (within the skin's 150 ms on a machine that keeps up), then drawn
    // without a layer.
    QTRY_VERIFY_WITH_TIMEOUT(!alert.isFadingIn(), 10000);
    QCOMPARE(alert.fadeOpacity(), 1.0);
    QCOMPARE(alert.layerOpacity(), 1.0);
    const QRgb shown = pixelAt(*m_window, centre);
    QVERIFY(shown != pixelAt(*m_beneath, centre));
    // Half-way, the card blends evenly with what lies beneath it (the window under dimming
    // that is half-way too, as beside the card), its shadow not showing through.
    const QPoint onCard = alert.mapTo(m_window.get(), QPoint(12, alert.height() * 3 / 4));
    const QRgb card = pixelAt(*m_window, onCard);
    // Sets the fade by hand once the animation has ended, so the half-way picture does not depend
    // on timing.
    alert.setFadeOpacity(0.5);
    const QImage halfWay = m_window->grab().toImage();
    QVERIFY(halfWay.save(TestPaths::screenshotDir() + QStringLiteral("/popup_fade_half.png")));
    const QRgb under = halfWay.pixel(3, onCard.y());
    // An even blend is the mean of the two: with a card green of 240 over 100, 170 is expected and
    // 167 to 173 accepted. The tolerance absorbs rounding in the drawing.
    QVERIFY2(qAbs(qGreen(halfWay.pixel(onCard)) - (qGreen(card) + qGreen(under)) / 2) <= 3,
             qPrintable(QStringLiteral("%1 %2 %3").arg(qGreen(halfWay.pixel(onCard))).arg(qGreen(card)).arg(qGreen(under))));
    // Back to fully shown, so that the close below starts from a complete alert.
    alert.setFadeOpacity(1);

    // Closed at once; its picture fades out over a window that is usable meanwhile.
    alert.close(false);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!alert.isVisible());
    // The QPointer becomes null when the picture is deleted, which is how the end of the fade is
    // noticed further down.
    QPointer<FadeOutPicture> picture = m_window->findChild<FadeOutPicture *>();
    QVERIFY(picture);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::mouseClick(m_beneath, Qt::LeftButton, {}, centre);
    QCOMPARE(pressed.count(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!picture, 10000);
    QCOMPARE(pixelAt(*m_window, centre), pixelAt(*m_beneath, centre));
}

void tst_popup::fadingInActsAsShown_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("closes");
    QTest::newRow("back key") << "back" << true;
    QTest::newRow("closed by its owner") << "close" << true;
    QTest::newRow("press outside: the notice, as when shown") << "outside" << false;
}

void tst_popup::fadingInActsAsShown()
{
    QFETCH(QString, action);
    QFETCH(bool, closes);
    FadesPlayed fades;
    SkinnablePopupContainer_AlertMessage alert(m_window.get());
    QSignalSpy closed(&alert, &PopupContainer::closed);
    QSignalSpy outside(&alert, &PopupContainer::mouseDownOutside);
    alert.open(m_window.get());
    // Guards the test's premise: no event loop has run since open(), so the action below arrives
    // during the fade.
    QVERIFY(alert.isFadingIn());
    if (action == QLatin1String("back"))
        QTest::keyClick(&alert, Qt::Key_Escape);
    else if (action == QLatin1String("close"))
        alert.close(false);
    else
        QTest::mouseClick(alert.parentWidget(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(closed.count(), closes ? 1 : 0);
    QCOMPARE(alert.isOpen(), !closes);
    // A press outside gives its notice even mid-fade, while the other two actions must not raise
    // it.
    QCOMPARE(outside.count(), action == QLatin1String("outside") ? 1 : 0);
    if (closes) {
        // Closed while it came in: gone at once, with no picture left to fade.
        QVERIFY(!alert.isVisible());
        QVERIFY(!alert.isFadingIn());
        QVERIFY(!m_window->findChild<FadeOutPicture *>());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(m_window->childAt(5, 5), m_beneath);
    }
}

void tst_popup::keysStayInThePopup_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("a letter") << int(Qt::Key_A);
    QTest::newRow("Tab") << int(Qt::Key_Tab);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void tst_popup::keysStayInThePopup()
{
    // Keys sent straight at a field beneath the open pop-up, as a keyboard with the focus still
    // there would: none reaches it.
    QFETCH(int, key);
    auto *field = new QLineEdit(m_window.get());
    field->setGeometry(10, 10, 200, 40);
    // A child added to a window that is already visible stays hidden until it is shown itself.
    field->show();
    QSignalSpy entered(field, &QLineEdit::returnPressed);
    QSignalSpy pressed(m_beneath, &QPushButton::clicked);
    m_beneath->setFocus();
    SkinnablePopupContainer_AlertMessage alert(m_window.get());
    alert.open(m_window.get());
    // The two targets react to different keys: the field to Enter and letters, the button to
    // Space. Sending each key to both means that a leak shows up as text, a returnPressed or a
    // click.
    QTest::keyClick(field, Qt::Key(key));
    QTest::keyClick(m_beneath, Qt::Key(key));
    QCOMPARE(field->text(), QString());
    QCOMPARE(entered.count(), 0);
    QCOMPARE(pressed.count(), 0);
    QVERIFY(alert.isOpen());
    // The back key is the pop-up's wherever it was sent.
    QTest::keyClick(field, Qt::Key_Escape);
    QVERIFY(!alert.isOpen());
    // Closed: the keys reach the field again.
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(entered.count(), 1);
}

void tst_popup::focusStaysInsideAndComesBack()
{
    auto *field = new QLineEdit(m_window.get());
    field->setGeometry(10, 10, 200, 40);
    field->show();
    m_window->activateWindow();
    // QApplication::focusWidget() is null while no window of the application is active, so the
    // focus checks need this wait.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    field->setFocus();
    QCOMPARE(QApplication::focusWidget(), field);

    SkinnablePopupContainer_AlertMessage alert(m_window.get());
    alert.open(m_window.get());
    QVERIFY(alert.isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == &alert);
    // Tab and Backtab go round the pop-up's own controls.
    for (int i = 0; i < 4; ++i) {
        // Even rounds press Tab and odd ones Backtab, from whichever widget holds the focus at
        // that moment.
        QTest::keyClick(QApplication::focusWidget(), i % 2 ? Qt::Key_Backtab : Qt::Key_Tab);
        QWidget *now = QApplication::focusWidget();
        QVERIFY2(now == &alert || alert.isAncestorOf(now), now ? now->metaObject()->className() : "none");
    }
    // Where the rounds above end is not assumed: Tab is pressed up to four times until the Close
    // button has the focus.
    for (int i = 0; i < 4 && QApplication::focusWidget() != alert.closeButton(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), alert.closeButton());
    // From the last control round to the first (the message), not out and back.
    QTest::keyClick(alert.closeButton(), Qt::Key_Tab);
    // The cast gives both sides the same pointer type, which QCOMPARE needs.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(alert.messageScroller()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), alert.closeButton());
    // Focus given to a widget beneath, by code or a click that got through, comes back.
    field->setFocus();
    // The focus returns to the control that had it last, here Close, not to the first one in the
    // pop-up.
    QCOMPARE(QApplication::focusWidget(), alert.closeButton());
    // It goes back where it was when the pop-up closes.
    QTest::keyClick(alert.closeButton(), Qt::Key_Space);
    QVERIFY(!alert.isOpen());
    // The field held the focus when the alert opened, so it gets it back once Space has pressed
    // Close.
    QCOMPARE(QApplication::focusWidget(), field);
}
