/*
 * Paints a square picture for a player and returns it as JPEG bytes. The layers go from back to
 * front: gradient, sash, shadow, initials, caption. Drawing text with QPainter needs a running
 * QGuiApplication.
 */
#include "PlayerPhoto.h"

#include "GameData.h"
#include "TeamColours.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kSize = 240;
}

QByteArray PlayerPhoto::render(const PlayerEntry &player)
{
    const TeamColours::Pair colours = TeamColours::of(player.team);
    // A new QImage has undefined pixels, so the gradient has to cover the whole area.
    QImage image(kSize, kSize, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient background(0, 0, 0, kSize);
    background.setColorAt(0, colours.primary.lighter(125));
    background.setColorAt(1, colours.primary.darker(140));
    painter.fillRect(image.rect(), background);

    // A diagonal stripe in the second colour, like a jersey's sash.
    QPainterPath sash;
    // The band is 12% of the height, about 29 pixels, and rises from left to right.
    sash.moveTo(0, kSize * 0.62);
    sash.lineTo(kSize, kSize * 0.38);
    sash.lineTo(kSize, kSize * 0.50);
    sash.lineTo(0, kSize * 0.74);
    sash.closeSubpath();
    painter.fillPath(sash, colours.secondary);

    // left(1) of an empty name is empty, so a player with one name gets one letter.
    const QString initials = player.firstName.left(1) + player.lastName.left(1);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(kSize * 2 / 5);
    painter.setFont(font);
    painter.setPen(QColor(0, 0, 0, 90));
    // The shadow is drawn first, 3 pixels off, so the white letters cover it. Cutting 48 pixels
    // from the bottom moves the centre from 120 up to 96 and leaves room for the caption.
    painter.drawText(image.rect().translated(3, 3).adjusted(0, 0, 0, -kSize / 5), Qt::AlignCenter, initials);
    painter.setPen(Qt::white);
    painter.drawText(image.rect().adjusted(0, 0, 0, -kSize / 5), Qt::AlignCenter, initials);

    font.setPixelSize(kSize / 8);
    // The painter holds its own copy of the font, so the new size has to be set again.
    painter.setFont(font);
    painter.drawText(QRect(0, kSize * 3 / 4, kSize, kSize / 5), Qt::AlignCenter,
                     QStringLiteral("#%1  %2").arg(player.number).arg(player.team));
    // Ends the painting before the image is read for saving.
    painter.end();

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return bytes;
}
