#include "platform/SkinnableButton.h"

#include "platform/Density.h"
#include "platform/Theme.h"
#include "skins/SkinCatalog.h"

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
    : QAbstractButton(parent), m_skinName(skinName), m_skin(SkinCatalog::create(skinName)),
      m_textColor(Theme::textOnDark)
{
    if (!m_skin)
        m_skin = std::make_unique<FlatSkin>(pill());
    setText(label);
    setFont(Theme::font(30, QFont::DemiBold));
    setCursor(Qt::PointingHandCursor);
}

SkinnableButton::~SkinnableButton() = default;

QString SkinnableButton::skinState() const
{
    if (!isEnabled())
        return QStringLiteral("disabled");
    const bool down = isDown();
    if (isChecked())
        return down ? QStringLiteral("downAndSelected") : QStringLiteral("upAndSelected");
    return down ? QStringLiteral("down") : QStringLiteral("up");
}

QSize SkinnableButton::sizeHint() const
{
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(text()) + Density::ipx(40) * 2, qMax(Density::ipx(88), fm.height() + Density::ipx(40))};
}

void SkinnableButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QString state = skinState();
    m_skin->paint(p, *this, state);
    if (state == QLatin1String("disabled"))
        p.setOpacity(0.6);
    p.setPen(m_textColor);
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, text());
}
