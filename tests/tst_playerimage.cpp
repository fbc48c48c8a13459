/*
 * Exercises the player photo widget, its on-disk photo cache and the text block that goes with it.
 * A Rig joins a photo server, an application window that carries the cache, and widgets inside
 * that window. Assigning a player takes the widget to Empty at once and later, through the event
 * loop, to Photo, either from a download or from a cached file; values that are no player lead to
 * the placeholder. Tests follow this with cache signals, files on disk and, through drawn(), the
 * pixels painted, so that a state is not believed on its word alone.
 */
#include "ClosedPort.h"
#include "Gridsage.h"
#include "LocalGameServer.h"
#include "ShellTestApp.h"
#include "TestPaths.h"
#include "components/PlayerImage.h"
#include "components/PlayerInfo.h"
#include "components/PlayerPhotoCache.h"
#include "platform/Theme.h"
#include "valueObjects/Player.h"
#include "valueObjects/PlayerSeason.h"
#include "valueObjects/UserProfile.h"

#include "ScriptedAmfServer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVector4D>

#include <sys/stat.h>

namespace {
// Makes a new record on each call. Two calls with the same id therefore count as different
// assignments, which tests use to trigger a second attempt.
PlayerPtr makePlayer(int id, const QString &name = QString(), int number = 0, const QString &position = QString(),
                     const QString &team = QString())
{
    auto player = std::make_shared<Player>();
    player->setPlayerID(id);
    player->setName(name);
    player->setNumber(number);
    player->setFantasyPosition(position);
    player->setTeam(team);
    return player;
}

PlayerSeasonPtr makeSeason(int id)
{
    auto season = std::make_shared<PlayerSeason>();
    season->setPlayerID(id);
    return season;
}

// A small JPEG whose header claims the given size: a decompression bomb when the size is large.
QByteArray jpegClaiming(const QSize &size)
{
    // The compressed data stays that of a 16 x 16 picture; only the size in the header is changed,
    // which keeps the file tiny whatever it claims.
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    // FF C0 starts the frame header of a baseline JPEG, which holds the picture's size.
    const qsizetype frame = bytes.indexOf("\xff\xc0");
    Q_ASSERT(frame > 0);
    // Marker, length, precision, then the height and the width.
    bytes[frame + 5] = char(size.height() >> 8);
    bytes[frame + 6] = char(size.height());
    bytes[frame + 7] = char(size.width() >> 8);
    bytes[frame + 8] = char(size.width());
    return bytes;
}

// The file's mode as the system shows it (0700, 0644 ...), from Qt's permission flags.
int modeOf(const QString &path)
{
    const int p = int(QFileInfo(path).permissions());
    // Qt keeps the owner's bits from bit 12, the group's from bit 4 and the others' from bit 0;
    // bits 8 to 10 describe the current user and are skipped. For 0644 the three parts are 6, 4
    // and 4, put together as 6 << 6 | 4 << 3 | 4.
    return ((p >> 12) & 7) << 6 | ((p >> 4) & 7) << 3 | (p & 7);
}

// Mean colours of a 3 x 3 grid over the middle 60 % of a picture (away from its rounded
// corners), premultiplied so that a see-through part counts as dark and clear.
QVector<QVector4D> coarse(const QImage &picture)
{
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QVector<QVector4D> cells;
    // For a picture 100 wide the middle starts at 20 and is 60 wide, which gives cells of 20 at
    // 20, 40 and 60.
    const QRect middle(argb.width() / 5, argb.height() / 5, argb.width() * 3 / 5, argb.height() * 3 / 5);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QRect cell(middle.x() + column * middle.width() / 3, middle.y() + row * middle.height() / 3,
                             qMax(1, middle.width() / 3), qMax(1, middle.height() / 3));
            QVector4D sum;
            int n = 0;
            for (int y = cell.top(); y <= cell.bottom(); ++y) {
                for (int x = cell.left(); x <= cell.right(); ++x) {
                    const QRgb px = argb.pixel(x, y);
                    sum += QVector4D(qRed(px), qGreen(px), qBlue(px), qAlpha(px));
                    ++n;
                }
            }
            cells << sum / qMax(1, n);
        }
    }
    return cells;
}

// Whether a drawn picture shows source, cut to the picture's shape and scaled to fill it.
bool showsSource(const QImage &drawn, const QImage &source)
{
    if (source.isNull() || drawn.isNull())
        return false;
    const QImage expected = source.copy(PlayerImage::coverRect(source.size(), drawn.size()))
                                .scaled(drawn.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QVector<QVector4D> a = coarse(drawn);
    const QVector<QVector4D> b = coarse(expected);
    for (int i = 0; i < a.size(); ++i) {
        // Each channel, alpha included, may be off by up to 24 of 255. This allows for differences
        // in scaling and JPEG decoding while a different picture fails in some cell.
        const QVector4D d = a.at(i) - b.at(i);
        if (qMax(qMax(qAbs(d.x()), qAbs(d.y())), qMax(qAbs(d.z()), qAbs(d.w()))) > 24)
            return false;
    }
    return true;
}

// What the picture box draws, read from its pixels: "nothing" (the frame shows through),
// "placeholder", "photo N" for the photo of player N in the cache folder, or "something else".
QString drawn(const PlayerImage *image, const QString &cacheFolder = QString())
{
    // Only the picture's own drawing, on a clear ground.
    const QWidget *picture = image->image();
    if (picture->size().isEmpty())
        return QStringLiteral("something else");
    QImage shown(picture->size(), QImage::Format_ARGB32);
    shown.fill(Qt::transparent);
    // Empty render flags leave out the window background and child widgets, so pixels that were
    // not painted stay transparent. render() is not const, hence the cast.
    const_cast<QWidget *>(picture)->render(&shown, QPoint(), QRegion(), QWidget::RenderFlags());
    // Scans the middle 60 % in both directions and stops at the first pixel that is not fully
    // transparent.
    bool clear = true;
    for (int y = shown.height() / 5; clear && y < shown.height() * 4 / 5; ++y) {
        for (int x = shown.width() / 5; clear && x < shown.width() * 4 / 5; ++x)
            clear = qAlpha(shown.pixel(x, y)) == 0;
    }
    if (clear)
        return QStringLiteral("nothing");

    if (showsSource(shown, QImage(QStringLiteral(":/") + PlayerImage::placeholderPath())))
        return QStringLiteral("placeholder");
    if (!cacheFolder.isEmpty()) {
        const QDir folder(cacheFolder);
        for (const QString &name : folder.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name)) {
            if (showsSource(shown, QImage(folder.filePath(name))))
                return QStringLiteral("photo ") + QFileInfo(name).completeBaseName();
        }
    }
    return QStringLiteral("something else");
}

// An address on this machine where a connection is refused, so a download fails quickly and
// without any outside network.
QUrl photoBaseAt(const ClosedPort &closed)
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/images/player/").arg(closed.port()));
}

// The photo server, an application object whose window carries the photo cache, and
// photo widgets placed in that window.
struct Rig {
    QTemporaryDir dir;
    LocalGameServer server;
    Gridsage app;

    explicit Rig(const QUrl &photoBase = QUrl()) : app(options(photoBase))
    {
        app.mainWindow()->resize(360, 640);
        app.mainWindow()->show();
    }
    Gridsage::Options options(const QUrl &photoBase)
    {
        Gridsage::Options o = ShellTestApp::options(dir);
        // An empty address means the rig's own server; tests with special photos pass a file or
        // scripted address.
        o.photoBase = photoBase.isEmpty() ? server.photoBaseUrl() : photoBase;
        return o;
    }
    PlayerPhotoCache *cache() const { return app.playerPhotoCache(); }
    // The window is the parent and owns the widget; through it the widget also finds the photo
    // cache. The 54 x 68 box is the plain preferred size on a 360 wide screen.
    PlayerImage *image()
    {
        auto *widget = new PlayerImage(app.mainWindow());
        widget->setGeometry(10, 10, 54, 68);
        widget->show();
        return widget;
    }
    // Looks at the disk rather than at the cache object, so it also notices files removed from
    // outside.
    bool cached(int id) const { return QFile::exists(cache()->filePath(id)); }
};
}

// Tests build their widgets and rigs afresh, so none relies on a photo another test has loaded.
// Slots ending in _data feed the rows of the test with the same name.
class TestPlayerImage : public QObject
{
    Q_OBJECT

private slots:
    void placeholderUntilAPlayerIsAssigned();
    void downloadsOnceThenReadsTheCache();
    void sameRecordAgainDoesNothing();
    void nonPlayerValuesShowThePlaceholder_data();
    void nonPlayerValuesShowThePlaceholder();
    void missingPhotoLeavesThePictureEmpty();
    void newestAssignmentWins();
    void unreachableServerAfterAPhotoStaysEmpty();
    void deletedFolderIsMadeAgain();
    void brokenCacheFileIsFetchedAgain();
    void answersThatAreNoPhotoAreNotCached();
    void assignedBeforeReachingTheWindow();
    void preferredSize_data();
    void preferredSize();
    void pictureIsNineTenthsOfTheWidget();
    void photoIsCutToTheBox_data();
    void photoIsCutToTheBox();
    void stripPhotoFillsThePicture();
    void frameLooks();
    void choiceStandsOutOnEveryTeamColour_data();
    void choiceStandsOutOnEveryTeamColour();
    void cacheNamesComeFromTheNumberOnly();
    void bigPhotosDecodeToTheirBox();
    void photoFollowsAGrowingBox();
    void absurdPhotosAreRefused_data();
    void absurdPhotosAreRefused();
    void photoCapActsAsBytesArrive_data();
    void photoCapActsAsBytesArrive();
    void cacheIsTheUsersAlone();
    void infoLines_data();
    void infoLines();
    void screenshot();
};

void TestPlayerImage::placeholderUntilAPlayerIsAssigned()
{
    // A widget by itself, without a window that has a cache: the placeholder must not depend on
    // one.
    PlayerImage image;
    QCOMPARE(image.pictureState(), PlayerImage::PictureState::Placeholder);
    image.resize(54, 68);
    image.show();
    QVERIFY(QTest::qWaitForWindowExposed(&image));
    QCOMPARE(drawn(&image), QStringLiteral("placeholder"));
    QCOMPARE(image.playerImage(), QStringLiteral("assets/320/player_frame.png"));
    // playerImage() gives the path without the ":/" prefix, so the resource is loaded here to show
    // that the path leads to a real picture.
    QVERIFY(!QPixmap(QStringLiteral(":/assets/320/player_frame.png")).isNull());
    QVERIFY(!image.player().isValid());
}

// Follows one player through both routes. The first widget causes a download that fills the cache;
// the second, given a season record with the same id, must find the file by that number. The
// download count stays at 1 to the end.
void TestPlayerImage::downloadsOnceThenReadsTheCache()
{
    Rig rig;
    QSignalSpy downloads(rig.cache(), &PlayerPhotoCache::downloadStarted);
    QSignalSpy reads(rig.cache(), &PlayerPhotoCache::fileRead);
    PlayerImage *first = rig.image();
    first->setPlayer(makePlayer(1001));
    // Checked before the event loop runs: the picture is already empty while the photo is on its
    // way, so neither the placeholder nor an older photo shows in the meantime.
    QCOMPARE(first->pictureState(), PlayerImage::PictureState::Empty);
    QCOMPARE(drawn(first, rig.cache()->folder()), QStringLiteral("nothing"));
    QCOMPARE(first->playerImage(), QString());
    QTRY_COMPARE(first->pictureState(), PlayerImage::PictureState::Photo);
    QCOMPARE(drawn(first, rig.cache()->folder()), QStringLiteral("photo 1001"));
    QCOMPARE(downloads.count(), 1);
    QCOMPARE(downloads.at(0).at(0).toInt(), 1001);
    QVERIFY(rig.cached(1001));
    QCOMPARE(QFileInfo(rig.cache()->filePath(1001)).fileName(), QStringLiteral("1001.jpg"));
    // Decoded to the size of the picture's box, not the photo's own 240 x 240.
    QCOMPARE(first->photo().size(), first->image()->size());
    QCOMPARE(first->shownSize(), first->image()->size());

    // A season record of the same player shares the file: read, not fetched.
    PlayerImage *second = rig.image();
    second->setPlayer(makeSeason(1001));
    // The file is read within setPlayer itself, and only the decoding is left for later, which is
    // why the count is right without a wait.
    QCOMPARE(reads.count(), 1);
    QCOMPARE(second->pictureState(), PlayerImage::PictureState::Empty);  // decoded on a later event
    QCOMPARE(drawn(second, rig.cache()->folder()), QStringLiteral("nothing"));
    QTRY_COMPARE(second->pictureState(), PlayerImage::PictureState::Photo);
    QCOMPARE(drawn(second, rig.cache()->folder()), QStringLiteral("photo 1001"));
    QCOMPARE(downloads.count(), 1);
    // Both boxes have the same size, so the downloaded bytes and the cached file must decode to
    // identical pixels.
    QCOMPARE(second->photo(), first->photo());
}

// Sameness goes by the record object, not by the type of pointer that carries it: the PlayerPtr
// and the RecordPtr here lead to one object. A new record with the same id would load again, as
// missingPhotoLeavesThePictureEmpty relies on.
void TestPlayerImage::sameRecordAgainDoesNothing()
{
    Rig rig;
    PlayerImage *image = rig.image();
    const PlayerPtr player = makePlayer(1002);
    image->setPlayer(player);
    QTRY_COMPARE(image->pictureState(), PlayerImage::PictureState::Photo);
    QCOMPARE(drawn(image, rig.cache()->folder()), QStringLiteral("photo 1002"));
    // The spies are attached after the first load, so their counts begin at zero for the repeated
    // assignments.
    QSignalSpy downloads(rig.cache(), &PlayerPhotoCache::downloadStarted);
    QSignalSpy reads(rig.cache(), &PlayerPhotoCache::fileRead);
    QSignalSpy changes(image, &PlayerImage::playerChanged);
    image->setPlayer(player);
    image->setPlayer(QVariant::fromValue<RecordPtr>(player));
    QTest::qWait(20);
    QCOMPARE(downloads.count() + reads.count() + changes.count(), 0);
    QCOMPARE(image->pictureState(), PlayerImage::PictureState::Photo);
    QCOMPARE(drawn(image, rig.cache()->folder()), QStringLiteral("photo 1002"));

    // Nothing again is the same as nothing.
    image->setPlayer(QVariant());
    QCOMPARE(image->pictureState(), PlayerImage::PictureState::Placeholder);
    QCOMPARE(drawn(image, rig.cache()->folder()), QStringLiteral("placeholder"));
    // An empty QVariant and a null record both stand for no player, so the step from one to the
    // other emits nothing and the total stays at 1.
    image->setPlayer(RecordPtr());
    QCOMPARE(changes.count(), 1);
}

// The values carry 1001, an id for which the server has a photo. Were one of them wrongly taken
// for a player, a download would start and be counted.
void TestPlayerImage::nonPlayerValuesShowThePlaceholder_data()
{
    QTest::addColumn<QVariant>("value");
    auto profile = std::make_shared<UserProfile>();
    profile->setId(1001);
    QTest::newRow("nothing") << QVariant();
    QTest::newRow("another record") << QVariant::fromValue<RecordPtr>(profile);
    QTest::newRow("a number") << QVariant(1001);
    QTest::newRow("a map with a playerID") << QVariant(QVariantMap{{QStringLiteral("playerID"), 1001}});
}

// Begins with a photo on show, so that the placeholder has to replace something and the old photo
// has to be let go.
void TestPlayerImage::nonPlayerValuesShowThePlaceholder()
{
    QFETCH(QVariant, value);
    Rig rig;
    PlayerImage *image = rig.image();
    image->setPlayer(makePlayer(1003));
    QTRY_COMPARE(image->pictureState(), PlayerImage::PictureState::Photo);
    QCOMPARE(drawn(image, rig.cache()->folder()), QStringLiteral("photo 1003"));
    QSignalSpy downloads(rig.cache(), &PlayerPhotoCache::downloadStarted);
    QSignalSpy reads(rig.cache(), &PlayerPhotoCache::fileRead);
    image->setPlayer(value);
    QCOMPARE(image->pictureState(), PlayerImage::PictureState::Placeholder);
    QCOMPARE(drawn(image, rig.cache()->folder()), QStringLiteral("placeholder"));
    QCOMPARE(image->playerImage(), PlayerImage::placeholderPath());
    QVERIFY(image->photo().isNull());
    // A download or read begun on a later event would show up within this wait.
    QTest::qWait(20);
    QCOMPARE(downloads.count() + reads.count(), 0);
}

// A failed download leaves no trace on disk: neither a file nor the cache folder, which is made
// only when there is something to store. Failures are not remembered either, so a new record with
// the same id asks the server again.
void TestPlayerImage::missingPhotoLeavesThePictureEmpty()
{
    Rig rig;
    QSignalSpy failed(rig.cache(), &PlayerPhotoCache::downloadFailed);
    PlayerImage *image = rig.image();
    image->setPlayer(makePlayer(0));  // 0.jpg is looked for like any other; the server has none
    QTRY_COMPARE(failed.count(), 1);
    QCOMPARE(failed.at(0).at(0).toInt(), 0);
    QCOMPARE(image->pictureState(), PlayerImage::PictureState::Empty);
    QCOMPARE(drawn(image, rig.cache()->folder()), QStringLiteral("nothing"));
    QVERIFY(!rig.cached(0));
    QVERIFY(!QDir(rig.cache()->folder()).exists());

    // The next assignment of that player tries again.
    image->setPlayer(makePlayer(0));
    QTRY_COMPARE(failed.count(), 2);
}

// A download that finishes late must still be cached, yet must not replace the photo assigned
// after it. 1005 is cached beforehand so that it can be shown while 1004 is still loading.
void TestPlayerImage::newestAssignmentWins()
{
    Rig rig;
    PlayerImage *image = rig.image();
    image->setPlayer(makePlayer(1005));
    QTRY_VERIFY(rig.cached(1005));
    QTRY_COMPARE(image->pictureState(), PlayerImage::PictureState::Photo);
    QCOMPARE(drawn(image, rig.cache()->folder()), QStringLiteral("photo 1005"));
    const QImage photo1005 = image->photo();

    // 1004 starts a download; 1005 comes from the cache at once and is the newest.
    QSignalSpy written(rig.cache(), &PlayerPhotoCache::fileWritten);
    image->setPlayer(makePlayer(1004));
    image->setPlayer(makePlayer(1005));
    QTRY_COMPARE(written.count(), 1);
    QCOMPARE(written.at(0).at(0).toInt(), 1004);
    QVERIFY(rig.cached(1004));
    // The file of 1004 is written by now; the wait gives a mistaken update of the widget time to
    // happen before the picture is compared.
    QTest::qWait(20);
    QCOMPARE(image->pictureState(), PlayerImage::PictureState::Photo);
    QCOMPARE(drawn(image, rig.cache()->folder()), QStringLiteral("photo 1005"));
    QCOMPARE(image->photo(), photo1005);
}

void TestPlayerImage::unreachableServerAfterAPhotoStaysEmpty()
{
    Rig rig;
    PlayerImage *image = rig.image();
    image->setPlayer(makePlayer(1006));
    QTRY_COMPARE(image->pictureState(), PlayerImage::PictureState::Photo);
    QCOMPARE(drawn(image, rig.cache()->folder()), QStringLiteral("photo 1006"));

    const ClosedPort closed;
    // Set on the widget directly, this cache takes the place of the one it got from its window.
    // Its photo address refuses connections.
    PlayerPhotoCache offline(rig.dir.path(), photoBaseAt(closed));
    QSignalSpy failed(&offline, &PlayerPhotoCache::downloadFailed);
    image->setPhotoCache(&offline);
    image->setPlayer(makePlayer(1007));
    // The photo of 1006 must be gone at once, not when the failure comes in; otherwise a wrong
    // face would stay beside the new player.
    QCOMPARE(image->pictureState(), PlayerImage::PictureState::Empty);
    QCOMPARE(drawn(image, rig.cache()->folder()), QStringLiteral("nothing"));
    QTRY_COMPARE(failed.count(), 1);
    QTest::qWait(20);
    QCOMPARE(image->pictureState(), PlayerImage::PictureState::Empty);
    QCOMPARE(drawn(image, rig.cache()->folder()), QStringLiteral("nothing"));
    QVERIFY(image->photo().isNull());
    QVERIFY(!QFile::exists(offline.filePath(1007)));
}

// The cache may not remember that it once made its folder or stored a file: with both gone, it has
// to download again and create the folder anew.
void TestPlayerImage::deletedFolderIsMadeAgain()
{
    Rig rig;
    PlayerImage *image = rig.image();
    image->setPlayer(makePlayer(1008));
    QTRY_VERIFY(rig.cached(1008));
    QVERIFY(QDir(rig.cache()->folder()).removeRecursively());

    QSignalSpy downloads(rig.cache(), &PlayerPhotoCache::downloadStarted);
    image->setPlayer(makePlayer(1008));
    QCOMPARE(downloads.count(), 1);
    QTRY_VERIFY(rig.cached(1008));
    QTRY_COMPARE(image->pictureState(), PlayerImage::PictureState::Photo);
    QCOMPARE(drawn(image, rig.cache()->folder()), QStringLiteral("photo 1008"));
}

// A file that cannot be decoded is deleted on the first assignment, without a download; the next
// assignment finds no file and fetches the photo. It thus takes two assignments to recover.
void TestPlayerImage::brokenCacheFileIsFetchedAgain()
{
    Rig rig;
    // The folder does not exist before the first photo is stored, so the test makes it in order to
    // plant the bad file.
    QVERIFY(QDir().mkpath(rig.cache()->folder()));
    QFile file(rig.cache()->filePath(1009));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a photo");
    file.close();

    QSignalSpy downloads(rig.cache(), &PlayerPhotoCache::downloadStarted);
    PlayerImage *image = rig.image();
    image->setPlayer(makePlayer(1009));
    QTRY_VERIFY(!rig.cached(1009));
    QCOMPARE(image->pictureState(), PlayerImage::PictureState::Empty);
    QCOMPARE(drawn(image, rig.cache()->folder()), QStringLiteral("nothing"));
    QCOMPARE(downloads.count(), 0);

    image->setPlayer(makePlayer(1009));
    QCOMPARE(downloads.count(), 1);
    QTRY_COMPARE(image->pictureState(), PlayerImage::PictureState::Photo);
    QCOMPARE(drawn(image, rig.cache()->folder()), QStringLiteral("photo 1009"));
}

// Both answers arrive without a transfer error, so it is their content that must be refused: 11 is
// no picture, and 12 is 1024 bytes over maxPhotoBytes. For the widget this looks like a missing
// photo.
void TestPlayerImage::answersThatAreNoPhotoAreNotCached()
{
    // A photo base whose answers are real transfers of the wrong bytes: a text file and one
    // larger than any photo.
    QTemporaryDir served;
    QFile text(QDir(served.path()).filePath(QStringLiteral("11.jpg")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("<html>moved</html>");
    text.close();
    QFile huge(QDir(served.path()).filePath(QStringLiteral("12.jpg")));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    huge.write(QByteArray(PlayerPhotoCache::maxPhotoBytes + 1024, 'x'));
    huge.close();

    Rig rig(QUrl::fromLocalFile(served.path() + QLatin1Char('/')));
    QSignalSpy failed(rig.cache(), &PlayerPhotoCache::downloadFailed);
    PlayerImage *image = rig.image();
    image->setPlayer(makePlayer(11));
    QTRY_COMPARE(failed.count(), 1);
    image->setPlayer(makePlayer(12));
    QTRY_COMPARE(failed.count(), 2);
    QVERIFY(!rig.cached(11));
    QVERIFY(!rig.cached(12));
    QCOMPARE(image->pictureState(), PlayerImage::PictureState::Empty);
    QCOMPARE(drawn(image, rig.cache()->folder()), QStringLiteral("nothing"));

    QVERIFY(PlayerPhotoCache::decode(QByteArray()).isNull());
    QVERIFY(PlayerPhotoCache::decode("GIF89a garbage").isNull());
}

// Without a window there is no cache to ask, so the assignment waits with an empty picture.
// Joining the window's widget tree is what starts the load, without a second setPlayer.
void TestPlayerImage::assignedBeforeReachingTheWindow()
{
    Rig rig;
    auto *image = new PlayerImage;
    image->setPlayer(makePlayer(1010));
    QCOMPARE(image->pictureState(), PlayerImage::PictureState::Empty);
    QCOMPARE(drawn(image, rig.cache()->folder()), QStringLiteral("nothing"));
    image->setParent(rig.app.mainWindow());
    // Changing the parent leaves a widget hidden, so it has to be shown afterwards.
    image->show();
    QTRY_COMPARE(image->pictureState(), PlayerImage::PictureState::Photo);
    QCOMPARE(drawn(image, rig.cache()->folder()), QStringLiteral("photo 1010"));
}

// On the 360 wide screen of the test, 54, 72 and 36 are 15, 20 and 10 % of the width.
void TestPlayerImage::preferredSize_data()
{
    QTest::addColumn<bool>("bigger");
    QTest::addColumn<bool>("smaller");
    QTest::addColumn<int>("width");
    QTest::newRow("plain") << false << false << 54;
    QTest::newRow("bigger") << true << false << 72;
    QTest::newRow("smaller") << false << true << 36;
    QTest::newRow("both: bigger wins") << true << true << 72;
}

void TestPlayerImage::preferredSize()
{
    QFETCH(bool, bigger);
    QFETCH(bool, smaller);
    QFETCH(int, width);
    QWidget screen;
    // The size hint is taken with a parent of known width, so the expected numbers do not depend
    // on the test machine's display.
    screen.resize(360, 640);
    auto *image = new PlayerImage(&screen);
    image->setBiggerPicture(bigger);
    image->setSmallerPicture(smaller);
    QCOMPARE(image->sizeHint().width(), width);
    // The height is a quarter more than the width, rounded: 54 gives 67.5 and so 68, 72 gives 90
    // and 36 gives 45.
    QCOMPARE(image->sizeHint().height(), qRound(width * 1.25));
}

void TestPlayerImage::pictureIsNineTenthsOfTheWidget()
{
    PlayerImage image;
    image.resize(100, 120);
    image.show();
    QCOMPARE(image.frame()->geometry(), QRect(0, 0, 100, 120));
    // 90 % of 100 x 120 is 90 x 108, which leaves 5 at the left and right and 6 above and below.
    QCOMPARE(image.image()->geometry(), QRect(5, 6, 90, 108));
    // Siblings are painted in the order of the children list, so the frame must come first for the
    // picture to lie on top of it.
    QCOMPARE(image.children().indexOf(image.frame()) < image.children().indexOf(image.image()), true);
}

// The expected part is the largest centred one with the shape of the target. It is given in source
// pixels, before any scaling.
void TestPlayerImage::photoIsCutToTheBox_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("target");
    QTest::addColumn<QRect>("part");
    QTest::newRow("same shape") << QSize(288, 360) << QSize(72, 90) << QRect(0, 0, 288, 360);
    // 90 x 112 is slightly wider in shape than 4 : 5, so the full width stays and the height
    // becomes 288 * 112 / 90 = 358.4, rounded to 358. The 2 rows left over are split, hence the
    // top at 1.
    QTest::newRow("nearly the same shape") << QSize(288, 360) << QSize(90, 112) << QRect(0, 1, 288, 358);
    QTest::newRow("square photo") << QSize(400, 400) << QSize(80, 100) << QRect(40, 0, 320, 400);
    // The full height of 100 stays and the width becomes 100 * 100 / 125 = 80, centred at (1000 -
    // 80) / 2 = 460.
    QTest::newRow("wide photo") << QSize(1000, 100) << QSize(100, 125) << QRect(460, 0, 80, 100);
    // The height would be 1 * 270 / 216 = 1.25, rounded to 1, and the top is 4095 / 2 = 2047 in
    // whole numbers. A strip must never give a part without any area.
    QTest::newRow("tall strip") << QSize(1, 4096) << QSize(216, 270) << QRect(0, 2047, 1, 1);
    QTest::newRow("wide strip") << QSize(4096, 1) << QSize(216, 270) << QRect(2047, 0, 1, 1);
    // A source smaller than its box is cut in the same way: 10 * 200 / 250 = 8 wide, starting at
    // 6. Enlarging is left to the drawing.
    QTest::newRow("smaller than the box") << QSize(20, 10) << QSize(200, 250) << QRect(6, 0, 8, 10);
    QTest::newRow("empty photo") << QSize(0, 0) << QSize(90, 112) << QRect();
}

void TestPlayerImage::photoIsCutToTheBox()
{
    QFETCH(QSize, source);
    QFETCH(QSize, target);
    QFETCH(QRect, part);
    const QRect cut = PlayerImage::coverRect(source, target);
    QCOMPARE(cut, part);
    // Apart from the null result for an empty photo, the part must lie within the source; copying
    // beyond it would add pixels that are not in the photo.
    QVERIFY(cut.isNull() || QRect(QPoint(), source).contains(cut));
}

void TestPlayerImage::stripPhotoFillsThePicture()
{
    // A 1 x 4096 photo, red but for a green band in the middle: the box shows the band.
    QImage strip(1, 4096, QImage::Format_RGB32);
    strip.fill(Qt::red);
    for (int y = 2040; y < 2056; ++y)
        strip.setPixel(0, y, qRgb(0, 200, 0));
    QTemporaryDir served;
    // Saved without loss as PNG, so the colours stay exact, under the .jpg name the cache asks
    // for. That it is shown means the format is told from the content, not from the name.
    QVERIFY(strip.save(QDir(served.path()).filePath(QStringLiteral("21.jpg")), "PNG"));
    Rig rig(QUrl::fromLocalFile(served.path() + QLatin1Char('/')));
    PlayerImage *image = rig.image();
    // A 240 x 300 widget has a 216 x 270 picture, the target of the strip rows in
    // photoIsCutToTheBox_data. The cut is the single row 2047, inside the green band of rows 2040
    // to 2055.
    image->setGeometry(10, 10, 240, 300);
    image->setPlayer(makePlayer(21));
    QTRY_COMPARE(image->pictureState(), PlayerImage::PictureState::Photo);
    QCOMPARE(drawn(image, rig.cache()->folder()), QStringLiteral("photo 21"));
    const QImage shown = image->image()->grab().toImage();
    // The top, middle and bottom must all be green: the one row is stretched over the whole box,
    // with no red left at the ends.
    for (const QPoint &at : {QPoint(shown.width() / 2, 8), shown.rect().center(), QPoint(shown.width() / 2, shown.height() - 8)}) {
        const QColor colour = shown.pixelColor(at);
        QVERIFY2(colour.green() > 150 && colour.red() < 60, qPrintable(colour.name()));
    }
}

void TestPlayerImage::frameLooks()
{
    PlayerImage image;
    image.resize(60, 75);
    QSignalSpy blue(&image, &PlayerImage::blueFrameVisibleChanged);
    QSignalSpy orange(&image, &PlayerImage::orangeFrameVisibleChanged);
    // Reads a pixel in the middle of the top edge, where the frame of the 60 x 75 widget shows its
    // colour.
    const auto edgeColour = [&image] { return image.frame()->grab().toImage().pixelColor(30, 2); };
    const QColor plain = edgeColour();
    image.setBlueFrameVisible(true);
    // Set twice on purpose: the second call changes nothing and must not emit, so the count below
    // is 1.
    image.setBlueFrameVisible(true);
    const QColor blueLook = edgeColour();
    // With both looks on, orange covers blue. Blue stays set underneath and comes back when orange
    // is taken off.
    image.setOrangeFrameVisible(true);
    const QColor orangeLook = edgeColour();
    QCOMPARE(blue.count(), 1);
    QCOMPARE(orange.count(), 1);
    QVERIFY(blueLook.blue() > blueLook.red());
    QVERIFY(orangeLook.red() > orangeLook.blue());
    QVERIFY(plain != blueLook);
    image.setOrangeFrameVisible(false);
    QCOMPARE(edgeColour(), blueLook);
}

// File name and address are built from the integer id, so no text from a record can lead outside
// the folder or to another host. A negative id is merely a name with a minus sign.
void TestPlayerImage::cacheNamesComeFromTheNumberOnly()
{
    QTemporaryDir dir;
    PlayerPhotoCache cache(dir.path(), QUrl(QStringLiteral("http://photos.example/images/player/")));
    QCOMPARE(cache.folder(), QDir(dir.path()).filePath(QStringLiteral("playerImages")));
    QCOMPARE(cache.filePath(417), QDir(cache.folder()).filePath(QStringLiteral("417.jpg")));
    QCOMPARE(cache.filePath(-3), QDir(cache.folder()).filePath(QStringLiteral("-3.jpg")));
    QCOMPARE(cache.photoUrl(417), QUrl(QStringLiteral("http://photos.example/images/player/417.jpg")));

    // A record's own photo address is never used.
    Rig rig;
    auto player = makePlayer(1011);
    player->setPhotoUrl(QStringLiteral("http://elsewhere.example/../../x.jpg"));
    QSignalSpy downloads(rig.cache(), &PlayerPhotoCache::downloadStarted);
    rig.image()->setPlayer(player);
    QCOMPARE(downloads.count(), 1);
    // The photo arrives although the record names another host, so it came from the rig's own
    // server.
    QTRY_VERIFY(rig.cached(1011));
}

// Decoding must end at the size of the box and still show the right part. Yellow covers pixels
// 1024 to 3071 in both directions, so the centre is yellow if the cut is centred.
void TestPlayerImage::bigPhotosDecodeToTheirBox()
{
    // A 4096 x 4096 photo of a few KiB, blue but for a yellow middle: what is kept is the
    // picture's box, showing the middle.
    QImage big(4096, 4096, QImage::Format_RGB32);
    big.fill(Qt::blue);
    for (int y = 1024; y < 3072; ++y)
        std::fill_n(reinterpret_cast<QRgb *>(big.scanLine(y)) + 1024, 2048, qRgb(255, 220, 0));
    QTemporaryDir served;
    QVERIFY(big.save(QDir(served.path()).filePath(QStringLiteral("31.jpg")), "JPEG", 30));
    // Frees the 64 MiB of pixels (4096 * 4096 * 4 bytes) before the client decodes the photo
    // itself.
    big = QImage();
    Rig rig(QUrl::fromLocalFile(served.path() + QLatin1Char('/')));
    // A new widget in each round starts without a photo; in the second round the file is already
    // in the cache, so the other route is tested with the same checks.
    for (int showing = 0; showing < 2; ++showing) {  // downloaded, then from the cache
        PlayerImage *image = rig.image();
        image->setPlayer(makePlayer(31));
        QTRY_COMPARE(image->pictureState(), PlayerImage::PictureState::Photo);
        QCOMPARE(image->photo().size(), image->image()->size());
        const QColor middle = image->photo().pixelColor(image->photo().rect().center());
        QVERIFY2(middle.red() > 200 && middle.blue() < 80, qPrintable(middle.name()));
    }
    QVERIFY(rig.cached(31));
}

// Small changes of size keep the decoded pixels, whereas a box far larger than they are calls for
// a new decoding, or the photo would be blurred. Going from 54 x 68 to 60 x 75 is below that
// point, 160 x 200 above it.
void TestPlayerImage::photoFollowsAGrowingBox()
{
    Rig rig;
    PlayerImage *image = rig.image();
    image->setPlayer(makePlayer(1013));
    QTRY_COMPARE(image->pictureState(), PlayerImage::PictureState::Photo);
    const QSize small = image->photo().size();
    QCOMPARE(small, image->image()->size());
    QSignalSpy reads(rig.cache(), &PlayerPhotoCache::fileRead);
    QSignalSpy downloads(rig.cache(), &PlayerPhotoCache::downloadStarted);

    // A little larger, or smaller: the photo on show is scaled as it is.
    image->setGeometry(10, 10, 60, 75);
    image->setGeometry(10, 10, 40, 50);
    // Leaves time for a new decoding, which runs on a later event, before the unchanged size is
    // taken as proof.
    QTest::qWait(50);
    QCOMPARE(image->photo().size(), small);
    // Much larger (a bigger window): decoded again for the new box, from the cached file.
    image->setGeometry(10, 10, 160, 200);
    QTRY_COMPARE(image->photo().size(), image->image()->size());
    QCOMPARE(drawn(image, rig.cache()->folder()), QStringLiteral("photo 1013"));
    // Decoding again for a new size counts neither as a file read nor as a download in the cache's
    // signals.
    QCOMPARE(reads.count(), 0);
    QCOMPARE(downloads.count(), 0);
}

void TestPlayerImage::absurdPhotosAreRefused_data()
{
    QTest::addColumn<QSize>("claimed");
    QTest::addColumn<bool>("shown");
    // The file holds data for only 16 x 16 pixels, yet it must still decode: it is the claimed
    // size that is judged, and this one is fine.
    QTest::newRow("a photo's size") << QSize(1200, 1500) << true;
    // 9000 * 16 is a mere 144000 pixels, so a limit on the area alone would let this through; the
    // length of one side is enough to refuse it.
    QTest::newRow("wider than any photo") << QSize(9000, 16) << false;
    // 25 million pixels. The 4096 x 4096 photo in bigPhotosDecodeToTheirBox, about 16.8 million,
    // is still accepted.
    QTest::newRow("more pixels than any photo") << QSize(5000, 5000) << false;
    // 3.6 billion pixels, over 14 GB at four bytes each, from a file of a few hundred bytes or so.
    QTest::newRow("a bomb") << QSize(60000, 60000) << false;
}

void TestPlayerImage::absurdPhotosAreRefused()
{
    QFETCH(QSize, claimed);
    QFETCH(bool, shown);
    const QByteArray bytes = jpegClaiming(claimed);
    // Decoding for a small box must not get round the limit: the claimed size counts, not the size
    // asked for.
    QCOMPARE(PlayerPhotoCache::decode(bytes, QSize(48, 60)).isNull(), !shown);
    if (!shown)
        QVERIFY(PlayerPhotoCache::decode(bytes).isNull());

    // Downloaded: refused and not kept. Found in the cache: refused and dropped.
    QTemporaryDir served;
    QFile file(QDir(served.path()).filePath(QStringLiteral("41.jpg")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    Rig rig(QUrl::fromLocalFile(served.path() + QLatin1Char('/')));
    QSignalSpy failed(rig.cache(), &PlayerPhotoCache::downloadFailed);
    PlayerImage *image = rig.image();
    image->setPlayer(makePlayer(41));
    if (shown) {
        QTRY_COMPARE(image->pictureState(), PlayerImage::PictureState::Photo);
        QVERIFY(rig.cached(41));
        return;
    }
    QTRY_COMPARE(failed.count(), 1);
    QVERIFY(!rig.cached(41));
    QVERIFY(QDir().mkpath(rig.cache()->folder()));
    // QFile::copy does not overwrite, so this also depends on the refused download having left no
    // file. The copy puts the same bytes on the other route, where they are read from the cache.
    QVERIFY(QFile::copy(file.fileName(), rig.cache()->filePath(41)));
    QSignalSpy reads(rig.cache(), &PlayerPhotoCache::fileRead);
    // A second widget makes the assignment, while the first keeps its empty picture from the
    // failed download.
    rig.image()->setPlayer(makePlayer(41));
    QCOMPARE(reads.count(), 1);
    QTRY_VERIFY(!rig.cached(41));
    QCOMPARE(image->pictureState(), PlayerImage::PictureState::Empty);
}

void TestPlayerImage::photoCapActsAsBytesArrive_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("200 MB without a length") << int(ScriptedAmfServer::Response::Stream);
    QTest::newRow("a length over the cap") << int(ScriptedAmfServer::Response::Huge);
}

// The cap must work during the transfer, not once all the bytes are in memory. One row announces
// no length, so the bytes have to be counted as they come; the other announces too much and can be
// refused from its header.
void TestPlayerImage::photoCapActsAsBytesArrive()
{
    QFETCH(int, kind);
    ScriptedAmfServer photos;
    photos.setScript([kind](const ScriptedAmfServer::Request &) {
        ScriptedAmfServer::Response response;
        response.kind = ScriptedAmfServer::Response::Kind(kind);
        response.streamBytes = qint64(200) * 1000 * 1000;
        return response;
    });
    QUrl base = photos.endpoint();
    // The scripted server's address has the path of its usual service, so the photo path is put in
    // its place.
    base.setPath(QStringLiteral("/images/player/"));
    Rig rig(base);
    QSignalSpy failed(rig.cache(), &PlayerPhotoCache::downloadFailed);
    PlayerImage *image = rig.image();
    image->setPlayer(makePlayer(51));
    QVERIFY(failed.wait(60000));
    // One request in all: a photo over the cap is not asked for again.
    QCOMPARE(photos.requests().size(), 1);
    QCOMPARE(photos.requests().at(0).path, QByteArray("/images/player/51.jpg"));
    QVERIFY(!rig.cached(51));
    QCOMPARE(image->pictureState(), PlayerImage::PictureState::Empty);
    if (kind == ScriptedAmfServer::Response::Stream) {
        // The server learns of the broken connection a little after the client has given up, so
        // the end of the stream is waited for before its count is read.
        QTRY_VERIFY(photos.streamEnded());
        // Past the cap, only what sits in the kernel's buffers on either side was sent.
        QVERIFY2(photos.streamed() < PlayerPhotoCache::maxPhotoBytes + 16 * 1024 * 1024,
                 qPrintable(QString::number(photos.streamed())));
    }
}

void TestPlayerImage::cacheIsTheUsersAlone()
{
    // With a mask of 0 the system removes no permission bits from new files. The modes 0700 and
    // 0600 can then only come from the cache itself, not from the settings of whoever runs the
    // test. The mask belongs to the whole process and is put back at the end.
    const mode_t umaskBefore = ::umask(0);
    Rig rig;
    rig.image()->setPlayer(makePlayer(1012));
    QTRY_VERIFY(rig.cached(1012));
    QCOMPARE(modeOf(rig.cache()->folder()), 0700);
    QCOMPARE(modeOf(rig.cache()->filePath(1012)), 0600);
    ::umask(umaskBefore);
}

void TestPlayerImage::infoLines_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("player") << QVariant::fromValue<RecordPtr>(makePlayer(1, "Sam Example", 12, "QB", "GB"))
                            << QStringList{"Sam Example", "# 12 | QB", "Green Bay Packers"};
    auto season = makeSeason(2);
    season->setName(QStringLiteral("Lee Sample"));
    season->setNumber(88);
    season->setFantasyPosition(QStringLiteral("WR"));
    season->setTeam(QStringLiteral("KC"));
    QTest::newRow("season") << QVariant::fromValue<RecordPtr>(season)
                            << QStringList{"Lee Sample", "# 88 | WR", "Kansas City Chiefs"};
    // Without a position the bar after the number goes too, leaving "# 7" and not "# 7 | ". A team
    // code without a known name is shown as it is.
    QTest::newRow("no position, unknown team")
        << QVariant::fromValue<RecordPtr>(makePlayer(3, "Ray Test", 7, QString(), "XYZ"))
        << QStringList{"Ray Test", "# 7", "XYZ"};
    QTest::newRow("nothing") << QVariant() << QStringList{"", "", ""};
    QTest::newRow("not a player") << QVariant::fromValue<RecordPtr>(std::make_shared<UserProfile>())
                                  << QStringList{"", "", ""};
}

// Starts with another player on show, so the rows that expect empty lines prove the old text is
// cleared. The value is set twice, and the second time must be silent.
void TestPlayerImage::infoLines()
{
    QFETCH(QVariant, value);
    QFETCH(QStringList, lines);
    PlayerInfo info;
    info.setPlayer(QVariant::fromValue<RecordPtr>(makePlayer(9, "Before", 1, "K", "ARI")));
    QSignalSpy changes(&info, &PlayerInfo::playerChanged);
    info.setPlayer(value);
    info.setPlayer(value);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(info.nameLabel()->text(), lines.at(0));
    QCOMPARE(info.numberLabel()->text(), lines.at(1));
    QCOMPARE(info.teamLabel()->text(), lines.at(2));
}

// Makes a picture to look at: the upper row has players, with blue frames and an orange one in the
// middle column, and the lower row stays without players to show placeholders and empty texts.
void TestPlayerImage::screenshot()
{
    Rig rig;
    auto *sheet = new QWidget(rig.app.mainWindow());
    sheet->setGeometry(0, 0, 360, 640);
    sheet->setAutoFillBackground(true);
    QPalette palette = sheet->palette();
    palette.setColor(QPalette::Window, Theme::background);
    sheet->setPalette(palette);
    auto *grid = new QGridLayout(sheet);
    grid->setContentsMargins(16, 24, 16, 24);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(6);

    const QList<PlayerPtr> players{makePlayer(1001, "Sam Example", 12, "QB", "GB"),
                                   makePlayer(1002, "Lee Sample", 88, "WR", "KC"),
                                   makePlayer(1003, "Ray Test", 27, "RB", "SEA")};
    QList<PlayerImage *> photos;
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 2; ++row) {
            auto *image = new PlayerImage(sheet);
            image->setBiggerPicture(true);
            // The size hint depends on the bigger look, so that has to be set first.
            image->setFixedSize(image->sizeHint() * 1.3);
            auto *info = new PlayerInfo(sheet);
            // Each row of the sheet takes two grid rows, the picture in the even one and its text
            // below it in the odd one.
            grid->addWidget(image, row * 2, column, Qt::AlignHCenter | Qt::AlignBottom);
            grid->addWidget(info, row * 2 + 1, column, Qt::AlignHCenter | Qt::AlignTop);
            if (row == 0) {
                image->setBlueFrameVisible(true);
                image->setOrangeFrameVisible(column == 1);
                image->setPlayer(players.at(column));
                info->setPlayer(players.at(column));
                photos << image;
            }
        }
    }
    sheet->show();
    // Only the upper row is waited for, as the widgets without a player never reach the Photo
    // state.
    for (PlayerImage *image : photos)
        QTRY_COMPARE(image->pictureState(), PlayerImage::PictureState::Photo);
    const QString path = QDir(TestPaths::screenshotDir()).filePath(QStringLiteral("playerimage.png"));
    QVERIFY(rig.app.mainWindow()->grab().save(path));
}

void TestPlayerImage::choiceStandsOutOnEveryTeamColour_data()
{
    QTest::addColumn<QColor>("photo");
    QTest::newRow("orange") << QColor(0xF0, 0x7A, 0x0C);
    QTest::newRow("burnt orange") << QColor(0xD9, 0x5A, 0x00);
    QTest::newRow("gold") << QColor(0xFF, 0xC2, 0x0E);
    QTest::newRow("red") << QColor(0xC8, 0x10, 0x2E);
    QTest::newRow("navy") << QColor(0x0B, 0x22, 0x65);
    QTest::newRow("black") << QColor(0x10, 0x10, 0x10);
    QTest::newRow("white") << QColor(0xFF, 0xFF, 0xFF);
}

void TestPlayerImage::choiceStandsOutOnEveryTeamColour()
{
    // A photo all in the team's colour: the marker of the chosen photo must still stand out
    // from it, a good share of the widget in a colour far from the photo's.
    QFETCH(QColor, photo);
    Rig rig;
    constexpr int id = 4242;
    QImage jpeg(120, 150, QImage::Format_RGB32);
    jpeg.fill(photo);
    QDir().mkpath(QFileInfo(rig.cache()->filePath(id)).path());
    // Placed straight into the cache, so no server needs to have this photo. The high quality
    // keeps the flat colour close to the one the pixels are measured against.
    QVERIFY(jpeg.save(rig.cache()->filePath(id), "JPG", 95));
    PlayerImage *image = rig.image();
    image->setGeometry(10, 10, 108, 136);
    image->setPlayer(makePlayer(id));
    QTRY_COMPARE(drawn(image, QFileInfo(rig.cache()->filePath(id)).path()), QStringLiteral("photo 4242"));

    // Gives the share of pixels further than 160 from the photo's colour, as a distance in RGB
    // space; squares are compared to save the root. A pixel 100 off in each channel gives 30000
    // and counts, being over 25600; one 90 off gives 24300 and does not.
    const auto standingOut = [&photo](const QImage &look) {
        int far = 0;
        for (int y = 0; y < look.height(); ++y)
            for (int x = 0; x < look.width(); ++x) {
                const QColor c = look.pixelColor(x, y);
                const int dr = c.red() - photo.red(), dg = c.green() - photo.green(), db = c.blue() - photo.blue();
                far += dr * dr + dg * dg + db * db > 160 * 160;
            }
        return qreal(far) / (look.width() * look.height());
    };
    image->setOrangeFrameVisible(true);
    const QImage chosen = image->grab().toImage();
    // On the 108 x 136 widget 5 % is about 735 pixels, far more than a thin line's soft edge could
    // supply.
    QVERIFY2(standingOut(chosen) >= 0.05, qPrintable(QString::number(standingOut(chosen))));
    // One picture per row, named after it with underscores for blanks, such as
    // chosen_on_burnt_orange.png.
    chosen.save(TestPaths::screenshotDir() + QStringLiteral("/chosen_on_%1.png").arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_')));
    // Taking the choice back takes the marker with it.
    image->setOrangeFrameVisible(false);
    QVERIFY(image->grab().toImage() != chosen);
}

QTEST_MAIN(TestPlayerImage)
#include "tst_playerimage.moc"
