/*
 * Drives the main menu, its rows and its titles with simulated mouse input, and checks skin
 * states, pixel positions, texts and the ids sent by taps. Cases that read positions first size
 * the widget, show it and wait for its exposure, because the layout has to have run by then. Menus
 * take their texts from a ResourceBundle, either the application's "main" or one parsed in place,
 * while the ids stay fixed. Skins are installed once before the first case; beyond that the cases
 * share no state and build their own widgets.
 */
#include "TestPaths.h"
#include "components/MainMenu.h"
#include "components/MenuTitle.h"
#include "components/MeunField.h"
#include "components/SkinnableContainer_Selectable.h"
#include "events/MainMenuEvent.h"
#include "platform/ResourceBundle.h"
#include "skins/SkinCatalog.h"

#include <QLabel>
#include <QtTest>

class tst_mainmenu : public QObject
{
    Q_OBJECT

private slots:
    // The widgets wear the application's skins, as in the client.
    void initTestCase() { SkinCatalog::install(); }
    void rowsInOrder();
    void eachTapSendsItsId();
    void pressedLook();
    void pressLeaveReturn();
    void disabledWinsOverSelected();
    void everyAssignmentRecomputes();
    void rowInsets576();
    // Qt Test pairs this slot by name with the one without "_data" and runs that one once per
    // table row, so the two names have to change together.
    void rowPartsFollowTheWidth_data();
    void rowPartsFollowTheWidth();
    void title();
    void event();
    void profileShownOnRows();
    void textsFromTheBundle();
    void intelLooksNotThereYet();

private:
    QStringList tapAll(MainMenu &menu);
};

void tst_mainmenu::rowsInOrder()
{
    MainMenu menu(ResourceBundle::load(QStringLiteral("main")));
    const QList<MeunField *> rows = menu.rows();
    QCOMPARE(rows.size(), 6);
    QCOMPARE(menu.titles().size(), 3);
    QStringList ids;
    // The object names are the same strings that the taps send as selections, so a renamed row
    // shows up both here and in the tap tests.
    for (MeunField *row : rows)
        ids << row->objectName();
    QCOMPARE(ids, QStringList({"rank", "profile", "questions", "intel", "signout", "help"}));
    // Top to bottom on screen as well.
    menu.resize(288, 600);
    menu.show();
    // Child widgets sit at 0,0 until a layout places them, and the strict comparison of neighbours
    // below would then fail.
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    for (int i = 1; i < rows.size(); ++i)
        QVERIFY(rows[i]->y() > rows[i - 1]->y());
    // Together with the loop this puts the first title above all the rows, since rank is the
    // topmost of them.
    QVERIFY(menu.titles().first()->y() < menu.rank->y());
}

// Clicks the centre of each row once, in the order of rows(), and returns the ids in the order
// they arrived. The list is returned straight after the last click, so this relies on the
// selection being emitted while the click is handled, not queued for later.
QStringList tst_mainmenu::tapAll(MainMenu &menu)
{
    QStringList sent;
    connect(&menu, &MainMenu::selection, this, [&sent](const MainMenuEvent &e) {
        // A failing QCOMPARE returns from the lambda only, not from the test. It still marks the
        // test as failed, and the id is then missing from the list as well.
        QCOMPARE(e.type(), MainMenuEvent::SELECTION);
        sent << e.selection;
    });
    for (MeunField *row : menu.rows())
        QTest::mouseClick(row, Qt::LeftButton);
    return sent;
}

void tst_mainmenu::eachTapSendsItsId()
{
    MainMenu menu(ResourceBundle::load(QStringLiteral("main")));
    menu.resize(288, 600);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    // Comparing the whole list also catches a row that sends its id twice or not at all.
    QCOMPARE(tapAll(menu), QStringList({"rank", "profile", "questions", "intel", "signout", "help"}));
}

void tst_mainmenu::pressedLook()
{
    MainMenu menu(ResourceBundle::load(QStringLiteral("main")));
    menu.resize(288, 600);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    MeunField *row = menu.intel;
    QCOMPARE(row->skinState(), QStringLiteral("normal"));
    // Starts empty, so the final comparison with "normal" fails too if no selection is ever sent.
    QString stateAtSelection;
    // Reads the row's state at the very moment of the signal. Looking after the release would not
    // tell whether the row was reset before or after the emission.
    connect(&menu, &MainMenu::selection, this, [&] { stateAtSelection = row->skinState(); });
    QTest::mousePress(row, Qt::LeftButton);
    QVERIFY(row->selected());
    QCOMPARE(row->skinState(), QStringLiteral("selected"));
    QTest::mouseRelease(row, Qt::LeftButton);
    QVERIFY(!row->selected());
    // The look ends before the selection goes out.
    QCOMPARE(stateAtSelection, QStringLiteral("normal"));
}

// Uses a bare row of 300 x 50 without a menu. Leaving the row with the button down ends the
// pressed look for good: coming back does not restore it, and a release outside does not count as
// a click.
void tst_mainmenu::pressLeaveReturn()
{
    MeunField row;
    row.resize(300, 50);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    QSignalSpy clicked(&row, &MeunField::clicked);
    QTest::mousePress(&row, Qt::LeftButton, {}, QPoint(20, 25));
    QVERIFY(row.selected());
    // With a height of 50, y = 90 lies below the row.
    QTest::mouseMove(&row, QPoint(20, 90));
    QVERIFY(!row.selected());
    // Back inside with the button still down, yet the row stays unselected until a new press.
    QTest::mouseMove(&row, QPoint(30, 25));
    QVERIFY(!row.selected());
    // x = 400 is beyond the width of 300, so the press ends outside and clicked stays at 0.
    QTest::mouseRelease(&row, Qt::LeftButton, {}, QPoint(400, 25));
    QCOMPARE(clicked.count(), 0);

    QTest::mousePress(&row, Qt::LeftButton, {}, QPoint(20, 25));
    // The second way out: a Leave event without any mouse move. Sent directly, it has been handled
    // when sendEvent returns, so the state can be checked at once.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&row, &leave);
    QVERIFY(!row.selected());
}

// Disabled hides the selected flag but does not clear it. The states are computed on assignment,
// so the row needs no window here.
void tst_mainmenu::disabledWinsOverSelected()
{
    MeunField row;
    row.setSelected(true);
    QCOMPARE(row.skinState(), QStringLiteral("selected"));
    row.setEnabled(false);
    QCOMPARE(row.skinState(), QStringLiteral("disabled"));
    row.setSelected(true);
    QCOMPARE(row.skinState(), QStringLiteral("disabled"));
    // Enabling goes back to "selected" instead of "normal", because the flag was kept while the
    // row was disabled.
    row.setEnabled(true);
    QCOMPARE(row.skinState(), QStringLiteral("selected"));
    row.setSelected(false);
    QCOMPARE(row.skinState(), QStringLiteral("normal"));
}

void tst_mainmenu::everyAssignmentRecomputes()
{
    // A container whose state also depends on something the base does not watch.
    class Probe : public SkinnableContainer_Selectable
    {
    public:
        // Both arguments only satisfy the base constructor; the case looks at the state name and
        // never shows the widget.
        Probe() : SkinnableContainer_Selectable("ProbeSkin", FlatSkin::Style()) {}
        bool special = false;
        int asked = 0;

    protected:
        QString getCurrentSkinState() const override
        {
            // Counts how often the base asks for the state. The override has to be const, hence
            // the cast, which is allowed because probe itself is not a const object.
            ++const_cast<Probe *>(this)->asked;
            return special ? QStringLiteral("special") : SkinnableContainer_Selectable::getCurrentSkinState();
        }
    } probe;
    // A plain field, so nothing is told of the change. The state turns to "special" only because
    // the next assignment asks again.
    probe.special = true;
    probe.setSelected(false);
    QCOMPARE(probe.skinState(), QStringLiteral("special"));
    // Taken after the first assignment and the skinState() call, so whatever they and the
    // constructor asked is already counted.
    const int before = probe.asked;
    // Assigns the value the flag already has. An early return for an unchanged value would leave
    // the count at before and fail the check below.
    probe.setSelected(false);
    QCOMPARE(probe.asked, before + 1);
}

// For 576, u = 0.015 * 576 = 8.64, the left label starts at 4u = 34.56 and the value box takes
// 0.15 * 576 = 86.4. The bottom inset is truncated before it is halved: 8.64 gives 8, then 4.
// Width 666 tells this from rounding, as 9.99 rounded to 10 would give 5.
void tst_mainmenu::rowInsets576()
{
    const MeunField::Insets i = MeunField::insetsFor(576);
    // QCOMPARE compares doubles with a small relative tolerance, so products such as 0.015 * 576
    // need not match to the last bit.
    QCOMPARE(i.u, 8.64);
    QCOMPARE(i.leftLabelLeft, 34.56);
    QCOMPARE(i.valueBoxWidth, 86.4);
    QCOMPARE(i.rightLabelBottom, 4);
    QCOMPARE(i.rightLabelLeft, 8.64);
    QCOMPARE(i.rightLabelRight, 8.64);
    QCOMPARE(i.rightLabelTop, 8.64);
    QCOMPARE(i.decoratorLeft, 8.64);
    // u = 9.99 -> 9 halved -> 4; u = 10.5 -> 10 halved -> 5.
    QCOMPARE(MeunField::insetsFor(666).rightLabelBottom, 4);
    QCOMPARE(MeunField::insetsFor(700).rightLabelBottom, 5);

    // Where the parts of a row 576 wide sit: the left label 34.56 in, a value box 86.4 wide,
    // the number 4 above the box's bottom edge.
    MeunField row;
    row.setLabelField("Ranking");
    row.setLabelValue(12);
    row.resize(576, 50);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    const QRect area = row.contentsRect();
    // Measured from the contents rectangle, so a frame or margin of the row does not count. 34.56
    // is placed at 35, and 86.4 below becomes 86.
    QCOMPARE(row.leftLabel()->x() - area.left(), 35);
    QCOMPARE(row.valueBox()->width(), 86);
    // QRect::bottom() is the last row of pixels inside the label, so the extra 1 is taken off to
    // get the number of free pixels beneath it.
    QCOMPARE(row.valueBox()->height() - row.rightLabel()->geometry().bottom() - 1, 4);
}

void tst_mainmenu::rowPartsFollowTheWidth_data()
{
    // Placed insets in whole pixels for a width w, u = 0.015 w: left label 4u, decorator u,
    // number u on the left, top and right and trunc(trunc(u) / 2) below, value box 0.15 w.
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("leftLabel");
    QTest::addColumn<int>("decorator");
    QTest::addColumn<int>("numberSide");
    QTest::addColumn<int>("numberBottom");
    QTest::addColumn<int>("valueBox");
    // 34.56 rounds to 35, 8.64 to 9 and 86.4 to 86, while the bottom inset is truncated to 8 and
    // halved to 4.
    QTest::newRow("576: u 8.64") << 576 << 35 << 9 << 9 << 4 << 86;
    // 4u = 19.2 rounds to 19 and 4.8 to 5, but below the number 4.8 is truncated to 4 and halved
    // to 2.
    QTest::newRow("320: u 4.8") << 320 << 19 << 5 << 5 << 2 << 48;
    // 10.5 rounds up to 11 at the sides, whereas the bottom truncates it to 10 and halves that to
    // 5.
    QTest::newRow("700: u 10.5") << 700 << 42 << 11 << 11 << 5 << 105;
}

void tst_mainmenu::rowPartsFollowTheWidth()
{
    QFETCH(int, width);
    QFETCH(int, leftLabel);
    QFETCH(int, decorator);
    QFETCH(int, numberSide);
    QFETCH(int, numberBottom);
    QFETCH(int, valueBox);
    MeunField row;
    row.setLabelField("Ranking");
    row.setLabelValue(12);
    row.resize(width, 50);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    QCOMPARE(row.insets().u, 0.015 * width);
    QCOMPARE(row.leftLabel()->text(), QStringLiteral("Ranking"));
    QCOMPARE(row.rightLabel()->text(), QStringLiteral("12"));
    const QRect area = row.contentsRect();
    QCOMPARE(row.leftLabel()->x() - area.left(), leftLabel);
    QCOMPARE(row.decorator()->x() - area.left(), decorator);
    QCOMPARE(row.valueBox()->width(), valueBox);
    const QRect number = row.rightLabel()->geometry();
    QCOMPARE(number.left(), numberSide);
    QCOMPARE(number.top(), numberSide);
    // The right inset is the difference of two rounded edges: within a pixel of u.
    const int numberRight = row.valueBox()->width() - number.right() - 1;
    // At 576 a gap of 8 or 9 pixels passes, being 0.64 and 0.36 away from 8.64; 7 or 10 would
    // fail.
    QVERIFY2(qAbs(numberRight - 0.015 * width) < 1, qPrintable(QString::number(numberRight)));
    QCOMPARE(row.valueBox()->height() - number.bottom() - 1, numberBottom);
    // Side by side within the row: decorator, caption, value box.
    QVERIFY(row.decorator()->geometry().right() < row.leftLabel()->x() + 1);
    // Stricter than the check before it: there the bullet's last column may coincide with the
    // caption's first, here the caption has to end before the box begins.
    QVERIFY(row.leftLabel()->geometry().right() < row.valueBox()->x());
    QVERIFY(row.valueBox()->geometry().right() <= area.right());
    // -1 means no number. isHidden() tells that the box itself was hidden, whether or not the row
    // is on screen.
    row.setLabelValue(-1);
    QVERIFY(row.valueBox()->isHidden());
}

void tst_mainmenu::title()
{
    MenuTitle title;
    QCOMPARE(title.titleLabel(), QStringLiteral("Title"));
    QCOMPARE(title.label()->text(), QStringLiteral("Title"));
    QVERIFY(!title.centered());
    title.resize(400, 40);
    title.show();
    QVERIFY(QTest::qWaitForWindowExposed(&title));
    // 0.015 * 400 = 6.
    QCOMPARE(title.labelLeftInset(), 6.0);
    // Where the text sits: 0.015 of the width in from the left ...
    const QRect area = title.contentsRect();
    QCOMPARE(title.label()->x() - area.left(), 6);
    QVERIFY(title.label()->alignment() & Qt::AlignLeft);
    QSignalSpy spy(&title, &MenuTitle::centeredChanged);
    title.setCentered(true);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(title.labelLeftInset(), 0.0);
    QVERIFY(title.label()->alignment() & Qt::AlignHCenter);
    // ... or centred: the label spans the title evenly and centres its text in it.
    QCOMPARE(title.label()->x(), area.left());
    QCOMPARE(title.label()->geometry().right(), area.right());
    // And drawn so: the text's ink is as far from the left edge as from the right.
    const QImage drawn = title.grab().toImage();
    // The same title with a blank text, drawn at the same size. Whatever the skin paints is equal
    // in both images, so the pixels that differ belong to the text.
    const QImage ground = [&title] {
        MenuTitle blank;
        blank.setTitleLabel(QStringLiteral(" "));
        blank.resize(title.size());
        return blank.grab().toImage();
    }();
    // The range starts inverted, so if no pixel differs last stays at -1 and the check after the
    // loops fails instead of passing on an empty drawing.
    int first = drawn.width();
    int last = -1;
    for (int x = 0; x < drawn.width(); ++x) {
        for (int y = 0; y < drawn.height(); ++y) {
            if (drawn.pixel(x, y) != ground.pixel(x, y)) {
                first = qMin(first, x);
                last = qMax(last, x);
            }
        }
    }
    QVERIFY(last > first);
    // In an image 400 wide, ink from 180 to 219 leaves 180 columns on the left and 400 - 1 - 219 =
    // 180 on the right. Two pixels are allowed because glyphs rarely fill their advance width
    // evenly.
    QVERIFY2(qAbs(first - (drawn.width() - 1 - last)) <= 2, qPrintable(QStringLiteral("%1 %2").arg(first).arg(last)));
}

void tst_mainmenu::event()
{
    const MainMenuEvent e(QStringLiteral("rank"));
    QCOMPARE(e.type(), QStringLiteral("SELECTION"));
    QCOMPARE(e.selection, QStringLiteral("rank"));
    QVERIFY(!e.bubbles());
    QVERIFY(!e.cancelable());
    // The flags are optional and false by default; the type does not depend on them.
    const MainMenuEvent f(QStringLiteral("help"), true, true);
    QCOMPARE(f.type(), QStringLiteral("SELECTION"));
    QVERIFY(f.bubbles() && f.cancelable());
}

void tst_mainmenu::profileShownOnRows()
{
    MainMenu menu(ResourceBundle::load(QStringLiteral("main")));
    // Before a profile is set, the row carries -1, the value for no number.
    QCOMPARE(menu.rank->labelValue(), -1);
    auto user = std::make_shared<UserProfile>();
    user->setId(5);
    // The three numbers differ, so a row wired to the wrong one would be noticed. The profile row
    // shows the points.
    user->setRank(17);
    user->setPoints(230);
    user->setQuestionsAskedToDate(4);
    menu.setUserProfile(user);
    QCOMPARE(menu.userProfile(), UserProfilePtr(user));
    QCOMPARE(menu.rank->labelValue(), 17);
    QCOMPARE(menu.profile->labelValue(), 230);
    QCOMPARE(menu.questions->labelValue(), 4);
    QCOMPARE(menu.intel->labelValue(), -1);
}

void tst_mainmenu::textsFromTheBundle()
{
    // None of these texts equals its key or its row's id, so a caption can only have come from the
    // bundle.
    const ResourceBundle texts = ResourceBundle::parse(
        "text_MenuStandings=Leaders\ntext_MenuPlay=Game\ntext_MenuAccount=You\n"
        "text_MenuRanking=Table\ntext_MenuProfile=Me\ntext_MenuQuestions=Asked\ntext_MenuIntel=News desk\n"
        "text_MenuSignOut=Leave\ntext_MenuHelp=Support\n");
    MainMenu menu(texts);
    QStringList titles;
    for (const MenuTitle *t : menu.titles())
        titles << t->titleLabel();
    QCOMPARE(titles, QStringList({"Leaders", "Game", "You"}));
    QStringList captions;
    for (const MeunField *row : menu.rows())
        captions << row->labelField();
    QCOMPARE(captions, QStringList({"Table", "Me", "Asked", "News desk", "Leave", "Support"}));
    // The ids stay as they are, whatever the texts.
    menu.resize(288, 600);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QCOMPARE(tapAll(menu), QStringList({"rank", "profile", "questions", "intel", "signout", "help"}));

    // The application's bundle holds every one of them.
    const ResourceBundle main = ResourceBundle::load(QStringLiteral("main"));
    // The key doubles as the failure message, so a missing text is named in the output.
    for (const char *key : {"text_MenuStandings", "text_MenuPlay", "text_MenuAccount", "text_MenuRanking",
                            "text_MenuProfile", "text_MenuQuestions", "text_MenuIntel", "text_MenuComingSoon",
                            "text_MenuSignOut", "text_MenuHelp"})
        QVERIFY2(main.contains(QString::fromLatin1(key)), key);
}

void tst_mainmenu::intelLooksNotThereYet()
{
    const ResourceBundle main = ResourceBundle::load(QStringLiteral("main"));
    MainMenu menu(main);
    auto user = std::make_shared<UserProfile>();
    user->setId(5);
    user->setRank(3);
    menu.setUserProfile(user);
    menu.resize(288, 600);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    // A muted caption with a note where the other rows show a number; no bullet.
    const MeunField *intel = menu.intel;
    QVERIFY(intel->isComingSoon());
    // On an ordinary row the value -1 hides this box; here it stays to hold the note.
    QVERIFY(!intel->valueBox()->isHidden());
    QCOMPARE(intel->rightLabel()->text(), main.getString(QStringLiteral("text_MenuComingSoon")));
    QVERIFY(intel->decorator()->text().isEmpty());
    // The colour is taken from the row itself and the others are compared with it, so the skin may
    // change its colours as long as this one stays distinct.
    const QColor muted = intel->leftLabel()->palette().color(QPalette::WindowText);
    for (const MeunField *row : menu.rows()) {
        if (row == intel)
            continue;
        QVERIFY(!row->isComingSoon());
        QVERIFY(row->leftLabel()->palette().color(QPalette::WindowText) != muted);
        QVERIFY(!row->decorator()->text().isEmpty());
    }
    // Enabled all the same: a tap still sends "intel".
    QVERIFY(intel->isEnabled());
    QCOMPARE(intel->skinState(), QStringLiteral("normal"));
    // The note stays when the profile's numbers come.
    menu.setUserProfile(user);
    QCOMPARE(intel->rightLabel()->text(), main.getString(QStringLiteral("text_MenuComingSoon")));
    // save() returns false when the file cannot be written, so the case needs an existing,
    // writable screenshot directory.
    QVERIFY(menu.grab().save(TestPaths::screenshotDir() + "/menu_intel.png"));
}

// A Q_OBJECT class defined in a source file needs its moc output included after it, as below;
// without that the program does not link.
QTEST_MAIN(tst_mainmenu)
#include "tst_mainmenu.moc"
