/*
 * Gives plain holders for a photo widget and a details widget: each keeps the player value it was
 * handed and returns it unchanged. Setting a value or a frame flag stores it and asks for no
 * repaint.
 */
#pragma once

// Stand-ins for the photo and details widgets until they are part of the client.
#include <QLabel>
#include <QVariant>
#include <QVBoxLayout>
#include <QWidget>

class PlayerImage : public QWidget
{
public:
    // The size is in plain pixels and fixed, so neither the player nor the picture flags change
    // the room a layout gives it.
    explicit PlayerImage(QWidget *parent = nullptr) : QWidget(parent) { setFixedSize(72, 90); }
    QVariant player() const { return m_player; }
    void setPlayer(const QVariant &player) { m_player = player; }
    bool orangeFrameVisible() const { return m_orange; }
    void setOrangeFrameVisible(bool visible) { m_orange = visible; }
    bool blueFrameVisible() const { return m_blue; }
    void setBlueFrameVisible(bool visible) { m_blue = visible; }
    bool biggerPicture = false;
    bool smallerPicture = false;

private:
    QVariant m_player;
    bool m_orange = false;
    bool m_blue = false;
};

class PlayerInfo : public QWidget
{
public:
    explicit PlayerInfo(QWidget *parent = nullptr) : QWidget(parent) {}
    QVariant player() const { return m_player; }
    void setPlayer(const QVariant &player) { m_player = player; }

private:
    QVariant m_player;
};
