/*
 * Exercises the vote arithmetic of VoteShare alone first, then whole cards made by
 * QuestionCard::create. Cases that need layout or clicks put the card in a shown PlacedCard, set
 * its flags, hand it a QuestionDetail built by detail(), and then read labels, fills and frames
 * back or click on photos. Players count from 1 on the card, with 0 for none, while
 * VoteShare::winner counts from 0, with -1 for none. The showCounts flag has to be set before
 * setQuestionDetail, because the card reads it at that moment.
 */
#include "TestPaths.h"
#include "components/PlayerImage.h"
#include "components/PlayerInfo.h"
#include "components/PlayerPhotoCache.h"
#include "components/QuestionCard.h"
#include "components/Question_ThreePlayers.h"
#include "components/Question_TwoPlayer.h"
#include "components/VoteFill.h"
#include "components/VoteShare.h"
#include "skins/SkinCatalog.h"
#include "valueObjects/QuestionDetail.h"

#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

using Counts = QVector<int>;

namespace {
PlayerPtr player(int id, const QString &first, const QString &last, const QString &team)
{
    auto p = std::make_shared<Player>();
    p->setPlayerID(id);
    p->setFirstName(first);
    p->setLastName(last);
    p->setName(first + QLatin1Char(' ') + last);
    p->setTeam(team);
    p->setPosition(QStringLiteral("WR"));
    return p;
}

// Builds a detail with three players whatever playerCount says, so a two-player card is also
// handed a third player and a third count. The event is lower case here, while voteDisplay expects
// the label in capitals.
QuestionDetailPtr detail(const Counts &votes, int playerCount)
{
    auto question = std::make_shared<Question>();
    question->setQuestionPlayerCount(playerCount);
    question->setQuestionEvent(QStringLiteral("start"));
    question->setQuestionPPR(2);
    // QVector::value gives 0 past the end, so a list of two counts such as {1, 7} leaves the third
    // selection at 0.
    question->setP1Selection(votes.value(0));
    question->setP2Selection(votes.value(1));
    question->setP3Selection(votes.value(2));
    auto d = std::make_shared<QuestionDetail>();
    d->setQuestion(question);
    d->setPlayer1(player(1101, QStringLiteral("Tavin"), QStringLiteral("Marbeck"), QStringLiteral("DAL")));
    d->setPlayer2(player(1102, QStringLiteral("Corlan"), QStringLiteral("Holtwick"), QStringLiteral("SEA")));
    d->setPlayer3(player(1103, QStringLiteral("Ebbe"), QStringLiteral("Strandvik"), QStringLiteral("KC")));
    return d;
}

// A card placed in a shown host the width of a phone, as the screens place it.
struct PlacedCard {
    // The host has to be shown before the tests look at the card: isVisible() is false under a
    // hidden parent, and the geometry checks need a layout that has run. The stretch below the
    // card takes the spare height of the host.
    explicit PlacedCard(int playerCount)
    {
        host.resize(360, 400);
        card = QuestionCard::create(playerCount, &host);
        auto *column = new QVBoxLayout(&host);
        column->addWidget(card);
        column->addStretch(1);
        host.show();
    }
    // Owns the card as its parent widget, so the card pointer is valid just as long as this
    // struct.
    QWidget host;
    QuestionCard *card = nullptr;
};

// fromRgb ignores the alpha bits and gives an opaque colour, so the zero top byte does not make
// this green transparent.
const QColor green = QColor::fromRgb(0x00FF00);
}

class tst_questioncards : public QObject
{
    Q_OBJECT
private slots:
    // The widgets wear the application's skins, as in the client.
    void initTestCase() { SkinCatalog::install(); }
    void voteShares_data();
    void voteShares();
    void cardForPlayerCount();
    void voteDisplay_data();
    void voteDisplay();
    void countsOffLeavesDisplay();
    void choosing_data();
    void choosing();
    void tapsElsewhereChooseNothing();
};

void tst_questioncards::voteShares_data()
{
    QTest::addColumn<Counts>("counts");
    QTest::addColumn<Counts>("shares");
    // Index of the single highest count, from 0. It is -1 when nobody voted or the top is shared.
    QTest::addColumn<int>("winner");
    QTest::newRow("no votes, two") << Counts{0, 0} << Counts{0, 0} << -1;
    QTest::newRow("no votes, three") << Counts{0, 0, 0} << Counts{0, 0, 0} << -1;
    QTest::newRow("1 and 1") << Counts{1, 1} << Counts{50, 50} << -1;
    // 1 of 8 is 12.5 and 7 of 8 is 87.5. Each share is rounded on its own, so the two add up to
    // 101.
    QTest::newRow("1 and 7: halves go up") << Counts{1, 7} << Counts{13, 88} << 1;
    QTest::newRow("1, 1, 1: need not add up") << Counts{1, 1, 1} << Counts{33, 33, 33} << -1;
    QTest::newRow("2, 2, 1: shared top") << Counts{2, 2, 1} << Counts{40, 40, 20} << -1;
    QTest::newRow("3, 1, 1") << Counts{3, 1, 1} << Counts{60, 20, 20} << 0;
    // 1 of 7 is 14.29 and 3 of 7 is 42.86, which round to 14 and 43.
    QTest::newRow("1, 3, 3: shared top") << Counts{1, 3, 3} << Counts{14, 43, 43} << -1;
    QTest::newRow("0, 0, 4") << Counts{0, 0, 4} << Counts{0, 0, 100} << 2;
    QTest::newRow("2 and 1: 66.67") << Counts{2, 1} << Counts{67, 33} << 0;
    // The total is 4294967295, beyond a 32-bit int, so the sum needs a wider type. The single vote
    // rounds down to 0.
    QTest::newRow("huge counts do not overflow")
        << Counts{2147483647, 2147483647, 1} << Counts{50, 50, 0} << -1;
}

void tst_questioncards::voteShares()
{
    QFETCH(Counts, counts);
    QFETCH(Counts, shares);
    QFETCH(int, winner);
    QCOMPARE(VoteShare::percentages(counts), shares);
    QCOMPARE(VoteShare::winner(counts), winner);
}

void tst_questioncards::cardForPlayerCount()
{
    QWidget host;
    QVERIFY(qobject_cast<Question_TwoPlayer *>(QuestionCard::create(2, &host)));
    QVERIFY(qobject_cast<Question_ThreePlayers *>(QuestionCard::create(3, &host)));
    // Counts other than 2 and 3 give a null pointer, so a caller with an unchecked count has to
    // test the result.
    for (int count : {0, 1, 4, 5, -2})
        QVERIFY(!QuestionCard::create(count, &host));

    // A new card holds nothing and has nothing chosen.
    auto *card = QuestionCard::create(3, &host);
    QVERIFY(!card->questionDetail());
    QCOMPARE(card->playerSelection(), 0);
    QVERIFY(!card->selectable);
    QVERIFY(!card->showCounts);
    QVERIFY(card->blueFrameIsVisible());
    QVERIFY(!card->orangeFrameIsVisible());
}

void tst_questioncards::voteDisplay_data()
{
    QTest::addColumn<int>("playerCount");
    QTest::addColumn<Counts>("votes");
    QTest::addColumn<QStringList>("labels");
    // Number of the player whose fill turns green, from 1, or 0 when there is no single winner and
    // each fill keeps the default colour.
    QTest::addColumn<int>("greenFill");
    QTest::newRow("two, no votes") << 2 << Counts{0, 0, 0} << QStringList{"0%", "0%"} << 0;
    QTest::newRow("two, 1 and 7") << 2 << Counts{1, 7, 0} << QStringList{"13%", "88%"} << 2;
    // The 5 must stay out of the total: 1 of 2 is 50%, whereas 1 of 7 would show 14%.
    QTest::newRow("two ignores a third count") << 2 << Counts{1, 1, 5} << QStringList{"50%", "50%"} << 0;
    QTest::newRow("three, 3 1 1") << 3 << Counts{3, 1, 1} << QStringList{"60%", "20%", "20%"} << 1;
    QTest::newRow("three, 2 2 1") << 3 << Counts{2, 2, 1} << QStringList{"40%", "40%", "20%"} << 0;
    QTest::newRow("three, 0 0 0") << 3 << Counts{0, 0, 0} << QStringList{"0%", "0%", "0%"} << 0;
}

void tst_questioncards::voteDisplay()
{
    QFETCH(int, playerCount);
    QFETCH(Counts, votes);
    QFETCH(QStringList, labels);
    QFETCH(int, greenFill);

    PlacedCard placed(playerCount);
    QuestionCard *card = placed.card;
    // Set ahead of setQuestionDetail; turned on later it would have no effect on this detail, as
    // countsOffLeavesDisplay checks.
    card->showCounts = true;
    const QuestionDetailPtr d = detail(votes, playerCount);
    card->setQuestionDetail(d);
    QCOMPARE(card->questionDetail(), d);
    for (int k = 1; k <= playerCount; ++k) {
        QVERIFY(card->countGroup(k)->isVisible());
        QCOMPARE(card->countLabel(k)->text(), labels.at(k - 1));
        QCOMPARE(card->colorFill(k)->color(), k == greenFill ? green : VoteFill::defaultColor());
    }
    QCOMPARE(card->eventLabel->text(), QStringLiteral("START"));
    QCOMPARE(card->pprLabel->text(), QStringLiteral("PPR"));
    // The variant holds a RecordPtr, so the player is converted to that base pointer before
    // comparing. Equality here means the very same player object, not one with equal fields.
    QCOMPARE(card->photo(1)->player().value<RecordPtr>(), RecordPtr(d->player1()));
    QCOMPARE(card->info(2)->player().value<RecordPtr>(), RecordPtr(d->player2()));

    if (playerCount == 2) {
        auto *two = qobject_cast<Question_TwoPlayer *>(card);
        QCOMPARE(two->player2Count, card->countLabel(2));
        QCOMPARE(two->p2Color, card->colorFill(2));
        // The halves' guides: player 1's ends a quarter in from the right edge, player 2's
        // starts a quarter in from the left.
        const int w = card->width();
        // QRect::right() is the last pixel inside, hence the + 1 to get the edge. For a card 340
        // wide, w / 4 is 85, so player 1's guide ends at 255 and player 2's starts at 85.
        QCOMPARE(two->player1Rect->geometry().right() + 1, w - w / 4);
        QCOMPARE(two->player2Rect->geometry().left(), w / 4);
    } else {
        auto *three = qobject_cast<Question_ThreePlayers *>(card);
        QCOMPARE(three->player3Count, card->countLabel(3));
        QCOMPARE(three->player3InfoField, card->info(3));
        // The spacing follows the height of the card: 240 high gives 4.2, rounded to 4.
        QCOMPARE(three->verticalLayout->spacing(), qRound(0.0175 * card->height()));
    }
    QString tag = QString::fromLatin1(QTest::currentDataTag());
    // Turns the row name into a usable file name, each run of other characters becoming one
    // underscore: "two, 1 and 7" is saved as card_two_1_and_7.png.
    tag.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
    placed.host.grab().save(TestPaths::screenshotDir() + QStringLiteral("/card_") + tag + QStringLiteral(".png"));
}

void tst_questioncards::countsOffLeavesDisplay()
{
    PlacedCard placed(2);
    QuestionCard *card = placed.card;
    const QuestionDetailPtr d = detail({1, 7}, 2);
    card->setQuestionDetail(d);
    QCOMPARE(card->questionDetail(), d);
    for (int k = 1; k <= 2; ++k) {
        QVERIFY(!card->countGroup(k)->isVisible());
        QVERIFY(!card->countLabel(k)->text().endsWith(QLatin1Char('%')));
        QCOMPARE(card->colorFill(k)->color(), VoteFill::defaultColor());
    }
    // Read only when the detail is given: the flag turned on afterwards, and the layout and
    // paint passes that follow, leave the card showing no vote.
    QCoreApplication::processEvents();
    // Taken once pending events are handled, so that the picture shows the settled layout and can
    // serve as the reference below.
    const QImage before = card->grab().toImage();
    card->showCounts = true;
    // Going to another size and back forces fresh layout and paint passes, and ending at the
    // starting size lets the two pictures be compared pixel by pixel.
    placed.host.resize(420, 460);
    QCoreApplication::processEvents();
    placed.host.resize(360, 400);
    QCoreApplication::processEvents();
    for (const QLabel *label : card->findChildren<QLabel *>()) {
        // isVisibleTo asks whether the label would show if the card did, so labels hidden within
        // the card are passed over.
        if (label->isVisibleTo(card))
            QVERIFY2(!label->text().contains(QLatin1Char('%')), qPrintable(label->text()));
    }
    for (int k = 1; k <= 2; ++k)
        QVERIFY(!card->countGroup(k)->isVisibleTo(card));
    QCOMPARE(card->grab().toImage(), before);
}

void tst_questioncards::choosing_data()
{
    QTest::addColumn<int>("playerCount");
    QTest::addColumn<bool>("selectable");
    // Photos clicked in turn, from 1. The last one decides the selection, unless the card is not
    // selectable.
    QTest::addColumn<QList<int>>("taps");
    QTest::addColumn<int>("selection");
    QTest::newRow("not selectable") << 2 << false << QList<int>{2, 1} << 0;
    QTest::newRow("two: 2 then 1") << 2 << true << QList<int>{2, 1} << 1;
    QTest::newRow("three: 3") << 3 << true << QList<int>{3} << 3;
    QTest::newRow("three: 1, 3, 2") << 3 << true << QList<int>{1, 3, 2} << 2;
    QTest::newRow("same photo twice") << 3 << true << QList<int>{2, 2} << 2;
    QTest::newRow("three, not selectable") << 3 << false << QList<int>{3} << 0;
}

void tst_questioncards::choosing()
{
    QFETCH(int, playerCount);
    QFETCH(bool, selectable);
    QFETCH(QList<int>, taps);
    QFETCH(int, selection);

    PlacedCard placed(playerCount);
    QuestionCard *card = placed.card;
    card->selectable = selectable;
    card->setQuestionDetail(detail({0, 0, 0}, playerCount));
    // Attached after the detail is set, so that it records just what the taps emit.
    QSignalSpy changes(card, &QuestionCard::playerSelectionChanged);
    for (int k : taps)
        QTest::mouseClick(card->photo(k), Qt::LeftButton);
    QCOMPARE(card->playerSelection(), selection);
    // Exactly the chosen photo may wear the orange frame; with selection 0 none may.
    for (int k = 1; k <= playerCount; ++k)
        QCOMPARE(card->photo(k)->orangeFrameVisible(), k == selection);
    // Looks at the last signal alone, so the row that taps one photo twice leaves open how many
    // signals are sent. Selectable rows need at least one tap, since last() requires a non-empty
    // list.
    if (selectable)
        QCOMPARE(changes.last().first().toInt(), selection);
    else
        QCOMPARE(changes.count(), 0);
}

void tst_questioncards::tapsElsewhereChooseNothing()
{
    PlacedCard placed(3);
    QuestionCard *card = placed.card;
    card->selectable = true;
    card->showCounts = true;
    card->setQuestionDetail(detail({1, 2, 3}, 3));
    // A widget that ignores a mouse press passes it on to its parent, so these clicks also check
    // that the card does not take a press arriving from a child for a choice.
    QTest::mouseClick(card->info(1), Qt::LeftButton);
    QTest::mouseClick(card->countLabel(2), Qt::LeftButton);
    QTest::mouseClick(card->eventLabel, Qt::LeftButton);
    QTest::mouseClick(card, Qt::LeftButton);
    QCOMPARE(card->playerSelection(), 0);
    // A press on one photo released on another is no tap.
    QTest::mousePress(card->photo(1), Qt::LeftButton);
    // QTest sends the release straight to photo 2, which has seen no press, while photo 1 sees no
    // release.
    QTest::mouseRelease(card->photo(2), Qt::LeftButton);
    QCOMPARE(card->playerSelection(), 0);
}

// Creates the QApplication that widgets need. The moc include after it is required because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_questioncards)
#include "tst_questioncards.moc"
