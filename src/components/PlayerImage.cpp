/*
 * Shows a player's picture on a coloured frame and reports taps. Three child widgets are stacked:
 * the frame, the picture and the marker, with the colours picked from two flags. Assigning a
 * record empties the picture and asks the photo cache for an image; if no cache can be found yet,
 * the request waits for the show event. An assignment counter ties each answer to the player it
 * was asked for, so a late answer for an earlier player is dropped. When a resize makes the box
 * clearly larger than the decoded photo, the cached file is decoded again at the new size.
 */
#include "components/PlayerImage.h"

#include "components/PlayerPhotoCache.h"
#include "components/PlayerValue.h"
#include "platform/Density.h"
#include "platform/Theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

namespace {
// Corner radii as fractions of the widget's width.
constexpr qreal frameRadius = 0.07;
constexpr qreal pictureRadius = 0.045;
constexpr qreal pictureShare = 0.9;
// Screen width used before the widget sits in a window of phone size.
constexpr int fallbackScreenWidth = 360;
// No box is larger than a big screen's share.
constexpr int maxShownSide = 1024;

QLinearGradient verticalGradient(const QColor &top, const QColor &bottom)
{
    // In ObjectMode the end points are fractions of the painted shape's bounds. Without it the
    // whole colour change would happen within one pixel.
    QLinearGradient gradient(0, 0, 0, 1);
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    return gradient;
}

QPixmap placeholderPixmap()
{
    QPixmap pixmap;
    const QString key = QStringLiteral("PlayerImage:placeholder");
    // The global pixmap cache may evict the entry at any time, so a miss loads the resource again.
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap.load(QStringLiteral(":/") + PlayerImage::placeholderPath());
        QPixmapCache::insert(key, pixmap);
    }
    return pixmap;
}

// The two record types are tried in turn; a record that is neither gives 0.
int playerIdOf(const RecordPtr &record)
{
    if (const PlayerPtr player = recordCast<Player>(record))
        return player->playerID();
    if (const PlayerSeasonPtr season = recordCast<PlayerSeason>(record))
        return season->playerID();
    return 0;
}
}

// The rounded frame behind the picture.
class PlayerImage::Frame : public QWidget
{
public:
    explicit Frame(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("frame"));
        // Presses pass through to the PlayerImage beneath, which does the tap handling for its
        // children.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setFill(const QBrush &fill, const QColor &edge)
    {
        m_fill = fill;
        m_edge = edge;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal radius = width() * frameRadius;
        painter.setPen(QPen(m_edge, 1));
        painter.setBrush(m_fill);
        // A one-pixel pen is centred on the path, so the half-pixel inset keeps the edge inside
        // the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    }

private:
    QBrush m_fill;
    QColor m_edge;
};

// Drawn over the photo of the chosen player, so that the choice shows whatever the team's
// colour: a dark ring with a white one inside it along the frame, and a check badge.
class PlayerImage::Marker : public QWidget
{
public:
    explicit Marker(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("marker"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // An explicitly hidden child stays hidden when its parent is shown; setOrangeFrameVisible
        // brings it up.
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The orange frame stays between the two: dark outside it, white along the photo's edge.
        const qreal w = width();
        // Two percent of the width, but at least 1.5 so that the ring stays visible on widgets
        // narrower than 75. The rectangle below is inset by half of it to keep the stroke inside
        // the widget.
        const qreal ring = qMax(1.5, w * 0.02);
        const qreal radius = w * frameRadius;
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Theme::navy, ring));
        painter.drawRoundedRect(QRectF(rect()).adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2), radius, radius);
        // Five percent off each side leaves the 0.9 share that resizeEvent gives the picture.
        // Change this together with pictureShare, or the white ring leaves the photo's edge.
        const QRectF photo = QRectF(rect()).adjusted(w * 0.05, height() * 0.05, -w * 0.05, -height() * 0.05);
        painter.setPen(QPen(Qt::white, ring));
        painter.drawRoundedRect(photo, w * pictureRadius / pictureShare, w * pictureRadius / pictureShare);

        // The badge sits in the top right corner, over the rings.
        const qreal badge = w * 0.34;
        // At width 100 the ring is 2 and the badge 34, so the disc starts at x 65.6 and y 0.4. The
        // tick's points are fractions of the badge and scale with it.
        const QRectF disc(w - badge - ring * 0.2, ring * 0.2, badge, badge);
        painter.setPen(QPen(Qt::white, qMax(1.5, badge * 0.08)));
        painter.setBrush(Theme::navy);
        painter.drawEllipse(disc);
        QPainterPath tick;
        tick.moveTo(disc.left() + badge * 0.27, disc.top() + badge * 0.52);
        tick.lineTo(disc.left() + badge * 0.44, disc.top() + badge * 0.68);
        tick.lineTo(disc.left() + badge * 0.74, disc.top() + badge * 0.34);
        painter.setPen(QPen(Qt::white, qMax(1.5, badge * 0.12), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(tick);
    }
};

// The picture: the placeholder, nothing, or the photo cut to fill its box.
class PlayerImage::Picture : public QWidget
{
public:
    explicit Picture(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("image"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setSource(const QPixmap &source)
    {
        m_source = source;
        // Dropping the scaled copy makes the next paint cut the new source; a copy of the right
        // size would otherwise be reused for the old picture.
        m_scaled = QPixmap();
        update();
    }
    bool isEmpty() const { return m_source.isNull(); }

protected:
    void resizeEvent(QResizeEvent *) override { m_scaled = QPixmap(); }
    void paintEvent(QPaintEvent *) override
    {
        if (m_source.isNull() || width() <= 0 || height() <= 0)
            return;
        const qreal dpr = devicePixelRatioF();
        const QSize target = (QSizeF(size()) * dpr).toSize();
        // The pixmap's size counts device pixels, as target does, so a move to a screen of another
        // density rebuilds the copy too. A 49 x 61 box at ratio 2 needs 98 x 122.
        if (m_scaled.isNull() || m_scaled.size() != target) {
            // Cut first, then scale: scaling a 1 x 4096 strip to cover the box would make it
            // thousands of times the box's size.
            m_scaled = m_source.copy(coverRect(m_source.size(), target))
                           .scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            m_scaled.setDevicePixelRatio(dpr);
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        // The radius is a fraction of the whole widget's width, while this width is 0.9 of it. For
        // a widget 200 wide, 180 * 0.045 / 0.9 gives 9, the same as 200 * 0.045.
        const qreal radius = width() * pictureRadius / pictureShare;
        clip.addRoundedRect(QRectF(rect()), radius, radius);
        painter.setClipPath(clip);
        painter.drawPixmap(0, 0, m_scaled);
    }

private:
    QPixmap m_source;
    QPixmap m_scaled;
};

// Children stack in the order they are created, so the frame must come first and the marker last.
// The closing call changes no flag and sends no signal; it gives the frame its plain look.
PlayerImage::PlayerImage(QWidget *parent)
    : QWidget(parent), m_blue(verticalGradient(QColor(0x2F, 0x6F, 0xD0), Theme::navy)),
      m_orange(verticalGradient(QColor(0xFF, 0xC2, 0x4D), QColor(0xF0, 0x7A, 0x0C))), m_frame(new Frame(this)),
      m_image(new Picture(this)), m_marker(new Marker(this))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setCursor(Qt::PointingHandCursor);
    m_playerImage = placeholderPath();
    m_image->setSource(placeholderPixmap());
    setBlueFrameVisible(false);
}

QWidget *PlayerImage::frame() const
{
    return m_frame;
}

QWidget *PlayerImage::image() const
{
    return m_image;
}

QString PlayerImage::placeholderPath()
{
    return QStringLiteral("assets/") + QString::number(Density::authoredDpi) + QStringLiteral("/player_frame.png");
}

// Painting and decoding share one rule, so both pick the same part of a photo.
QRect PlayerImage::coverRect(const QSize &source, const QSize &target)
{
    return PlayerPhotoCache::coverRect(source, target);
}

QSize PlayerImage::shownSize() const
{
    // The picture's box once a layout placed the widget; before that, the box of the
    // preferred size. Photos are decoded to it, in device pixels.
    const QSize box = testAttribute(Qt::WA_Resized) ? m_image->size()
                                                    : (QSizeF(sizeHint()) * pictureShare).toSize();
    // For an unplaced widget with a size hint of 54 x 68 the box is 49 x 61, which at ratio 3
    // becomes 147 x 183. The cap bounds the memory a very large box can ask for.
    return (QSizeF(box) * devicePixelRatioF()).toSize().boundedTo(QSize(maxShownSide, maxShownSide));
}

void PlayerImage::setPlayer(const std::shared_ptr<RecordBase> &record)
{
    setPlayer(PlayerValue::of(record));
}

// State of the previous player is cleared before the new load starts, so pictureState reports
// Empty while it runs. A failed load leaves it there, since the placeholder is set only for a
// value without a record.
void PlayerImage::setPlayer(const QVariant &player)
{
    if (PlayerValue::same(player, m_player))
        return;
    m_player = player;
    ++m_assignment;
    m_loadPending = false;
    m_playerImage.clear();
    m_photo = QImage();
    m_decodedFor = QSize();
    if (PlayerValue::record(m_player)) {
        m_image->setSource(QPixmap());
        startLoad();
    } else {
        m_playerImage = placeholderPath();
        m_image->setSource(placeholderPixmap());
    }
    emit playerChanged();
}

void PlayerImage::startLoad()
{
    PlayerPhotoCache *cache = m_cache ? m_cache.data() : PlayerPhotoCache::find(this);
    if (!cache) {
        // Not in the application's window yet; the load starts when the widget shows.
        m_loadPending = true;
        return;
    }
    m_loadPending = false;
    // The number is copied now and compared on delivery. If player A is assignment 3 and B becomes
    // 4 before A's photo arrives, 3 no longer matches and A's photo is dropped.
    const quint64 assignment = m_assignment;
    const QPointer<PlayerImage> self(this);
    const auto shown = [self]() {
        if (!self)
            return QSize();
        // Recorded when the decode begins, not when the load is asked for, because a layout may
        // resize the box in between. sharpenIfGrown measures growth against this value.
        self->m_decodedFor = self->shownSize();
        return self->m_decodedFor;
    };
    cache->load(playerIdOf(PlayerValue::record(m_player)), this, shown, [this, assignment](const QImage &photo) {
        if (assignment == m_assignment && !photo.isNull())
            showPhoto(photo);
    });
}

// Decodes again once either side is more than a quarter larger than the last decode. After a
// decode for 100 x 125, a box of 125 x 156 keeps the photo, while a width of 126 asks for a new
// one. The margin avoids a decode for each small step of a resize, and shrinking needs none.
void PlayerImage::sharpenIfGrown()
{
    const QSize wanted = shownSize();
    if (m_photo.isNull() || m_decodedFor.isEmpty()
        || (wanted.width() * 4 <= m_decodedFor.width() * 5 && wanted.height() * 4 <= m_decodedFor.height() * 5))
        return;
    PlayerPhotoCache *cache = m_cache ? m_cache.data() : PlayerPhotoCache::find(this);
    if (!cache)
        return;
    const quint64 assignment = m_assignment;
    const QPointer<PlayerImage> self(this);
    // Set before the request, so further resizes are measured against the size already asked for.
    // The callback reads the member when the decode begins and thus gets the newest size.
    m_decodedFor = wanted;
    cache->redecode(playerIdOf(PlayerValue::record(m_player)), this,
                    [self]() { return self ? self->m_decodedFor : QSize(); },
                    [this, assignment](const QImage &photo) {
        if (assignment == m_assignment && !m_photo.isNull())
            showPhoto(photo);
    });
}

void PlayerImage::showPhoto(const QImage &photo)
{
    m_photo = photo;
    m_image->setSource(QPixmap::fromImage(photo));
}

PlayerImage::PictureState PlayerImage::pictureState() const
{
    // The photo is checked first because m_playerImage is empty both while loading and once a
    // photo is on show.
    if (!m_photo.isNull())
        return PictureState::Photo;
    return m_playerImage.isEmpty() ? PictureState::Empty : PictureState::Placeholder;
}

// Refreshes the frame even when the flag is unchanged, because the constructor and
// setOrangeFrameVisible call it just for that. The signal is still sent only on a change.
void PlayerImage::setBlueFrameVisible(bool visible)
{
    const bool changed = visible != m_blueFrameVisible;
    m_blueFrameVisible = visible;
    // The orange marker wins over blue; with neither the frame is a quiet light edge.
    if (m_orangeFrameVisible)
        m_frame->setFill(m_orange, QColor(0xD9, 0x6A, 0x05));
    else if (m_blueFrameVisible)
        m_frame->setFill(m_blue, Theme::navy);
    else
        m_frame->setFill(verticalGradient(Theme::surface, Theme::background), Theme::divider);
    if (changed)
        emit blueFrameVisibleChanged(visible);
}

void PlayerImage::setOrangeFrameVisible(bool visible)
{
    if (visible == m_orangeFrameVisible)
        return;
    m_orangeFrameVisible = visible;
    m_marker->setVisible(visible);
    // Picks the fill again from both flags, so m_orangeFrameVisible must already hold its new
    // value.
    setBlueFrameVisible(m_blueFrameVisible);
    emit orangeFrameVisibleChanged(visible);
}

QSize PlayerImage::sizeHint() const
{
    const QWidget *screen = window();
    const int screenWidth = screen != this ? Density::screenSize(this).width() : fallbackScreenWidth;
    // The bigger share wins when both flags are set. At the fallback width of 360 the shares give
    // 72, 36 and 54, and the last makes a hint of 54 x 68.
    const qreal share = m_biggerPicture ? 0.2 : m_smallerPicture ? 0.1 : 0.15;
    const qreal w = screenWidth * share;
    return QSizeF(w, w * 1.25).toSize();
}

void PlayerImage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_frame->setGeometry(rect());
    m_marker->setGeometry(rect());
    const QSizeF picture(width() * pictureShare, height() * pictureShare);
    const QPointF origin((width() - picture.width()) / 2, (height() - picture.height()) / 2);
    m_image->setGeometry(QRectF(origin, picture).toRect());
    // Must follow the picture's setGeometry, since shownSize reads the picture's new box.
    sharpenIfGrown();
}

void PlayerImage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A load that still finds no cache sets the flag again and waits for the next show.
    if (m_loadPending)
        startLoad();
}

void PlayerImage::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void PlayerImage::mouseReleaseEvent(QMouseEvent *event)
{
    // A tap needs a left press here and a left release inside the widget; dragging off cancels it.
    // The press flag is cleared before clicked goes out, so a slot finds the state settled.
    const bool tapped = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (tapped)
        emit clicked();
}
