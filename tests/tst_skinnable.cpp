/*
 * Tests how skinnable widgets find a skin, report their state to it and lay out their content by
 * its insets. Two small skins stand in for real ones: RecordingSkin logs the states it is asked to
 * paint, and StateInsetsSkin makes its insets depend on the host's width and state. LaidOutHost
 * adds one child run by a layout and one placed in layoutParts(), so both ways of following the
 * insets are seen. Painting is triggered with grab(), which renders at once and lets a test count
 * paints.
 */
#include "components/MeunField.h"
#include "platform/FlatSkin.h"
#include "platform/SkinRegistry.h"
#include "platform/SkinnableButton.h"
#include "platform/SkinnableContainer.h"

#include <QPainter>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// A skin that writes down the states it is asked to draw.
class RecordingSkin : public Skin
{
public:
    // The list is borrowed and must outlive the skin. The tests declare it before the host that
    // owns the skin, so it is destroyed after it.
    explicit RecordingSkin(QStringList *log) : m_log(log) {}
    void paint(QPainter &painter, const QWidget &host, const QString &state) const override
    {
        m_log->append(state);
        painter.fillRect(host.rect(), Qt::red);
    }
    // Four different numbers, so that swapped sides would be noticed.
    QMarginsF contentInsets(const QWidget &) const override { return {3, 4, 5, 6}; }

private:
    QStringList *m_log;
};

// Side insets a share of the host's width; more room all round while the host is disabled.
class StateInsetsSkin : public Skin
{
public:
    void paint(QPainter &, const QWidget &, const QString &) const override {}
    QMarginsF contentInsets(const QWidget &host) const override
    {
        // Whole-number division: a host 200 wide gives 10, one 300 wide gives 15.
        const qreal side = host.width() / 20;
        return m_state == QLatin1String("disabled") ? QMarginsF(2 * side, 12, 14, 16) : QMarginsF(side, 4, 5, 6);
    }
    // The state arrives here and not as an argument of contentInsets(). The host therefore has to
    // call this before it asks for the insets, or it gets those of the old state.
    void stateChanged(QWidget &, const QString &state) override { m_state = state; }

private:
    QString m_state;
};

// A host with a layout of its own and one placed by hand.
class LaidOutHost : public SkinnableContainer
{
public:
    explicit LaidOutHost(QWidget *parent)
        : SkinnableContainer(QStringLiteral("Flat"), FlatSkin::Style(), parent), byLayout(new QWidget),
          byHand(new QWidget(this))
    {
        // Installing the layout on the host makes addWidget() adopt byLayout, which was created
        // without a parent. byHand is a plain child that the layout knows nothing of. The skin is
        // set last, once both children exist.
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(byLayout);
        setSkin(std::make_unique<StateInsetsSkin>());
    }
    QWidget *byLayout;
    QWidget *byHand;

protected:
    void layoutParts() override { byHand->setGeometry(contentsRect()); }
};
}

class tst_skinnable : public QObject
{
    Q_OBJECT

private slots:
    void hostAsksItsSkinForItsState();
    void unknownSkinNameKeepsTheFallbackLook();
    void hostsTakeTheSkinAddedToTheRegistry();
    void disabledIsHalfOpacity();
    void partsFollowTheSkinInsetsAtOnce();
    void buttonStates();
};

void tst_skinnable::hostAsksItsSkinForItsState()
{
    QStringList painted;
    MeunField row;
    row.setSkin(std::make_unique<RecordingSkin>(&painted));
    row.resize(200, 40);
    QCOMPARE(row.contentsMargins(), QMargins(3, 4, 5, 6));
    row.grab();
    row.setSelected(true);
    row.grab();
    row.setEnabled(false);
    row.grab();
    // The row is still selected when it is disabled, so the last entry shows that disabled takes
    // precedence.
    QCOMPARE(painted, QStringList({"normal", "selected", "disabled"}));
}

void tst_skinnable::unknownSkinNameKeepsTheFallbackLook()
{
    FlatSkin::Style style;
    style.fill = QColor(10, 20, 30);
    SkinnableContainer host(QStringLiteral("SkinnableContainerSkin_NotYetDrawn"), style);
    QVERIFY(dynamic_cast<const FlatSkin *>(host.skin()));
    host.resize(20, 20);
    QCOMPARE(host.grab().toImage().pixelColor(10, 10), QColor(10, 20, 30));
}

void tst_skinnable::hostsTakeTheSkinAddedToTheRegistry()
{
    // The platform knows no skin of its own: a host finds whatever was added under its name.
    QStringList painted;
    // The factory keeps a reference to the local list, so hosts under this name may only be
    // created within this test.
    SkinRegistry::add(QStringLiteral("SkinnableContainerSkin_Recording"),
                      [&painted] { return std::make_unique<RecordingSkin>(&painted); });
    QVERIFY(SkinRegistry::contains(QStringLiteral("SkinnableContainerSkin_Recording")));
    QVERIFY(!SkinRegistry::contains(QStringLiteral("SkinnableContainerSkin_NotYetDrawn")));

    SkinnableContainer host(QStringLiteral("SkinnableContainerSkin_Recording"), FlatSkin::Style());
    QVERIFY(dynamic_cast<const RecordingSkin *>(host.skin()));
    host.resize(20, 20);
    QCOMPARE(host.grab().toImage().pixelColor(10, 10), QColor(Qt::red));
    QCOMPARE(host.contentsMargins(), QMargins(3, 4, 5, 6));
    QCOMPARE(painted, QStringList({"normal"}));

    // The registry goes by name alone: a button gets the skin that was registered under a
    // container's name.
    SkinnableButton button(QStringLiteral("SkinnableContainerSkin_Recording"), QStringLiteral("Send"));
    QVERIFY(dynamic_cast<const RecordingSkin *>(button.skin()));
    SkinnableButton unnamed(QStringLiteral("ButtonSkin_NotYetDrawn"), QStringLiteral("Send"));
    QVERIFY(dynamic_cast<const FlatSkin *>(unnamed.skin()));
}

void tst_skinnable::disabledIsHalfOpacity()
{
    // The host is drawn as a whole at half opacity over what lies beneath it (white here).
    QWidget window;
    window.setAutoFillBackground(true);
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, Qt::white);
    window.setPalette(pal);
    window.resize(20, 20);
    FlatSkin::Style style;
    style.fill = QColor(0, 0, 0);
    SkinnableContainer host(QStringLiteral("Flat"), style, &window);
    host.resize(20, 20);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    host.setEnabled(false);
    QCOMPARE(host.skinState(), QStringLiteral("disabled"));
    // Black at half opacity over white gives about 128. Retried, as the opacity need not be in
    // effect at the first grab.
    QTRY_VERIFY2(qAbs(window.grab().toImage().pixelColor(10, 10).red() - 128) <= 2,
                 qPrintable(window.grab().toImage().pixelColor(10, 10).name()));
}

void tst_skinnable::partsFollowTheSkinInsetsAtOnce()
{
    // No event is processed between a change and its checks: a layout pass that waits for a
    // posted request would leave the parts on the old insets.
    QWidget window;
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Sized while hidden, so the resize reaches it only as it is shown.
    auto *host = new LaidOutHost(&window);
    host->resize(200, 100);
    host->show();
    // Width 200 gives a side of 10, so the insets are 10, 4, 5 and 6: 200 - 10 - 5 = 185 wide and
    // 100 - 4 - 6 = 90 high.
    QCOMPARE(host->contentsRect(), QRect(10, 4, 185, 90));
    QCOMPARE(host->byLayout->geometry(), host->contentsRect());
    QCOMPARE(host->byHand->geometry(), host->contentsRect());

    host->setEnabled(false);
    // Disabled insets are 20, 12, 14 and 16, which leaves 200 - 34 = 166 by 100 - 28 = 72.
    QCOMPARE(host->contentsRect(), QRect(20, 12, 166, 72));
    QCOMPARE(host->byLayout->geometry(), host->contentsRect());
    QCOMPARE(host->byHand->geometry(), host->contentsRect());

    host->resize(300, 120);
    // At width 300 the side is 15 and doubled 30, so 300 - 30 - 14 = 256 and 120 - 28 = 92.
    QCOMPARE(host->byLayout->geometry(), QRect(30, 12, 256, 92));
    QCOMPARE(host->byHand->geometry(), QRect(30, 12, 256, 92));
}

void tst_skinnable::buttonStates()
{
    SkinnableButton button(QStringLiteral("ButtonSkin_Blue"), QStringLiteral("Send"));
    QCOMPARE(button.skinState(), QStringLiteral("up"));
    button.setDown(true);
    QCOMPARE(button.skinState(), QStringLiteral("down"));
    // Qt ignores setChecked() on a button that is not checkable, so this comes first.
    button.setCheckable(true);
    button.setChecked(true);
    QCOMPARE(button.skinState(), QStringLiteral("downAndSelected"));
    button.setDown(false);
    QCOMPARE(button.skinState(), QStringLiteral("upAndSelected"));
    button.setEnabled(false);
    QCOMPARE(button.skinState(), QStringLiteral("disabled"));
}

QTEST_MAIN(tst_skinnable)
#include "tst_skinnable.moc"
