// Memory of the answer screen's worst case for photos: ten 4096 x 4096 JPEG photos of a few
// dozen KiB each, shown at once in photo widgets of phone size, downloaded and then read from
// the cache. Prints the process's peak resident size ("name: value" lines).
#include "components/PlayerImage.h"
#include "components/PlayerPhotoCache.h"
#include "valueObjects/Player.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGridLayout>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>

namespace {
double peakResidentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

// A smooth photo-like picture compresses to a few dozen KiB, however many pixels it has.
QByteArray bigJpeg(int seed)
{
    QImage image(4096, 4096, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
                line[x] = qRgb((x / 64 + seed * 20) & 0xff, (y / 64) & 0xff, 128);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 10);
    return bytes;
}

bool showTen(QWidget &window, PlayerPhotoCache &cache)
{
    auto *grid = new QGridLayout;
    QList<PlayerImage *> images;
    for (int i = 0; i < 10; ++i) {
        auto *image = new PlayerImage(&window);
        image->setPhotoCache(&cache);
        grid->addWidget(image, i / 5, i % 5);
        images << image;
    }
    delete window.layout();
    window.setLayout(grid);
    window.show();
    QCoreApplication::processEvents();
    for (int i = 0; i < 10; ++i) {
        auto player = std::make_shared<Player>();
        player->setPlayerID(i + 1);
        images[i]->setPlayer(player);
    }
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        int shown = 0;
        for (PlayerImage *image : images)
            shown += image->pictureState() == PlayerImage::PictureState::Photo;
        if (shown == 10)
            break;
        if (timer.elapsed() > 120000)
            return false;
    }
    window.grab();
    return true;
}

// The photos are made in this process; they are shown in a second run of the program, so
// its peak resident size counts the showing alone.
int show(const QString &servedFolder)
{
    QTemporaryDir storage;
    PlayerPhotoCache cache(storage.path(), QUrl::fromLocalFile(servedFolder + QLatin1Char('/')));
    const double before = peakResidentMb();
    QWidget window;
    window.resize(360, 640);
    const bool downloaded = showTen(window, cache);
    const double afterDownload = peakResidentMb();
    // The same photos again, from the cache, on a second screen while the first stays.
    QWidget again;
    again.resize(360, 640);
    const bool fromCache = showTen(again, cache);
    std::printf("photos10_4096_shown: %s\n", downloaded && fromCache ? "yes" : "no");
    std::printf("photos10_4096_rss_before_mb: %.1f\n", before);
    std::printf("photos10_4096_peak_rss_mb: %.1f\n", afterDownload);
    std::printf("photos10_4096_peak_rss_twice_mb: %.1f\n", peakResidentMb());
    return 0;
}
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args.at(1) == QLatin1String("--show"))
        return show(args.at(2));

    QTemporaryDir served;
    qint64 photoBytes = 0;
    for (int i = 0; i < 10; ++i) {
        QFile file(QDir(served.path()).filePath(QStringLiteral("%1.jpg").arg(i + 1)));
        file.open(QIODevice::WriteOnly);
        const QByteArray bytes = bigJpeg(i);
        photoBytes += bytes.size();
        file.write(bytes);
    }
    std::printf("photos10_4096_file_kb: %.1f\n", photoBytes / 10 / 1024.0);
    std::fflush(stdout);
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--show"), served.path()});
    child.waitForFinished(300000);
    return child.exitCode();
}
