#pragma once

#include "platform/Skin.h"
#include "platform/SvgDrawing.h"

#include <memory>

// A button skin that draws one border drawing for the button's state, stretched to the whole
// button; the host centres the label over it. The border is replaced only when the state needs a
// drawing of another class; a state that keeps the class keeps the drawing.
class MobileButtonSkin : public Skin
{
public:
    // Authored pixels (320 dpi).
    struct LayoutSettings {
        qreal gap = 0;        // between an icon and the label
        qreal padding = 0;    // between the border and the content, each side
        qreal borderSize = 0; // the border's thickness, counted as room on each side
        QSizeF defaultSize;   // the default measured size
    };

    void paint(QPainter &painter, const QWidget &host, const QString &state) const override;
    QMarginsF contentInsets(const QWidget &host) const override;
    QSizeF defaultSize() const override { return m_settings.defaultSize; }
    void stateChanged(QWidget &host, const QString &state) override;
    void layout(QWidget &host) override;

    const LayoutSettings &layoutSettings() const { return m_settings; }
    // The drawing shown now, or null before the first layout pass.
    const SvgDrawing *border() const { return m_border.get(); }
    // How many border drawings this skin has made so far.
    int bordersMade() const { return m_bordersMade; }
    QString currentState() const { return m_state; }

    // The drawing class for the committed state.
    virtual SvgDrawing::Class getBorderClassForCurrentState() const;

    // The density's released and pressed drawings; open to derived skins.
    SvgDrawing::Class upBorderSkin;
    SvgDrawing::Class downBorderSkin;

protected:
    void setLayoutSettings(const LayoutSettings &settings) { m_settings = settings; }

private:
    LayoutSettings m_settings;
    std::unique_ptr<SvgDrawing> m_border;
    bool m_borderChanged = true;
    int m_bordersMade = 0;
    QString m_state = QStringLiteral("up");
};
