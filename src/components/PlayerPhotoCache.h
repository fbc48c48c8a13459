#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QWidget;

// The player photos on the device: one file per player, "<playerID>.jpg" in the folder
// "playerImages/" of the private storage folder, filled from the photo server on first need.
// Loads outlive the widget that asked: a download still lands in the cache after it went.
class PlayerPhotoCache : public QObject
{
    Q_OBJECT

public:
    // Answers larger than this are dropped as they arrive: photos are a few dozen KiB.
    static constexpr qint64 maxPhotoBytes = 2 * 1024 * 1024;
    // Photos that claim more pixels than these are refused before they are decoded: a small
    // file can stand for an image of gigabytes.
    static constexpr int maxPhotoSide = 8192;
    static constexpr qint64 maxPhotoPixels = qint64(4096) * 4096;

    // storageFolder empty: QStandardPaths::AppDataLocation. photoBase ends in "/images/player/".
    PlayerPhotoCache(const QString &storageFolder, const QUrl &photoBase, QObject *parent = nullptr);

    // The cache that the application object attached to the window holding widget, or null.
    static PlayerPhotoCache *find(const QWidget *widget);

    // Built from the number alone, so no text of a record ever reaches a path.
    static QString fileName(int playerID);
    QString folder() const;
    QString filePath(int playerID) const;
    QUrl photoUrl(int playerID) const;
    QUrl photoBase() const { return m_photoBase; }

    // The image decoded straight to the size it is shown at (the part of it with the shape of
    // shownSize, scaled down to shownSize; never up), or a null image for bytes that are no
    // image or claim an absurd size. An empty shownSize decodes the whole image.
    static QImage decode(const QByteArray &bytes, const QSize &shownSize = QSize());
    // The centred part of a picture of size source that has the shape of target.
    static QRect coverRect(const QSize &source, const QSize &target);

    using Done = std::function<void(const QImage &)>;
    // The size, in device pixels, that the photo is shown at; asked when the decode begins.
    using ShownSize = std::function<QSize()>;
    // A cached file is read now and decoded on a later event; a missing one is downloaded,
    // and written to the cache only when it decodes. done gets the image (null on any
    // failure) and runs only while context lives.
    void load(int playerID, QObject *context, ShownSize shownSize, Done done);
    // Decodes the cached file again, at a new size, on a later event; nothing is downloaded
    // and no signal is sent. done runs only with a decoded image and while context lives.
    void redecode(int playerID, QObject *context, ShownSize shownSize, Done done);

signals:
    void fileRead(int playerID);
    void downloadStarted(int playerID);
    void fileWritten(int playerID);
    // The transfer failed, or its answer was no photo (nothing was written).
    void downloadFailed(int playerID);

private:
    void download(int playerID, QObject *context, ShownSize shownSize, Done done);
    bool store(int playerID, const QByteArray &bytes);

    QString m_folder;
    QUrl m_photoBase;
    QNetworkAccessManager *m_network;
};
