/*
 * Checks the skins that SkinCatalog installs: which are registered, what they paint in each state,
 * their insets and the drawings they use. allSkins() is the table that drives the registration
 * test, the per-state test and the gallery. Most tests put a skin on a real button or on a
 * StateHost, bring it into a state, and then paint the skin alone on a transparent image to look
 * at its pixels. initTestCase() must run first, since hosts find their skins by name in the
 * registry. The remaining tests check opacity on screen, the SVG resources themselves, and save
 * screenshots.
 */
#include "ApplicationData.h"
#include "ClientFixture.h"
#include "Gridsage.h"
#include "TestPaths.h"
#include "components/MainMenu.h"
#include "components/MeunField.h"
#include "components/SkinnablePopupContainer_AlertMessage.h"
#include "components/SkinnablePopupContainer_BusyIndicator.h"
#include "platform/ActionBarButton.h"
#include "components/UsernameTopBar.h"
#include "platform/ActionBar.h"
#include "platform/Density.h"
#include "platform/FlatSkin.h"
#include "platform/PopupContainer.h"
#include "platform/SkinnableButton.h"
#include "platform/SkinRegistry.h"
#include "platform/SkinnableContainer.h"
#include "platform/Theme.h"
#include "platform/View.h"
#include "platform/ViewNavigator.h"
#include "skins/ActionBarSkin_Custom.h"
#include "skins/ButtonSkin_Blue.h"
#include "skins/ButtonSkin_SmallBlue.h"
#include "skins/SkinCatalog.h"
#include "skins/SkinnablePopupContainerSkin_AlertMessage.h"
#include "skins/SkinnableContainerSkin_GradientBackground.h"
#include "skins/SkinnableContainerSkin_MenuFieldBackground.h"
#include "skins/SkinnablePopupContainerSkin_TeamMenu.h"
#include "skins/ViewSkin_MainBackground.h"
#include "views/BaseView.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// A plain container of the right kind for a container, screen or pop-up skin, held in the
// state the suite asks for.
class StateHost : public SkinnableContainer
{
public:
    explicit StateHost(const QString &skinName, QWidget *parent = nullptr)
        : SkinnableContainer(skinName, FlatSkin::Style(), parent)
    {
    }
    // Changes what the host reports, not what it is: forcing "disabled" leaves the widget enabled,
    // so a skin's look can be checked without the effects of a real setEnabled(false). An empty
    // string hands the state back to the base class.
    void force(const QString &state)
    {
        m_forced = state;
        invalidateSkinState();
    }

protected:
    QString getCurrentSkinState() const override
    {
        // Falls back to the real state while nothing is forced. The opacity test depends on this,
        // as it uses the same class and changes the state with setEnabled().
        return m_forced.isEmpty() ? SkinnableContainer::getCurrentSkinState() : m_forced;
    }

private:
    QString m_forced;
};

// A screen in one of the ask screen's states.
class StatedView : public View
{
public:
    StatedView() : View(QStringLiteral("ViewSkin_MainBackground"), FlatSkin::Style()) {}
    // Stores the state and has it asked for again; getCurrentSkinState() below is where the view
    // picks it up. Without the invalidation the skin would stay in the state it was last given.
    void setState(const QString &state)
    {
        m_state = state;
        invalidateSkinState();
    }

protected:
    QString getCurrentSkinState() const override { return m_state.isEmpty() ? View::getCurrentSkinState() : m_state; }

private:
    QString m_state;
};

// Content of a container: it paints itself black.
class BlackSquare : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // Opaque black over its full area, so the colour seen in a grab of the window gives the
    // opacity it was drawn with directly: 0 at full strength over white, 128 at half.
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Qt::black); }
};

bool isButtonSkin(const QString &name)
{
    return name.startsWith(QLatin1String("ButtonSkin_"));
}

// Puts a real button into a named state; the paint pass commits it to the skin.
void applyButtonState(SkinnableButton &button, const QString &state)
{
    // The state name is taken apart to set the real properties. "downAndSelected" gives enabled,
    // checked and down; "disabled" gives a released, unchecked button that is not enabled.
    button.setEnabled(state != QLatin1String("disabled"));
    // Comes before setChecked(), which Qt ignores on a button that is not checkable. For a state
    // without "Selected" it also clears the check left by an earlier state, so one button can be
    // taken through several states.
    button.setCheckable(state.endsWith(QLatin1String("Selected")));
    button.setChecked(state.endsWith(QLatin1String("Selected")));
    button.setDown(state.startsWith(QLatin1String("down")));
    // The image is thrown away. Rendering at once is what brings committedSkinState() and the
    // border up to date before the caller looks at them.
    button.grab();
}

struct SkinStates {
    const char *skin;
    QStringList states;
};

// These lists are defined above allSkins() in the same file and so are built before any test calls
// it. Its table, a static within the function, copies them on the first call.
const QStringList containerStates{"normal", "disabled"};
const QStringList selectableStates{"normal", "disabled", "selected"};
const QStringList popupStates{"normal", "disabled", "closed", "disabledAndClosed"};
const QStringList buttonStates{"up", "down", "disabled", "upAndSelected", "downAndSelected"};

// Every skin and the states it draws.
const QList<SkinStates> &allSkins()
{
    // A skin added to the catalogue needs a row here, or everySkinIsRegistered() fails. The states
    // listed are those that paintsEachState() tries and the gallery shows, so a state left out of
    // a row is not painted by either.
    static const QList<SkinStates> skins = {
        {"SkinnableContainerSkin_GradientBackground", selectableStates},
        {"SkinnableContainerSkin_SmallerGradientBackground", selectableStates},
        {"SkinnableContainerSkin_SmallestGradientBackground", selectableStates},
        {"SkinnableContainerSkin_MenuFieldBackground", selectableStates},
        {"SkinnableContainerSkin_MenuTitleBackground", containerStates},
        {"SkinnableContainerSkin_UsernameBackground", containerStates},
        {"SkinnableContainerSkin_GridsageBackground", containerStates},
        {"SkinnableContainerSkin_MainMenu", selectableStates},
        {"SkinnableContainerSkin_BusyGroup", containerStates},
        {"ViewSkin_MainBackground", {"normal", "disabled", "double", "triple"}},
        {"SkinnablePopupContainerSkin_AlertMessage", popupStates},
        {"SkinnablePopupContainerSkin_TeamMenu", popupStates},
        {"ActionBarSkin_Custom", containerStates},
        {"ButtonSkin_SmallBlue", buttonStates},
        {"ButtonSkin_Blue", buttonStates},
    };
    return skins;
}

// The skin drawn alone on a transparent image, for the host's size and state.
QImage paintAlone(const Skin &skin, const QWidget &host, const QString &state)
{
    // Starts from full transparency, so any alpha above zero afterwards was put there by the skin.
    // Neither the host's children nor the opacity of a disabled host play a part, because only the
    // skin's paint() is called.
    QImage image(host.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    skin.paint(p, host, state);
    return image;
}

// Counts pixels with any alpha at all, so soft edges and faint shading count as much as solid
// areas. The comparison yields 0 or 1, which is added to the sum.
int paintedPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0;
    return count;
}

// Gives an empty string both for a skin of another kind and for one that has no border yet, so a
// comparison with a real name fails in either case without a crash.
QString borderName(const SkinnableButton &button)
{
    const auto *skin = dynamic_cast<const MobileButtonSkin *>(button.skin());
    return skin && skin->border() ? skin->border()->drawingClass().name : QString();
}

// Returns -1 for a skin that is not a MobileButtonSkin, to keep it apart from one that has made no
// borders. Tests compare differences between two readings, so the number made during construction
// does not matter.
int bordersMade(const SkinnableButton &button)
{
    const auto *skin = dynamic_cast<const MobileButtonSkin *>(button.skin());
    return skin ? skin->bordersMade() : -1;
}

QWidget *sampleContent(const QString &skin, QWidget *host)
{
    auto *label = new QLabel(host);
    // These two skins are dark, so the sample text on them turns white. Matching by part of the
    // name means that any other skin with such a part in its name would get white text too.
    const bool dark = skin.contains(QLatin1String("BusyGroup")) || skin.contains(QLatin1String("ActionBar"));
    label->setText(dark ? QStringLiteral("Please wait...") : QStringLiteral("Sample"));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, dark ? Qt::white : QColor(0x17, 0x21, 0x33));
    label->setPalette(pal);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Every skin in each of its states, one row per skin.
class SkinGallery : public QWidget
{
public:
    SkinGallery()
    {
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor(0xE9, 0xEE, 0xF5));
        setPalette(pal);
        auto *grid = new QGridLayout(this);
        grid->setContentsMargins(16, 16, 16, 16);
        grid->setHorizontalSpacing(14);
        grid->setVerticalSpacing(10);
        int row = 0;
        for (const SkinStates &entry : allSkins()) {
            const QString skin = QString::fromLatin1(entry.skin);
            // Breaks the name at its first underscore, so "ButtonSkin_Blue" takes two lines,
            // "ButtonSkin" and "_Blue", and the first column of the grid stays narrow.
            auto *name = new QLabel(skin.section(QLatin1Char('_'), 0, 0) + QLatin1String("\n_")
                                        + skin.section(QLatin1Char('_'), 1),
                                    this);
            QFont f = name->font();
            f.setPixelSize(11);
            name->setFont(f);
            grid->addWidget(name, row, 0);
            // Column 0 holds the skin's name, so the states start at 1. Rows differ in length,
            // from two states to five, and the cells after the last one stay empty.
            int column = 1;
            for (const QString &state : entry.states) {
                auto *cell = new QWidget(this);
                auto *stack = new QVBoxLayout(cell);
                stack->setContentsMargins(0, 0, 0, 0);
                stack->setSpacing(3);
                stack->addWidget(makeHost(skin, state, cell));
                auto *caption = new QLabel(state, cell);
                caption->setFont(f);
                caption->setAlignment(Qt::AlignCenter);
                stack->addWidget(caption);
                grid->addWidget(cell, row, column++);
            }
            ++row;
        }
    }

private:
    // Picks one of three kinds of host. Button skins go on a real button that is brought into the
    // state through its properties. The action bar's skin comes with a real ActionBar, which knows
    // just enabled and disabled. The other skins go on a StateHost, which takes any state by name.
    static QWidget *makeHost(const QString &skin, const QString &state, QWidget *parent)
    {
        const QSize size(150, skin.startsWith(QLatin1String("ViewSkin")) ? 110 : 52);
        if (isButtonSkin(skin)) {
            auto *button = new SkinnableButton(skin, QStringLiteral("Close"), parent);
            button->setFixedSize(size.width(), 40);
            applyButtonState(*button, state);
            return button;
        }
        if (skin == QLatin1String("ActionBarSkin_Custom")) {
            auto *bar = new ActionBar(parent);
            bar->setFixedSize(size);
            auto *title = new QLabel(QStringLiteral("GRIDSAGE"));
            QPalette pal = title->palette();
            pal.setColor(QPalette::WindowText, Qt::white);
            title->setPalette(pal);
            bar->addTitleItem(title);
            // The skin's two states in allSkins() are "normal" and "disabled", so the enabled flag
            // is enough to show both.
            bar->setEnabled(state != QLatin1String("disabled"));
            return bar;
        }
        auto *host = new StateHost(skin, parent);
        host->setFixedSize(size);
        // Placed by hand: the skins' insets follow the gallery's (large) window.
        sampleContent(skin, host)->setGeometry(QRect(QPoint(0, 0), size));
        host->force(state);
        return host;
    }
};
}

class tst_skins : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everySkinIsRegistered();
    void alertBandFollowsTheCardCorners_data();
    void alertBandFollowsTheCardCorners();
    void borderDrawingsStayInsideTheirShape_data();
    void borderDrawingsStayInsideTheirShape();
    void paintsEachState_data();
    void paintsEachState();
    void containerInsetsFollowTheScreen_data();
    void containerInsetsFollowTheScreen();
    void menuRowInsetFollowsTheScreen();
    void disabledContainerIsHalfOpacityButScreenIsNot_data();
    void disabledContainerIsHalfOpacityButScreenIsNot();
    void closedPopupShowsNothing();
    void selectedLooks();
    void hostStateChangesReachTheSkin();
    void smallBlueSwapsBorders();
    void blueKeepsTheDownDrawingWhenDisabled();
    void borderByState_data();
    void borderByState();
    void densityChoosesBordersAndSettings_data();
    void densityChoosesBordersAndSettings();
    void borderCoversTheWholeButton_data();
    void borderCoversTheWholeButton();
    void teamMenuInsetsAndImage();
    void actionBarTopbarFillsTheBar();
    void vectorAssets_data();
    void vectorAssets();
    void busyPanelLook();
    void screenBackgroundInEveryState();
    void galleryScreenshot();
    void screenScreenshots();
};

void tst_skins::initTestCase()
{
    // Fills the registry once, ahead of all tests. A host created before this would find nothing
    // under its name and keep the fallback look.
    SkinCatalog::install();
}

void tst_skins::everySkinIsRegistered()
{
    QStringList expected;
    for (const SkinStates &entry : allSkins()) {
        const QString name = QString::fromLatin1(entry.skin);
        expected << name;
        // Being listed is not enough: the factory must also deliver a skin when it is asked to.
        QVERIFY2(SkinRegistry::contains(name), qPrintable(name));
        QVERIFY2(SkinRegistry::create(name) != nullptr, qPrintable(name));
    }
    expected.sort();
    // Both lists are compared whole, so a skin registered without a row in allSkins() fails as
    // surely as a missing one. It also means that a test running before this one must not add
    // skins to the registry. The expected names are sorted because the two lists are compared in
    // that order.
    QCOMPARE(SkinCatalog::names(), expected);
    QCOMPARE(SkinRegistry::names(), expected);
    // An unknown name yields null here. The fallback look is the host's affair and not the
    // registry's.
    QVERIFY(!SkinRegistry::create(QStringLiteral("ButtonSkin_Purple")));
}

void tst_skins::paintsEachState_data()
{
    QTest::addColumn<QString>("skin");
    QTest::addColumn<QString>("state");
    for (const SkinStates &entry : allSkins())
        for (const QString &state : entry.states)
            QTest::addRow("%s %s", entry.skin, qPrintable(state)) << QString::fromLatin1(entry.skin) << state;
}

void tst_skins::paintsEachState()
{
    QFETCH(QString, skin);
    QFETCH(QString, state);
    QWidget window;
    window.resize(360, 640);
    const bool closed = FlatSkin::isClosedState(state);
    if (isButtonSkin(skin)) {
        SkinnableButton button(skin, QStringLiteral("Close"), &window);
        button.resize(144, 40);
        applyButtonState(button, state);
        QCOMPARE(button.committedSkinState(), state);
        // More than half of the button's 5760 pixels must be painted, that is over 2880. The skin
        // is painted for the state that was really committed, which the line above makes sure of.
        QVERIFY(paintedPixels(paintAlone(*button.skin(), button, state)) > 144 * 40 / 2);
        return;
    }
    StateHost host(skin, &window);
    host.resize(200, 60);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Forced once the window is up, so the change must reach a host that is already on screen and
    // not just one that is being built.
    host.force(state);
    QCOMPARE(host.skinState(), state);
    const int painted = paintedPixels(paintAlone(*host.skin(), host, state));
    // The closed states of the pop-up skins must paint nothing whatsoever. The others must cover
    // over 6000 of the 12000 pixels, which leaves room for rounded corners and margins.
    if (closed)
        QCOMPARE(painted, 0);
    else
        QVERIFY2(painted > 200 * 60 / 2, qPrintable(QString::number(painted)));
}

void tst_skins::containerInsetsFollowTheScreen_data()
{
    QTest::addColumn<QString>("skin");
    QTest::addColumn<qreal>("fraction");
    // The fraction applies to the window on both axes. At 640 by 960, the 0.02 of "gradient" gives
    // 12.8 at the sides and 19.2 at the top and bottom.
    QTest::newRow("gradient") << "SkinnableContainerSkin_GradientBackground" << 0.02;
    QTest::newRow("smallest gradient") << "SkinnableContainerSkin_SmallestGradientBackground" << 0.003;
    QTest::newRow("smaller gradient") << "SkinnableContainerSkin_SmallerGradientBackground" << 0.01;
    QTest::newRow("menu row") << "SkinnableContainerSkin_MenuFieldBackground" << 0.01;
    QTest::newRow("menu title") << "SkinnableContainerSkin_MenuTitleBackground" << 0.01;
    QTest::newRow("user bar") << "SkinnableContainerSkin_UsernameBackground" << 0.02;
    QTest::newRow("best of week") << "SkinnableContainerSkin_GridsageBackground" << 0.02;
    QTest::newRow("main menu") << "SkinnableContainerSkin_MainMenu" << 0.0;
}

void tst_skins::containerInsetsFollowTheScreen()
{
    QFETCH(QString, skin);
    QFETCH(qreal, fraction);
    QWidget screen;
    screen.resize(640, 960);
    // Two hosts of very different width must get the same insets. If the skin measured the host
    // instead of the window, 0.02 would give 2.4 and 10 at the sides, and neither is 12.8.
    for (int hostWidth : {120, 500}) {
        StateHost host(skin, &screen);
        host.resize(hostWidth, 50);
        const QMarginsF insets = host.skin()->contentInsets(host);
        QCOMPARE(insets.left(), fraction * 640);
        QCOMPARE(insets.right(), fraction * 640);
        QCOMPARE(insets.top(), fraction * 960);
        QCOMPARE(insets.bottom(), fraction * 960);
    }
}

void tst_skins::menuRowInsetFollowsTheScreen()
{
    // A real menu row on a screen 640 wide, whatever its own width.
    QWidget screen;
    screen.resize(640, 960);
    MeunField row(&screen);
    row.resize(300, 50);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    // The skin answers in fractions, 0.01 * 640 = 6.4, but a widget's margins are whole pixels.
    // The host rounds to the nearest: 6.4 becomes 6 and the 9.6 at the top becomes 10.
    QCOMPARE(row.skin()->contentInsets(row).left(), 6.4);
    QCOMPARE(row.contentsMargins().left(), 6);
    QCOMPARE(row.contentsMargins().top(), 10);
}

void tst_skins::disabledContainerIsHalfOpacityButScreenIsNot_data()
{
    // How the container that holds a black square is put into a white window, and the grey that
    // the square shows over white: 0 black, 128 at half (and never a quarter, 191).
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("grey");
    QTest::newRow("enabled") << "enabled" << 0;
    QTest::newRow("disabled, its content too") << "disabled" << 128;
    QTest::newRow("disabled, with a drop shadow") << "shadow" << 128;
    QTest::newRow("inside a disabled container: half, not a quarter") << "nested" << 128;
    QTest::newRow("disabled on its own inside a disabled one") << "both" << 128;
    QTest::newRow("disabled on its own inside one that comes back") << "own" << 128;
    QTest::newRow("its disabled container enabled again") << "back" << 0;
    QTest::newRow("in a disabled screen") << "screen" << 128;
}

void tst_skins::disabledContainerIsHalfOpacityButScreenIsNot()
{
    QFETCH(QString, setup);
    QFETCH(int, grey);
    // Declared first and so destroyed last. The screen, the outer container and the container may
    // become its children, and a parent that went before them would delete objects that live on
    // the stack. For the same reason the containers are declared from the outside in.
    QWidget window;
    window.resize(300, 300);
    window.setAutoFillBackground(true);
    window.setPalette(QPalette(Qt::white));
    StatedView screen;
    StateHost outer(QStringLiteral("NoSuchSkin"));
    // Where the container goes: straight into the window for "enabled", "disabled" and "shadow",
    // into the screen's content area for "screen", and into the outer container for the other four
    // setups.
    QWidget *place = &window;
    // Here the screen itself is what gets disabled. It is expected to keep its look while the
    // container inside it drops to half.
    if (setup == QLatin1String("screen")) {
        screen.setParent(&window);
        screen.setGeometry(0, 0, 300, 300);
        place = screen.contentArea();
    } else if (setup != QLatin1String("enabled") && setup != QLatin1String("disabled") && setup != QLatin1String("shadow")) {
        outer.setParent(&window);
        outer.setGeometry(0, 0, 300, 300);
        place = &outer;
    }
    // A transparent skin: only the black square inside it shows.
    StateHost container(QStringLiteral("NoSuchSkin"), place);
    container.setGeometry(20, 20, 200, 200);
    BlackSquare square(&container);
    square.setGeometry(50, 50, 100, 100);
    if (setup == QLatin1String("shadow"))
        container.setDropShadow(40, QPointF(0, 12), QColor(0, 0, 0, 200));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A point 20 pixels up and left of the square. It lies inside the container, whose edge is 50
    // away, but outside the square, so it shows what lies behind the container.
    const QPoint beside = square.mapTo(&window, QPoint(-20, -20));
    // Taken while everything is still enabled. It is the reference for both halves of mismatch():
    // what the square should blend with and what must not change.
    const QRgb backdrop = window.grab().toImage().pixel(beside);

    if (setup == QLatin1String("disabled") || setup == QLatin1String("shadow"))
        container.setEnabled(false);
    else if (setup == QLatin1String("both")) {
        // Both levels are disabled on their own here. If each applied its own half, the square
        // would come out at a quarter, which is what this row guards against.
        container.setEnabled(false);
        outer.setEnabled(false);
    }
    else if (setup == QLatin1String("nested"))
        outer.setEnabled(false);
    else if (setup == QLatin1String("own") || setup == QLatin1String("back")) {
        // In Qt a widget that was disabled explicitly stays so when its parent is enabled again,
        // while one that was disabled through its parent comes back. "own" therefore ends at half
        // opacity and "back" at full.
        if (setup == QLatin1String("own"))
            container.setEnabled(false);
        outer.setEnabled(false);
        outer.setEnabled(true);
    } else if (setup == QLatin1String("screen"))
        screen.setEnabled(false);
    // The container must report "disabled" even where only an ancestor was disabled, as in
    // "nested" and "screen".
    QCOMPARE(container.skinState(), grey ? QStringLiteral("disabled") : QStringLiteral("normal"));

    // The layer takes effect on the next pass of the event loop, as on a screen.
    // At half, the square shows half of the backdrop beside it (white, or the screen's own
    // background, which a disabled screen keeps); a quarter would show three quarters of it.
    const QPoint centre = square.mapTo(&window, square.rect().center());
    // Adds up two deviations: the square's centre from half the backdrop, and the point beside it
    // from the backdrop itself. On white, 255 / 2 gives 127; a square at a quarter would show
    // about 191 and miss by 64, far beyond the 2 allowed. The green channel stands for the
    // brightness.
    const auto mismatch = [&] {
        const QImage shown = window.grab().toImage();
        const int expected = grey ? qGreen(backdrop) / 2 : 0;
        return qAbs(qGreen(shown.pixel(centre)) - expected) + qAbs(qGreen(shown.pixel(beside)) - qGreen(backdrop));
    };
    QTRY_VERIFY2(mismatch() <= 2, qPrintable(QString::number(mismatch())));
    if (setup == QLatin1String("screen")) {
        // The screen itself keeps its look.
        const QImage normal = paintAlone(*screen.skin(), screen, QStringLiteral("normal"));
        // The skin must paint the same picture for "disabled" as for "normal". The state is
        // checked as well, to show that the screen really was disabled and did not just look
        // unchanged for want of a change.
        QCOMPARE(paintAlone(*screen.skin(), screen, screen.skinState()), normal);
        QCOMPARE(screen.skinState(), QStringLiteral("disabled"));
    }
}

void tst_skins::closedPopupShowsNothing()
{
    QWidget window;
    window.resize(360, 640);
    for (const char *skin : {"SkinnablePopupContainerSkin_AlertMessage", "SkinnablePopupContainerSkin_TeamMenu"}) {
        PopupContainer popup(QString::fromLatin1(skin), FlatSkin::Style(), &window);
        popup.setMinimumSize(300, 200);
        // Opened first, so that "closed" is reached by a real close(). The paint check in the open
        // state shows that the skin draws something at all, without which the zeros below would
        // prove nothing.
        popup.open(&window);
        QCOMPARE(popup.skinState(), QStringLiteral("normal"));
        QVERIFY(paintedPixels(paintAlone(*popup.skin(), popup, popup.skinState())) > 0);
        popup.close();
        QCOMPARE(popup.skinState(), QStringLiteral("closed"));
        QCOMPARE(paintedPixels(paintAlone(*popup.skin(), popup, popup.skinState())), 0);
        // Disabling a pop-up that is already closed must give the combined state, which the skin
        // has to treat as closed too and leave empty.
        popup.setEnabled(false);
        QCOMPARE(popup.skinState(), QStringLiteral("disabledAndClosed"));
        QCOMPARE(paintedPixels(paintAlone(*popup.skin(), popup, popup.skinState())), 0);
        // Four fades, between the open and the closed states.
        QCOMPARE(popup.skin()->fades().size(), 4);
    }
}

void tst_skins::selectedLooks()
{
    QWidget window;
    window.resize(360, 640);
    for (const char *skin : {"SkinnableContainerSkin_GradientBackground", "SkinnableContainerSkin_SmallerGradientBackground",
                             "SkinnableContainerSkin_SmallestGradientBackground"}) {
        StateHost card(QString::fromLatin1(skin), &window);
        // At a height of 101 the rows run from 0 to 100. The samples at 3 and 97 sit near the two
        // ends of the gradient but clear of the very edge.
        card.resize(200, 101);
        const QImage normal = paintAlone(*card.skin(), card, QStringLiteral("normal"));
        const QImage selected = paintAlone(*card.skin(), card, QStringLiteral("selected"));
        // The gradient's second colour, at the bottom; the top stays.
        for (const QImage *image : {&normal, &selected})
            QVERIFY(qGray(image->pixel(100, 3)) > 240);
        // Row 97 is not quite the end of the gradient, so the colour there may differ from the
        // final one by up to 11 in each channel.
        const QColor bottom = selected.pixelColor(100, 97);
        const QColor brown = SkinnableContainerSkin_GradientBackground::selectedSecondColour;
        QVERIFY2(qAbs(bottom.red() - brown.red()) < 12 && qAbs(bottom.green() - brown.green()) < 12
                     && qAbs(bottom.blue() - brown.blue()) < 12,
                 qPrintable(bottom.name()));
        // The same spot in the normal state must be light, which shows that the brown comes from
        // the selection.
        QVERIFY(normal.pixelColor(100, 97).blue() > 200);
    }
    StateHost row(QStringLiteral("SkinnableContainerSkin_MenuFieldBackground"), &window);
    row.resize(200, 40);
    // A menu row changes its whole fill from white to grey, without a gradient, so the centre can
    // be compared exactly.
    QCOMPARE(paintAlone(*row.skin(), row, QStringLiteral("selected")).pixelColor(100, 20), QColor(0x88, 0x88, 0x88));
    QCOMPARE(paintAlone(*row.skin(), row, QStringLiteral("normal")).pixelColor(100, 20), QColor(Qt::white));
    StateHost menu(QStringLiteral("SkinnableContainerSkin_MainMenu"), &window);
    menu.resize(200, 40);
    // For this skin "selected" is a state without a look of its own, so both images must match
    // pixel for pixel.
    QCOMPARE(paintAlone(*menu.skin(), menu, QStringLiteral("selected")),
             paintAlone(*menu.skin(), menu, QStringLiteral("normal")));
}

void tst_skins::hostStateChangesReachTheSkin()
{
    // A real menu row with its own default skin: pressed, released, disabled while pressed.
    QWidget window;
    window.resize(360, 640);
    MeunField row(&window);
    row.resize(300, 50);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(dynamic_cast<const SkinnableContainerSkin_MenuFieldBackground *>(row.skin()));
    // Grabs the row anew on each call, so it shows the look after the latest change. The same spot
    // is sampled each time, a third of the way across and halfway down.
    auto centre = [&] { return row.grab().toImage().pixelColor(row.width() / 3, row.height() / 2); };
    QCOMPARE(centre(), QColor(Qt::white));
    QTest::mousePress(&row, Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(row.skinState(), QStringLiteral("selected"));
    QCOMPARE(centre(), QColor(0x88, 0x88, 0x88));
    // The row is still held down at this point. Disabled takes precedence over selected, so the
    // pressed grey must go even though no release has come.
    row.setEnabled(false);
    QCOMPARE(row.skinState(), QStringLiteral("disabled"));
    QVERIFY(centre() != QColor(0x88, 0x88, 0x88));
    // Enabled again before the release, because a disabled widget does not get mouse events in Qt
    // and the row would never learn that it was let go.
    row.setEnabled(true);
    QTest::mouseRelease(&row, Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(row.skinState(), QStringLiteral("normal"));
    QCOMPARE(centre(), QColor(Qt::white));

    // A real button: a press and a release by the mouse.
    SkinnableButton button(QStringLiteral("ButtonSkin_SmallBlue"), QStringLiteral("Close"), &window);
    button.resize(144, 40);
    button.show();
    // Created after the button is shown, so states committed on the way there are not counted. The
    // press and the release then make exactly the two signals checked below.
    QSignalSpy committed(&button, &SkinnableButton::skinStateChanged);
    QTest::mousePress(&button, Qt::LeftButton);
    QCOMPARE(button.committedSkinState(), QStringLiteral("down"));
    QCOMPARE(borderName(button), QStringLiteral("d_large"));
    QTest::mouseRelease(&button, Qt::LeftButton);
    QCOMPARE(button.committedSkinState(), QStringLiteral("up"));
    QCOMPARE(committed.count(), 2);
    button.setEnabled(false);
    QCOMPARE(button.committedSkinState(), QStringLiteral("disabled"));
}

void tst_skins::smallBlueSwapsBorders()
{
    QWidget window;
    window.resize(360, 640);
    SkinnableButton button(QStringLiteral("ButtonSkin_SmallBlue"), QStringLiteral("Close"), &window);
    button.resize(144, 40);
    QCOMPARE(borderName(button), QStringLiteral("large"));
    // Construction has already made one or more borders, so the counts that follow are relative to
    // this reading.
    const int first = bordersMade(button);
    applyButtonState(button, QStringLiteral("down"));
    QCOMPARE(borderName(button), QStringLiteral("d_large"));
    // One more drawing is made per change of border: "down" brings the count to first + 1, "up" to
    // first + 2, the second "down" to first + 3 and "disabled" to first + 4. Old drawings are not
    // kept for another use.
    QCOMPARE(bordersMade(button), first + 1);
    applyButtonState(button, QStringLiteral("up"));
    // A new released drawing, not the first one again.
    QCOMPARE(borderName(button), QStringLiteral("large"));
    QCOMPARE(bordersMade(button), first + 2);
    // Down, then disabled: back to the released look.
    applyButtonState(button, QStringLiteral("down"));
    // Goes straight from pressed to disabled, since this skin must swap back to the released
    // drawing there. ButtonSkin_Blue is expected to do the opposite.
    applyButtonState(button, QStringLiteral("disabled"));
    QCOMPARE(borderName(button), QStringLiteral("large"));
    QCOMPARE(bordersMade(button), first + 4);
}

void tst_skins::blueKeepsTheDownDrawingWhenDisabled()
{
    QWidget window;
    window.resize(360, 640);
    SkinnableButton button(QStringLiteral("ButtonSkin_Blue"), QStringLiteral("Ask"), &window);
    button.resize(200, 50);
    applyButtonState(button, QStringLiteral("down"));
    const auto *skin = dynamic_cast<const MobileButtonSkin *>(button.skin());
    QVERIFY(skin);
    // Remembers the drawing's address. Comparing it later shows that the very same object is still
    // in use, which equal names alone would not; the unchanged count of borders made says the same
    // from the other side.
    const SvgDrawing *downDrawing = skin->border();
    const int made = skin->bordersMade();
    applyButtonState(button, QStringLiteral("disabled"));
    QCOMPARE(button.committedSkinState(), QStringLiteral("disabled"));
    QCOMPARE(borderName(button), QStringLiteral("d_large"));
    QCOMPARE(skin->border(), downDrawing);
    QCOMPARE(skin->bordersMade(), made);
}

void tst_skins::borderByState_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("smallBlue");
    QTest::addColumn<QString>("blue");
    QTest::newRow("up") << "up" << "large" << "large";
    QTest::newRow("down") << "down" << "d_large" << "d_large";
    // The two skins part ways in this row and in the selected ones. Small blue shows its pressed
    // drawing while selected and its released one when disabled; blue does the reverse. As each
    // row starts with fresh skins, blue's pressed drawing for "disabled" does not hang on an
    // earlier press.
    QTest::newRow("disabled") << "disabled" << "large" << "d_large";
    QTest::newRow("upAndSelected") << "upAndSelected" << "d_large" << "large";
    QTest::newRow("downAndSelected") << "downAndSelected" << "d_large" << "large";
    // A state that neither skin knows must fall back to the released border and not leave the
    // button without one.
    QTest::newRow("a state neither names") << "hovered" << "large" << "large";
}

void tst_skins::borderByState()
{
    QFETCH(QString, state);
    QFETCH(QString, smallBlue);
    QFETCH(QString, blue);
    QWidget host;
    host.resize(100, 40);
    ButtonSkin_SmallBlue small;
    ButtonSkin_Blue big;
    for (MobileButtonSkin *skin : {static_cast<MobileButtonSkin *>(&small), static_cast<MobileButtonSkin *>(&big)}) {
        // The order matters: stateChanged() tells the skin the state, and layout() follows before
        // the border is looked at. No button is involved; a plain widget serves as the host, so
        // the choice of border is tested by itself.
        skin->stateChanged(host, state);
        skin->layout(host);
    }
    // The class that the skin names for the state and the one of the border it really holds are
    // checked apart, as a skin could name the right one and still keep the old drawing.
    QCOMPARE(small.getBorderClassForCurrentState().name, smallBlue);
    QCOMPARE(small.border()->drawingClass().name, smallBlue);
    QCOMPARE(big.border()->drawingClass().name, blue);
}

void tst_skins::densityChoosesBordersAndSettings_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QString>("up");
    QTest::addColumn<QString>("down");
    QTest::addColumn<QString>("package");
    QTest::addColumn<QSizeF>("viewBox");
    QTest::addColumn<qreal>("padding");
    QTest::addColumn<qreal>("borderSize");
    QTest::addColumn<QSizeF>("smallBlueSize");
    QTest::addColumn<QSizeF>("blueSize");
    QTest::newRow("320") << 320 << "large" << "d_large" << "mobile320" << QSizeF(578, 79) << 20.0 << 2.0
                         << QSizeF(48, 64) << QSizeF(64, 86);
    QTest::newRow("240") << 240 << "med" << "d_med" << "mobile240" << QSizeF(426, 58) << 15.0 << 1.0
                         << QSizeF(36, 48) << QSizeF(48, 65);
    QTest::newRow("160") << 160 << "sm" << "d_sm" << "mobile160" << QSizeF(219, 59) << 10.0 << 1.0
                         << QSizeF(28, 32) << QSizeF(32, 43);
    // A density that matches none of the three known ones gets the same drawings and sizes as 160,
    // even when it is higher than 320.
    QTest::newRow("480 (any other)") << 480 << "sm" << "d_sm" << "mobile160" << QSizeF(219, 59) << 10.0
                                     << 1.0 << QSizeF(28, 32) << QSizeF(32, 43);
}

void tst_skins::densityChoosesBordersAndSettings()
{
    QFETCH(int, dpi);
    QFETCH(QString, up);
    QFETCH(QString, down);
    QFETCH(QString, package);
    QFETCH(QSizeF, viewBox);
    QFETCH(qreal, padding);
    QFETCH(qreal, borderSize);
    QFETCH(QSizeF, smallBlueSize);
    QFETCH(QSizeF, blueSize);
    ButtonSkin_SmallBlue small(dpi);
    ButtonSkin_Blue big(dpi);
    for (const MobileButtonSkin *skin : {static_cast<const MobileButtonSkin *>(&small),
                                         static_cast<const MobileButtonSkin *>(&big)}) {
        QCOMPARE(skin->upBorderSkin.name, up);
        QCOMPARE(skin->downBorderSkin.name, down);
        for (const SvgDrawing::Class &c : {skin->upBorderSkin, skin->downBorderSkin}) {
            // Package and name fill the two places in the path, as in
            // ":/skins/mobile320/assets/large.svg". Opening the drawing right after proves that
            // the file really is among the resources.
            QCOMPARE(c.resource, QStringLiteral(":/skins/%1/assets/%2.svg").arg(package, c.name));
            const SvgDrawing drawing(c);
            QVERIFY2(drawing.isValid(), qPrintable(c.resource));
            QCOMPARE(drawing.viewBox().size(), viewBox);
        }
        QCOMPARE(skin->layoutSettings().padding, padding);
        QCOMPARE(skin->layoutSettings().borderSize, borderSize);
    }
    QCOMPARE(small.defaultSize(), smallBlueSize);
    QCOMPARE(big.defaultSize(), blueSize);

    // The button's layout counts the border's thickness and the padding on each side: the
    // label's room and the measured size of a button with a long label.
    const QString label = QStringLiteral("A label long enough to be wider than any default size");
    for (const bool smallBlue : {true, false}) {
        // Starts with a name that no skin is registered under and then sets the skin by hand. That
        // is how the density of the row gets in, as a skin fetched by name would choose its own.
        SkinnableButton button(QStringLiteral("Unskinned"), label);
        if (smallBlue)
            button.setSkin(std::make_unique<ButtonSkin_SmallBlue>(dpi));
        else
            button.setSkin(std::make_unique<ButtonSkin_Blue>(dpi));
        // Border and padding add up on each side before they are converted to pixels: 2 + 20 = 22
        // for 320, 1 + 15 = 16 for 240 and 1 + 10 = 11 for 160.
        const qreal side = Density::px(borderSize + padding);
        QCOMPARE(button.skin()->contentInsets(button), QMarginsF(side, side, side, side));
        const QFontMetrics metrics(button.font());
        // Holds only because the label is wider than the default size; with a short one the
        // default width would decide. The text's advance plus both sides is then the full width.
        QCOMPARE(button.sizeHint().width(), qRound(metrics.horizontalAdvance(label) + 2 * side));
    }
}

void tst_skins::borderCoversTheWholeButton_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("alert button") << QSize(144, 40);
    QTest::newRow("wide and short") << QSize(330, 24);
    QTest::newRow("narrow and tall") << QSize(30, 90);
    QTest::newRow("tiny") << QSize(3, 3);
}

void tst_skins::borderCoversTheWholeButton()
{
    QFETCH(QSize, size);
    QWidget window;
    window.resize(360, 640);
    for (const char *name : {"ButtonSkin_SmallBlue", "ButtonSkin_Blue"}) {
        SkinnableButton button(QString::fromLatin1(name), QStringLiteral("Go"), &window);
        button.resize(size);
        applyButtonState(button, QStringLiteral("down"));
        const auto *skin = dynamic_cast<const MobileButtonSkin *>(button.skin());
        // The drawing must be stretched to the button's exact size, whatever its own proportions.
        // The data rows range from very wide to very tall to make a drawing that keeps its shape
        // show up.
        QCOMPARE(skin->border()->geometry(), QRectF(QPointF(0, 0), size));
        const QImage image = paintAlone(*skin, button, button.committedSkinState());
        // Filled in the middle and along the middle row from end to end, nothing outside.
        QVERIFY(qAlpha(image.pixel(size.width() / 2, size.height() / 2)) > 200);
        // On a very small button the two sample points near the ends would nearly meet or lie in
        // the rounding, so the 3 by 3 row gets just the check in the middle.
        if (size.width() > 20)
            QVERIFY(qAlpha(image.pixel(2, size.height() / 2)) > 0
                    && qAlpha(image.pixel(size.width() - 3, size.height() / 2)) > 0);
    }
    // The measured size never falls under the skin's default size.
    SkinnableButton empty(QStringLiteral("ButtonSkin_Blue"), QString());
    // With no label, the default size decides. 64 by 86 is the blue skin's default in the 320 row
    // of the density test.
    QVERIFY(empty.sizeHint().width() >= Density::ipx(64) && empty.sizeHint().height() >= Density::ipx(86));
}

void tst_skins::teamMenuInsetsAndImage()
{
    QWidget window;
    window.resize(1000, 1000);
    PopupContainer popup(QStringLiteral("SkinnablePopupContainerSkin_TeamMenu"), FlatSkin::Style(), &window);
    // The numbers are chosen to tell the two sizes apart. The expected insets are 1.5 percent of
    // the pop-up's 400 and 0.75 percent of its 600; taken from the window of 1000 they would be 15
    // and 7.5.
    popup.resize(400, 600);
    // From the pop-up's own size, not the screen's.
    const QMarginsF insets = popup.skin()->contentInsets(popup);
    QCOMPARE(insets, QMarginsF(6, 4.5, 6, 4.5));
    QCOMPARE(SkinnablePopupContainerSkin_TeamMenu().getImage(), QStringLiteral("assets/320/background.png"));
    QCOMPARE(SkinnablePopupContainerSkin_TeamMenu(240).getImage(), QStringLiteral("assets/240/background.png"));
    QCOMPARE(SkinnablePopupContainerSkin_TeamMenu(160).getImage(), QStringLiteral("assets/160/background.png"));
    // A density without images of its own falls back to the 160 folder.
    QCOMPARE(SkinnablePopupContainerSkin_TeamMenu(120).getImage(), QStringLiteral("assets/160/background.png"));
}

void tst_skins::actionBarTopbarFillsTheBar()
{
    QWidget window;
    window.resize(360, 640);
    ActionBar bar(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto *skin = dynamic_cast<const ActionBarSkin_Custom *>(bar.skin());
    QVERIFY(skin);
    QVERIFY(skin->topbar() && skin->topbar()->isValid());
    for (const QSize size : {QSize(360, 52), QSize(1024, 52), QSize(120, 200), QSize(1, 1)}) {
        // The drawing is expected to have its new geometry as soon as resize() returns, with no
        // paint in between. The sizes include a bar taller than it is wide and one of a single
        // pixel.
        bar.resize(size);
        QCOMPARE(skin->topbar()->geometry(), QRectF(QPointF(0, 0), size));
    }
    bar.resize(360, 52);
    QVERIFY(bar.titleArea()->layout()->alignment() & Qt::AlignHCenter);
    // The whole bar is the drawing's deep navy, corner to corner.
    const QImage image = bar.grab().toImage();
    // Two points one pixel inside opposite corners of the 360 by 52 bar and one in its middle.
    // Each must be more blue than red and darker than half brightness, so a rounded or uncovered
    // corner would be caught.
    for (const QPoint p : {QPoint(1, 1), QPoint(358, 50), QPoint(180, 26)}) {
        const QColor c = image.pixelColor(p);
        QVERIFY2(c.blue() > c.red() && c.value() < 0x80, qPrintable(c.name()));
    }
}

void tst_skins::vectorAssets_data()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QSizeF>("viewBox");
    QTest::newRow("topbar") << ":/assets/fxg/topbar.svg" << QSizeF(578, 79);
    QTest::newRow("bottombar") << ":/assets/fxg/bottombar.svg" << QSizeF(578, 79);
    QTest::newRow("star2") << ":/assets/fxg/star2.svg" << QSizeF(70.2715, 67.0674);
}

void tst_skins::vectorAssets()
{
    QFETCH(QString, resource);
    QFETCH(QSizeF, viewBox);
    QSvgRenderer renderer(resource);
    QVERIFY(renderer.isValid());
    QCOMPARE(renderer.viewBoxF().size(), viewBox);
}

void tst_skins::busyPanelLook()
{
    QWidget window;
    window.resize(360, 640);
    StateHost panel(QStringLiteral("SkinnableContainerSkin_BusyGroup"), &window);
    panel.resize(200, 80);
    const QImage image = paintAlone(*panel.skin(), panel, QStringLiteral("normal"));
    const QColor inside = image.pixelColor(100, 40);
    // 0.85 * 255 is 216.75, which rounds to 217. The line below masks the alpha away and expects
    // pure black for the rest.
    QCOMPARE(inside.alpha(), qRound(0.85 * 255));
    QCOMPARE(inside.rgb() & 0xFFFFFF, 0u);
    // Left edge, halfway down: the grey outline.
    const QColor edge = image.pixelColor(0, 40);
    QVERIFY2(edge.red() > 0x60 && edge.alpha() > 200, qPrintable(edge.name(QColor::HexArgb)));
}

void tst_skins::screenBackgroundInEveryState()
{
    ViewSkin_MainBackground skin;
    QVERIFY(!skin.image().isNull());
    // A portrait phone image (9:16); a smooth gradient, so it is packaged small and scaled up.
    QCOMPARE(skin.image().width() * 16, skin.image().height() * 9);
    StatedView screen;
    screen.resize(360, 640);
    QVERIFY(dynamic_cast<const ViewSkin_MainBackground *>(screen.skin()));
    const QImage normal = paintAlone(*screen.skin(), screen, screen.skinState());
    // All 230400 pixels must be painted. A screen lies at the very bottom, and a gap in its
    // background would show whatever is behind the app's content.
    QCOMPARE(paintedPixels(normal), 360 * 640);
    // These states belong to the screen's content. They must reach the skin under their own names
    // and still leave the background as it is.
    for (const char *state : {"double", "triple"}) {
        screen.setState(QString::fromLatin1(state));
        QCOMPARE(screen.skinState(), QString::fromLatin1(state));
        QCOMPARE(paintAlone(*screen.skin(), screen, screen.skinState()), normal);
    }
}

void tst_skins::galleryScreenshot()
{
    SkinGallery gallery;
    gallery.show();
    QVERIFY(QTest::qWaitForWindowExposed(&gallery));
    // The gallery takes the size its layout asks for once it is on screen, and the pending events
    // are worked off before the grab so that the cells are in their final places.
    gallery.resize(gallery.sizeHint());
    QCoreApplication::processEvents();
    QVERIFY(gallery.grab().save(TestPaths::screenshotDir() + "/skins_gallery.png"));
}

namespace {
// A screen with the skinned parts most screens use: the user bar, cards and buttons.
class SkinnedScreen : public BaseView
{
public:
    explicit SkinnedScreen(Gridsage &app) : BaseView(app)
    {
        auto *column = new QVBoxLayout(contentArea());
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto *bar = new UsernameTopBar(contentArea());
        bar->setUserName(QStringLiteral("gridiron_fan"));
        bar->setLabelField(QStringLiteral("Tokens"));
        bar->setInputValue(12);
        column->addWidget(bar);
        auto *body = new QVBoxLayout;
        body->setContentsMargins(18, 16, 18, 16);
        body->setSpacing(10);
        const QList<QPair<QString, QString>> cards = {{"Start Smith or Jones?", "12 votes"},
                                                      {"Pick up Brown or Miller?", "7 votes"},
                                                      {"Trade Davis for Wilson?", "3 votes"}};
        for (const auto &card : cards) {
            // Created without a parent, like the labels and buttons here. Adding them to a layout
            // that is installed on a widget gives them one, so nothing needs deleting by hand.
            auto *host = new StateHost(QStringLiteral("SkinnableContainerSkin_SmallerGradientBackground"));
            auto *row = new QHBoxLayout(host);
            auto *title = new QLabel(card.first);
            title->setFont(Theme::font(28, QFont::DemiBold));
            auto *votes = new QLabel(card.second);
            votes->setFont(Theme::font(24));
            Theme::setTextColor(votes, Theme::textSecondary);
            // The stretch of 1 gives the title the spare width and pushes the votes to the right
            // edge.
            row->addWidget(title, 1);
            row->addWidget(votes);
            host->setMinimumHeight(Density::ipx(96));
            body->addWidget(host);
        }
        body->addStretch(1);
        auto *ask = new SkinnableButton(QStringLiteral("ButtonSkin_Blue"), QStringLiteral("Ask a Question"));
        auto *answer = new SkinnableButton(QStringLiteral("ButtonSkin_Blue"), QStringLiteral("Answer Questions"));
        for (SkinnableButton *b : {ask, answer}) {
            b->setMinimumHeight(Density::ipx(92));
            body->addWidget(b);
        }
        column->addLayout(body, 1);
    }
};
}

void tst_skins::screenScreenshots()
{
    ClientFixture client(QUrl(), QStringLiteral("view_Skinned"));
    // Registered before start(), because the fixture was told to open "view_Skinned" and the app
    // must know the name by then.
    client.app().registerView<SkinnedScreen>(QStringLiteral("view_Skinned"));
    client.start();
    auto *view = client.active<BaseView>();
    QVERIFY(view);
    Gridsage &app = client.app();
    QVERIFY(QTest::qWaitForWindowExposed(app.mainWindow()));

    // A signed-in user, so the menu rows show their numbers.
    const UserResponsePtr reply = ClientFixture::acceptedReply(QStringLiteral("gridiron_fan"), 12);
    // The profile is shared with the reply, so the values set here are part of it when
    // updateUserProfile() takes the reply below. They have to be set before that call.
    const auto user = recordCast<UserProfile>(reply->userProfileList()->items().first().value<RecordPtr>());
    user->setId(11);
    user->setRank(42);
    user->setPoints(1280);
    user->setQuestionsAskedToDate(9);
    QVERIFY(app.appData()->updateUserProfile(reply));

    QWidget *window = app.mainWindow();
    const QString shots = TestPaths::screenshotDir();
    QVERIFY(window->grab().save(shots + "/skins_screen.png"));
    QTest::mouseClick(view->menuButton(), Qt::LeftButton);
    QVERIFY(view->menu() && view->menu()->isVisible());
    // The pressed look of a row, as a finger on "My Profile" shows it.
    auto *row = view->menu()->findChild<MeunField *>(QStringLiteral("profile"));
    QVERIFY(row);
    // Pressed and not clicked: the button stays down while the screenshot is taken, so the row is
    // caught in its selected look.
    QTest::mousePress(row, Qt::LeftButton, {}, QPoint(20, 10));
    QVERIFY(window->grab().save(shots + "/skins_screen_menu.png"));
    // Lets go outside the row, at a point above and left of it, so that the press does not count
    // as a click and the menu entry is not followed.
    QTest::mouseRelease(row, Qt::LeftButton, {}, QPoint(-5, -5));
    view->hideMenu();
    view->showBusy();
    QVERIFY(window->grab().save(shots + "/skins_screen_busy.png"));
    // The busy panel has not been hidden at this point, so the alert is raised with it still up,
    // and the last picture is taken in that situation.
    view->showAlert(view, app.resourceManager().getString("text_ConnectionErrorHeader"),
                    app.resourceManager().getString("text_ConnectionError"));
    QTest::qWait(20);
    QVERIFY(window->grab().save(shots + "/skins_screen_alert.png"));
}

void tst_skins::borderDrawingsStayInsideTheirShape_data()
{
    QTest::addColumn<QString>("file");
    // Both looks of each density, six drawings in all, with the names and folders that the density
    // test expects.
    for (const char *name : {"large", "d_large"})
        QTest::newRow(name) << QStringLiteral(":/skins/mobile320/assets/%1.svg").arg(QLatin1String(name));
    for (const char *name : {"med", "d_med"})
        QTest::newRow(name) << QStringLiteral(":/skins/mobile240/assets/%1.svg").arg(QLatin1String(name));
    for (const char *name : {"sm", "d_sm"})
        QTest::newRow(name) << QStringLiteral(":/skins/mobile160/assets/%1.svg").arg(QLatin1String(name));
}

void tst_skins::borderDrawingsStayInsideTheirShape()
{
    // The body of a border is opaque; its shading strips are translucent and lie on it. A strip
    // that reaches past the rounded ends shows over nothing: a stretch of see-through pixels at
    // the side of a row, wider than the soft edge of the body's own outline.
    QFETCH(QString, file);
    QSvgRenderer svg(file);
    QVERIFY(svg.isValid());
    // Drawn at four times its size, so that a flaw of a fraction of a unit covers whole pixels.
    // The limits below are given in terms of this scale and move along with it.
    constexpr int scale = 4;
    const QSize size = svg.defaultSize() * scale;
    QImage drawn(size, QImage::Format_ARGB32);
    drawn.fill(Qt::transparent);
    {
        // The painter lives in a block of its own and has finished before the pixels are read.
        QPainter p(&drawn);
        svg.render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    // Eight pixels, or two units of the drawing: the widest run of see-through pixels that still
    // passes as the soft edge of the outline.
    constexpr int softEdge = 2 * scale;
    // Where the ends meet the top and bottom the outline runs almost level, and its soft edge is
    // long by nature: those rows are left out.
    const auto drawnRow = [&drawn, &size](int y) {
        const auto *line = reinterpret_cast<const QRgb *>(drawn.constScanLine(y));
        return std::any_of(line, line + size.width(), [](QRgb px) { return qAlpha(px) != 0; });
    };
    // Narrows the image to the rows that hold any drawing, from the top and from the bottom. The
    // second loop stops at top, so an empty image ends the search without running out of bounds.
    int top = 0;
    while (top < size.height() && !drawnRow(top))
        ++top;
    int bottom = size.height() - 1;
    while (bottom > top && !drawnRow(bottom))
        --bottom;
    // 3 * 4 / 2 = 6 rows, or one and a half units, are skipped at either end.
    constexpr int level = 3 * scale / 2;
    for (int y = top + level; y <= bottom - level; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(drawn.constScanLine(y));
        // Finds the first and last pixel of the row that are drawn at all. Clear space outside the
        // shape is thus left out, and the counting starts at the outline itself.
        int left = 0;
        while (left < size.width() && qAlpha(line[left]) == 0)
            ++left;
        int right = size.width() - 1;
        while (right > left && qAlpha(line[right]) == 0)
            --right;
        // Counts inwards from the outline until a pixel is practically opaque, with an alpha of
        // 250 or more. A shading strip that sticks out past the body makes a long run here, as
        // nothing opaque lies beneath it. The count stops at the far end, so a row that is
        // see-through all along fails and does not run on.
        int seeThroughLeft = 0;
        while (left + seeThroughLeft <= right && qAlpha(line[left + seeThroughLeft]) < 250)
            ++seeThroughLeft;
        int seeThroughRight = 0;
        while (right - seeThroughRight >= left && qAlpha(line[right - seeThroughRight]) < 250)
            ++seeThroughRight;
        QVERIFY2(seeThroughLeft <= softEdge && seeThroughRight <= softEdge,
                 qPrintable(QStringLiteral("row %1: %2 and %3 see-through pixels at the sides")
                                .arg(qreal(y) / scale)
                                .arg(seeThroughLeft)
                                .arg(seeThroughRight)));
    }
}

void tst_skins::alertBandFollowsTheCardCorners_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("phone") << QSize(306, 204);
    QTest::newRow("tablet") << QSize(1088, 725);
}

void tst_skins::alertBandFollowsTheCardCorners()
{
    // The band along the top is drawn within the card's rounded corners: nothing of it shows
    // where the card itself draws nothing.
    QFETCH(QSize, size);
    const SkinnablePopupContainerSkin_AlertMessage skin;
    QWidget host;
    host.resize(size);
    // Draws the card with or without its band. The qualified call to PopupFrameSkin::paint() goes
    // past the override in the alert skin and so gives the card alone, at the same size and in the
    // same state.
    const auto render = [&](bool withBand) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        if (withBand)
            skin.paint(p, host, QStringLiteral("normal"));
        else
            skin.PopupFrameSkin::paint(p, host, QStringLiteral("normal"));
        return image;
    };
    const QImage full = render(true);
    const QImage card = render(false);
    // Makes sure there is a band to speak of. If the two images were equal, the loop below would
    // pass without having tested anything.
    QVERIFY(full != card);
    // Looks at the top 60 rows at most, where the band and the upper corners are. A pixel passes
    // if the card itself is drawn there, or if the full picture has an alpha of no more than 24
    // out of 255, which allows for the smoothing along the curve.
    for (int y = 0; y < qMin(size.height(), 60); ++y)
        for (int x = 0; x < size.width(); ++x)
            // Where the card leaves a pixel clear, the band leaves it (all but) clear too.
            QVERIFY2(qAlpha(card.pixel(x, y)) > 0 || qAlpha(full.pixel(x, y)) <= 24,
                     qPrintable(QStringLiteral("band beside the card at (%1, %2): %3 over %4").arg(x).arg(y).arg(qAlpha(full.pixel(x, y))).arg(qAlpha(card.pixel(x, y)))));
}

QTEST_MAIN(tst_skins)
#include "tst_skins.moc"
