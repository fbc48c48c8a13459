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

private:
    void startSkin();
    // Makes the skin's insets the contents margins; lays a QLayout out again at once when they
    // changed, since it saw the resize before the margins did. True when they changed.
    bool applySkinInsets();
    QString m_skinName;
    std::unique_ptr<Skin> m_skin;
    QString m_skinState;
};
