#include "components/FormStyle.h"

#include "platform/Density.h"
#include "platform/Theme.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QPushButton>

namespace {

QString px(qreal authored)
{
    return QString::number(qMax(1, Density::ipx(authored))) + QStringLiteral("px");
}

QString rgb(const QColor &c)
{
    return c.name(QColor::HexRgb);
}

// The green of the logo, for focus and ticks.
const QColor green{0x2E, 0xB8, 0x72};

}

namespace FormStyle {

void apply(QWidget *root)
{
    // The family comes from the root's font, as the rest of the client resolves it.
    root->setFont(Theme::font(28));
    QString sheet;
    sheet += QStringLiteral(
                 "QLineEdit { background: #F5F7FB; border: %1 solid %2; border-radius: %3;"
                 " padding: 0 %4; min-height: %5; color: %6; font-size: %7;"
                 " selection-background-color: %8; }"
                 "QLineEdit:focus { border-color: %8; background: #FFFFFF; }")
                 .arg(px(3), rgb(Theme::divider), px(18), px(24), px(84), rgb(Theme::textPrimary), px(30), rgb(green));
    sheet += QStringLiteral(
                 "QCheckBox { color: %1; font-size: %2; spacing: %3; }"
                 "QCheckBox::indicator { width: %4; height: %4; border-radius: %5; border: %6 solid #B8C2D0;"
                 " background: #FFFFFF; }"
                 "QCheckBox::indicator:checked { background: %7; border-color: %7;"
                 " image: url(:/assets/320/check_icon.png); }")
                 .arg(rgb(Theme::textSecondary), px(28), px(14), px(40), px(10), px(3), rgb(green));
    sheet += QStringLiteral("QFrame[role=\"card\"] { background: #FFFFFF; border-radius: %1; }").arg(px(28));
    sheet += QStringLiteral(
                 "QPushButton[role=\"link\"] { border: none; background: transparent; color: %1;"
                 " font-size: %2; font-weight: bold; padding: %3 0; }"
                 "QPushButton[role=\"link\"]:pressed { color: %4; }")
                 .arg(rgb(Theme::accent), px(28), px(8), rgb(Theme::accentPressed));
    sheet += QStringLiteral(
                 "QPushButton[role=\"secondary\"] { border: %1 solid %2; background: transparent; color: %2;"
                 " border-radius: %3; min-height: %4; font-size: %5; font-weight: bold; }"
                 "QPushButton[role=\"secondary\"]:pressed { background: rgba(11, 34, 74, 0.08); }")
                 .arg(px(3), rgb(Theme::navy), px(44), px(82), px(30));
    sheet += QStringLiteral(
                 "QLabel[role=\"title\"] { color: %1; font-size: %2; font-weight: bold; }"
                 "QLabel[role=\"cardTitle\"] { color: %1; font-size: %3; font-weight: bold; }"
                 "QLabel[role=\"subtitle\"] { color: %4; font-size: %5; }"
                 "QLabel[role=\"fieldLabel\"] { color: %1; font-size: %6; font-weight: bold; }"
                 "QLabel[role=\"body\"] { color: %4; font-size: %5; }")
                 .arg(rgb(Theme::navy), px(44), px(36), rgb(Theme::textSecondary), px(28), px(26));
    root->setStyleSheet(sheet);
}

QFrame *card(QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setProperty("role", QStringLiteral("card"));
    auto *shadow = new QGraphicsDropShadowEffect(frame);
    shadow->setBlurRadius(Density::px(36));
    shadow->setOffset(0, Density::px(6));
    shadow->setColor(QColor(11, 34, 74, 40));
    frame->setGraphicsEffect(shadow);
    return frame;
}

QPushButton *linkButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setProperty("role", QStringLiteral("link"));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QPushButton *secondaryButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setProperty("role", QStringLiteral("secondary"));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

void setLabelRole(QWidget *label, const char *role)
{
    label->setProperty("role", QString::fromLatin1(role));
}

}
