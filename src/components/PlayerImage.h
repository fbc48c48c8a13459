#pragma once

#include <QImage>
#include <QLinearGradient>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <memory>

class PlayerPhotoCache;
class RecordBase;

// The framed photo of a Player or a PlayerSeason: a frame (blue, orange marker, or plain)
// behind the picture, which shows the placeholder, nothing, or the photo of the newest player.
class PlayerImage : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QVariant player READ player WRITE setPlayer NOTIFY playerChanged)
    Q_PROPERTY(bool blueFrameVisible READ blueFrameVisible WRITE setBlueFrameVisible NOTIFY blueFrameVisibleChanged)
    Q_PROPERTY(bool orangeFrameVisible READ orangeFrameVisible WRITE setOrangeFrameVisible NOTIFY orangeFrameVisibleChanged)
    Q_PROPERTY(bool biggerPicture READ biggerPicture WRITE setBiggerPicture)
    Q_PROPERTY(bool smallerPicture READ smallerPicture WRITE setSmallerPicture)

public:
    enum class PictureState { Placeholder, Empty, Photo };
    Q_ENUM(PictureState)

    explicit PlayerImage(QWidget *parent = nullptr);

    // A QVariant holding a RecordPtr; a Player or PlayerSeason starts a photo load, anything
    // else (nothing included) shows the placeholder. The value already held changes nothing.
    QVariant player() const { return m_player; }
    void setPlayer(const QVariant &player);
    void setPlayer(const std::shared_ptr<RecordBase> &record);

    bool blueFrameVisible() const { return m_blueFrameVisible; }
    void setBlueFrameVisible(bool visible);
    bool orangeFrameVisible() const { return m_orangeFrameVisible; }
    void setOrangeFrameVisible(bool visible);
    // Read at the next measurement only.
    bool biggerPicture() const { return m_biggerPicture; }
    void setBiggerPicture(bool bigger) { m_biggerPicture = bigger; }
    bool smallerPicture() const { return m_smallerPicture; }
    void setSmallerPicture(bool smaller) { m_smallerPicture = smaller; }

    // Width 20 %, 10 % or 15 % of the screen width; height 1.25 times the width.
    QSize sizeHint() const override;

    // The packaged image the picture shows ("assets/320/player_frame.png"), or empty.
    QString playerImage() const { return m_playerImage; }
    static QString placeholderPath();
    // The centred part of a picture of size source that has the shape of target: what is
    // scaled to fill the box, so an oddly shaped photo never grows beyond the box.
    static QRect coverRect(const QSize &source, const QSize &target);
    PictureState pictureState() const;
    // The size, in device pixels, that a photo is decoded to: the picture's box.
    QSize shownSize() const;
    // The decoded photo on show (null unless the state is Photo).
    QImage photo() const { return m_photo; }
    QWidget *frame() const;
    QWidget *image() const;

    // The cache to load from; by default the one attached to the widget's window.
    void setPhotoCache(PlayerPhotoCache *cache) { m_cache = cache; }

signals:
    void playerChanged();
    void blueFrameVisibleChanged(bool visible);
    void orangeFrameVisibleChanged(bool visible);
    // Tapped (pressed and released on the widget).
    void clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void startLoad();
    // Decodes the photo on show again when its box has grown well past the size it was
    // decoded for.
    void sharpenIfGrown();
    void showPhoto(const QImage &photo);

    QVariant m_player;
    bool m_blueFrameVisible = false;
    bool m_orangeFrameVisible = false;
    bool m_biggerPicture = false;
    bool m_smallerPicture = false;
    QString m_playerImage;
    QImage m_photo;
    // The box size the newest decode was asked for.
    QSize m_decodedFor;
    // The frame's two looks; object-bounding, so they fit any size.
    QLinearGradient m_blue;
    QLinearGradient m_orange;
    class Frame;
    class Picture;
    class Marker;
    Frame *m_frame;
    Picture *m_image;
    Marker *m_marker;
    QPointer<PlayerPhotoCache> m_cache;
    // Counts assignments; a load delivers only when its number is still the newest.
    quint64 m_assignment = 0;
    // A player assigned before the widget reached a window with a cache.
    bool m_loadPending = false;
    bool m_pressed = false;
};
