#pragma once

#include "platform/FlatSkin.h"

#include <QWidget>
#include <memory>

// A container drawn by a skin for its current skin state. The skin comes from the skin
// registry by name; until a skin of that name is added the host's fallback look is used.
class SkinnableContainer : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString skinState READ skinState NOTIFY skinStateChanged)

public:
    SkinnableContainer(const QString &skinName, const FlatSkin::Style &fallback, QWidget *parent = nullptr);
    ~SkinnableContainer() override;

    QString skinName() const { return m_skinName; }
    const Skin *skin() const { return m_skin.get(); }
    void setSkin(std::unique_ptr<Skin> skin);
    QString skinState() const { return m_skinState; }
    // Works the skin state out again (after anything the state depends on has changed).
    void invalidateSkinState();
    // Casts a drop shadow. It is the container's one graphics effect and also carries the
    // opacity of the whole container.
    void setDropShadow(qreal blurRadius, const QPointF &offset, const QColor &colour);
    // The opacity that the container is drawn at as a whole, its children included.
    qreal layerOpacity() const;

signals:
    void skinStateChanged(const QString &state);

protected:
    virtual QString getCurrentSkinState() const;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    // Places the host's own parts inside contentsRect(); runs after every resize, once the
    // skin's insets are in place and the skin has laid out its own parts.
    virtual void layoutParts() {}
    // Whether the disabled container is drawn at half opacity as a whole; screens are not.
    virtual bool dimsWhenDisabled() const { return true; }
    // 0.5 while disabled, unless a container around it already draws it at half; else 1.
    qreal restingOpacity() const;
    // Draws the container, children included, at the opacity; at 1 it draws directly.
    void setLayerOpacity(qreal opacity);
    // Goes back to the resting opacity (after the enabled state changed).
    virtual void updateLayerOpacity();

private:
    bool drawnAtHalf() const;
    void startSkin();
    // Makes the skin's insets the contents margins; lays a QLayout out again at once when they
    // changed, since it saw the resize before the margins did. True when they changed.
    bool applySkinInsets();
    QString m_skinName;
    std::unique_ptr<Skin> m_skin;
    QString m_skinState;
};
