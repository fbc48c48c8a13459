#include "components/PlayerPhotoCache.h"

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
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    url.setPath(path + fileName(playerID));
    return url;
}

QImage PlayerPhotoCache::decode(const QByteArray &bytes)
{
    if (bytes.isEmpty() || bytes.size() > maxPhotoBytes)
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > maxPhotoSide || size.height() > maxPhotoSide)
        return {};
    return reader.read();
}

void PlayerPhotoCache::load(int playerID, QObject *context, Done done)
{
    QFile file(filePath(playerID));
    if (!file.exists()) {
        download(playerID, context, std::move(done));
        return;
    }
    QByteArray bytes;
    if (file.size() <= maxPhotoBytes && file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    emit fileRead(playerID);
    QPointer<QObject> guard(context);
    QTimer::singleShot(0, this, [this, playerID, guard, done = std::move(done), bytes] {
        const QImage image = decode(bytes);
        // A file that is no photo would be read again at every showing; the next one fetches.
        if (image.isNull())
            QFile::remove(filePath(playerID));
        deliver(guard, done, image);
    });
}

void PlayerPhotoCache::download(int playerID, QObject *context, Done done)
{
    QNetworkRequest request(photoUrl(playerID));
    QNetworkReply *reply = m_network->get(request);
    emit downloadStarted(playerID);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > maxPhotoBytes || total > maxPhotoBytes)
            reply->abort();
    });
    QPointer<QObject> guard(context);
    connect(reply, &QNetworkReply::finished, this, [this, reply, playerID, guard, done = std::move(done)] {
        reply->deleteLater();
        QImage image;
        if (reply->error() == QNetworkReply::NoError) {
            const QByteArray bytes = reply->readAll();
            image = decode(bytes);
            // Only a real photo is kept: an error page or broken bytes would stick until cleared.
            if (!image.isNull())
                store(playerID, bytes);
        }
        if (image.isNull())
            emit downloadFailed(playerID);
        deliver(guard, done, image);
    });
}

bool PlayerPhotoCache::store(int playerID, const QByteArray &bytes)
{
    if (!QDir().mkpath(m_folder))
        return false;
    QSaveFile file(filePath(playerID));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return false;
    emit fileWritten(playerID);
    return true;
}
