/*
 * Fetches player photos from a server, keeps them as files and decodes them to the size they are
 * shown at. A load reads the player's file if there is one and otherwise downloads it; both ways
 * answer on a later event. Files hold the bytes as received, not the scaled image, so a later
 * redecode can produce a larger picture from them. Callers are tracked by a guarded pointer, and
 * their callback is skipped once they are gone.
 */
#include "components/PlayerPhotoCache.h"

#include "platform/CappedBody.h"
#include "platform/PrivateStorage.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>

namespace {
constexpr int transferTimeoutMs = 30000;

void deliver(const QPointer<QObject> &context, const PlayerPhotoCache::Done &done, const QImage &image)
{
    // The pointer turns null when the caller is destroyed, and calling an empty std::function
    // would throw.
    if (context && done)
        done(image);
}
}

PlayerPhotoCache::PlayerPhotoCache(const QString &storageFolder, const QUrl &photoBase, QObject *parent)
    : QObject(parent),
      m_folder(QDir(storageFolder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                                            : storageFolder)
                   .filePath(QStringLiteral("playerImages"))),
      m_photoBase(photoBase), m_network(new QNetworkAccessManager(this))
{
    m_network->setTransferTimeout(transferTimeoutMs);
}

PlayerPhotoCache *PlayerPhotoCache::find(const QWidget *widget)
{
    if (!widget)
        return nullptr;
    // Only direct children of the top-level window are searched, so the cache must be parented to
    // that window itself.
    return widget->window()->findChild<PlayerPhotoCache *>(QString(), Qt::FindDirectChildrenOnly);
}

QString PlayerPhotoCache::fileName(int playerID)
{
    return QString::number(playerID) + QStringLiteral(".jpg");
}

QString PlayerPhotoCache::folder() const
{
    return m_folder;
}

QString PlayerPhotoCache::filePath(int playerID) const
{
    return QDir(m_folder).filePath(fileName(playerID));
}

QUrl PlayerPhotoCache::photoUrl(int playerID) const
{
    QUrl url = m_photoBase;
    QString path = url.path();
    // Accepts a base with or without the final slash: "/images/player" and "/images/player/" both
    // give "/images/player/7.jpg".
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    url.setPath(path + fileName(playerID));
    return url;
}

QRect PlayerPhotoCache::coverRect(const QSize &source, const QSize &target)
{
    if (source.isEmpty() || target.isEmpty())
        return {};
    // The larger ratio makes the picture cover the target on both sides. For 400 x 400 shown at
    // 100 x 125 it is 0.3125, so the part is 320 x 400, starting at x 40. The lower bound of 1
    // keeps a 1 x 4096 strip from being cut to nothing.
    const qreal scale = qMax(qreal(target.width()) / source.width(), qreal(target.height()) / source.height());
    const int w = qBound(1, qRound(target.width() / scale), source.width());
    const int h = qBound(1, qRound(target.height() / scale), source.height());
    return {(source.width() - w) / 2, (source.height() - h) / 2, w, h};
}

QImage PlayerPhotoCache::decode(const QByteArray &bytes, const QSize &shownSize)
{
    if (bytes.isEmpty() || bytes.size() > maxPhotoBytes)
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The claimed size is checked before read() allocates the pixels. An image of 8192 x 2048 is
    // exactly at the pixel limit and passes; one more row is refused.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > maxPhotoSide || size.height() > maxPhotoSide
        || qint64(size.width()) * size.height() > maxPhotoPixels)
        return {};
    if (!shownSize.isEmpty()) {
        // Cut first, then scale: only the part that shows is decoded, at the size it shows.
        const QRect part = coverRect(size, shownSize);
        reader.setClipRect(part);
        // A 320 x 400 part shown at 100 x 125 is scaled down, while a part no wider than the box
        // keeps its own size and is enlarged only when painted.
        reader.setScaledSize(part.width() > shownSize.width() ? shownSize : part.size());
    }
    return reader.read();
}

void PlayerPhotoCache::load(int playerID, QObject *context, ShownSize shownSize, Done done)
{
    QFile file(filePath(playerID));
    if (!file.exists()) {
        download(playerID, context, std::move(shownSize), std::move(done));
        return;
    }
    QByteArray bytes;
    // A file over the limit is left unread. Its empty bytes then decode to a null image, so it is
    // removed below like a broken one.
    if (file.size() <= maxPhotoBytes && file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    emit fileRead(playerID);
    QPointer<QObject> guard(context);
    QTimer::singleShot(0, this, [this, playerID, guard, shownSize = std::move(shownSize), done = std::move(done), bytes] {
        // The size is asked for only while the caller lives. Without it the whole image is
        // decoded, which still shows whether the file is a photo.
        const QImage image = decode(bytes, guard && shownSize ? shownSize() : QSize());
        // A file that is no photo would be read again at every showing; the next one fetches.
        if (image.isNull())
            QFile::remove(filePath(playerID));
        deliver(guard, done, image);
    });
}

void PlayerPhotoCache::redecode(int playerID, QObject *context, ShownSize shownSize, Done done)
{
    QFile file(filePath(playerID));
    // Returning without a callback leaves the caller's present photo on show.
    if (file.size() > maxPhotoBytes || !file.open(QIODevice::ReadOnly))
        return;
    QPointer<QObject> guard(context);
    QTimer::singleShot(0, this, [guard, shownSize = std::move(shownSize), done = std::move(done), bytes = file.readAll()] {
        if (!guard)
            return;
        const QImage image = decode(bytes, shownSize ? shownSize() : QSize());
        if (!image.isNull())
            deliver(guard, done, image);
    });
}

void PlayerPhotoCache::download(int playerID, QObject *context, ShownSize shownSize, Done done)
{
    QNetworkRequest request(photoUrl(playerID));
    QNetworkReply *reply = m_network->get(request);
    CappedBody *body = CappedBody::attach(reply, maxPhotoBytes);
    emit downloadStarted(playerID);
    QPointer<QObject> guard(context);
    // Runs after errors as well, so the caller hears of a failure through a null image. With the
    // cache as context, the handler is dropped if the cache is destroyed first.
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, body, playerID, guard, shownSize = std::move(shownSize), done = std::move(done)] {
        reply->deleteLater();
        QImage image;
        if (reply->error() == QNetworkReply::NoError && !body->exceeded()) {
            const QByteArray bytes = body->take();
            image = decode(bytes, guard && shownSize ? shownSize() : QSize());
            // Only a real photo is kept: an error page or broken bytes would stick until cleared.
            if (!image.isNull())
                store(playerID, bytes);
        }
        if (image.isNull())
            emit downloadFailed(playerID);
        deliver(guard, done, image);
    });
}

// Returns false when a step fails; download ignores that and still delivers the photo, which is
// then fetched again next time. QSaveFile writes to a temporary file and replaces the target only
// in commit(), so a broken write leaves no half photo behind.
bool PlayerPhotoCache::store(int playerID, const QByteArray &bytes)
{
    if (!PrivateStorage::makePrivateFolder(m_folder))
        return false;
    QSaveFile file(filePath(playerID));
    if (!file.open(QIODevice::WriteOnly) || !PrivateStorage::makeFilePrivate(file) || file.write(bytes) != bytes.size() || !file.commit())
        return false;
    emit fileWritten(playerID);
    return true;
}
