/*
 * Draws a push button through a skin and keeps that skin told of the button's state. Signals,
 * enabled changes and paints all lead to commitSkinState(), which compares the live state with the
 * committed one and, when they differ, informs the skin, lays it out and asks for a repaint. The
 * skin pointer stays set: the constructor falls back to a flat look and setSkin() ignores null, so
 * the other methods use it unchecked.
 */
#include "platform/SkinnableButton.h"

#include "platform/Density.h"
#include "platform/SkinRegistry.h"
#include "platform/Theme.h"

#include <QEvent>
#include <QPainter>

namespace {
FlatSkin::Style pill()
{
    FlatSkin::Style s;
    s.fill = Theme::accent;
    s.selectedFill = Theme::accentPressed;
    s.radius = 44;
    return s;
}
}

SkinnableButton::SkinnableButton(const QString &skinName, const QString &label, QWidget *parent)
    : QAbstractButton(parent), m_skinName(skinName), m_skin(SkinRegistry::create(skinName)),
      m_textColor(Theme::textOnDark)
{
    if (!m_skin)
        m_skin = std::make_unique<FlatSkin>(pill());
    setText(label);
    setFont(Theme::font(30, QFont::DemiBold));
    setCursor(Qt::PointingHandCursor);
    // setDown() emits nothing; the paint pass below catches it.
    connect(this, &QAbstractButton::pressed, this, &SkinnableButton::commitSkinState);
    connect(this, &QAbstractButton::released, this, &SkinnableButton::commitSkinState);
    connect(this, &QAbstractButton::toggled, this, &SkinnableButton::commitSkinState);
    startSkin();
}

SkinnableButton::~SkinnableButton() = default;

void SkinnableButton::setSkin(std::unique_ptr<Skin> skin)
{
    if (!skin)
        return;
    m_skin = std::move(skin);
    startSkin();
    updateGeometry();
    update();
}

// Brings a skin up to date from nothing. It tells the skin the state even when that equals the
// committed one, because a new skin has heard none, and emits no signal.
void SkinnableButton::startSkin()
{
    m_committedState = skinState();
    m_skin->attach(*this);
    m_skin->stateChanged(*this, m_committedState);
    m_skin->layout(*this);
}

QString SkinnableButton::skinState() const
{
    // Disabled wins over pressed and checked, so a checked button that is disabled reports plain
    // "disabled".
    if (!isEnabled())
        return QStringLiteral("disabled");
    const bool down = isDown();
    if (isChecked())
        return down ? QStringLiteral("downAndSelected") : QStringLiteral("upAndSelected");
    return down ? QStringLiteral("down") : QStringLiteral("up");
}

void SkinnableButton::commitSkinState()
{
    const QString state = skinState();
    // Also ends the repaint cycle: a commit made during a paint requests one more paint, which
    // finds the same state and stops here.
    if (state == m_committedState)
        return;
    m_committedState = state;
    m_skin->stateChanged(*this, state);
    m_skin->layout(*this);
    update();
    emit skinStateChanged(state);
}

QSize SkinnableButton::sizeHint() const
{
    const QFontMetrics fm(font());
    const QSizeF fallbackPadding(Density::px(40), Density::px(20));
    const QMarginsF pad = m_skin->contentInsets(*this);
    // Insets that are all zero mean the skin asks for no padding, so the fallback of 40 and 20
    // authored pixels a side applies.
    const bool skinPads = !pad.isNull();
    const qreal padW = skinPads ? pad.left() + pad.right() : 2 * fallbackPadding.width();
    const qreal padH = skinPads ? pad.top() + pad.bottom() : 2 * fallbackPadding.height();
    QSizeF size(fm.horizontalAdvance(text()) + padW, fm.height() + padH);
    const QSizeF defaults = m_skin->defaultSize();
    // The skin's default size is a minimum for each dimension: a long label still widens the
    // button. Without one, only the height has a floor.
    if (!defaults.isEmpty())
        size = size.expandedTo(QSizeF(Density::px(defaults.width()), Density::px(defaults.height())));
    else
        size.setHeight(qMax(size.height(), Density::px(88)));
    return size.toSize();
}

void SkinnableButton::paintEvent(QPaintEvent *)
{
    commitSkinState();
    QPainter p(this);
    const QString state = m_committedState;
    m_skin->paint(p, *this, state);
    // Set after the skin has painted, so only the label fades; the skin draws its own disabled
    // look.
    if (state == QLatin1String("disabled"))
        p.setOpacity(0.6);
    p.setPen(m_textColor);
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, text());
}

void SkinnableButton::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    m_skin->layout(*this);
}

void SkinnableButton::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        commitSkinState();
}
