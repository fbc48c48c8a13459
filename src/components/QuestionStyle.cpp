/*
 * Builds the question screens' style sheet and the widgets it applies to. apply() extends the form
 * look with rules that select by the "role" property and by object name, and the helpers below set
 * those same roles and names, so a string changed on one side must be changed on the other.
 * Lengths in the added rules go through px(), which converts authored sizes to device pixels.
 */
#include "components/QuestionStyle.h"

#include "components/FormStyle.h"
#include "components/UsernameTopBar.h"
#include "platform/Density.h"
#include "platform/KineticScroll.h"
#include "platform/SkinnableButton.h"
#include "platform/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {
// The floor of 1 keeps thin borders and small radii from rounding away to 0px on low densities.
QString px(qreal authored)
{
    return QString::number(qMax(1, Density::ipx(authored))) + QStringLiteral("px");
}

// HexRgb drops the alpha channel, so a translucent colour would come out opaque.
QString rgb(const QColor &c)
{
    return c.name(QColor::HexRgb);
}
}

namespace QuestionStyle {

void apply(QWidget *root)
{
    // The form look (titles, subtitles, outlined buttons, links), plus the question screens' own.
    FormStyle::apply(root);
    // The sheet is read back after FormStyle::apply() so that its rules are kept. The ones
    // appended here come later and therefore win where selectors are equally specific.
    QString sheet = root->styleSheet();
    sheet += QStringLiteral(
                 "QLabel[role=\"section\"] { color: %1; font-size: %2; font-weight: bold; }"
                 "QLabel[role=\"hint\"] { color: %1; font-size: %2; }")
                 .arg(rgb(Theme::textSecondary), px(24));
    sheet += QStringLiteral(
                 "QPushButton[role=\"secondary\"] { padding: 0 %1; }"
                 "QPushButton[role=\"link\"]:disabled { color: #B4BECC; }")
                 .arg(px(36));
    // The radius of 36 is half the minimum height of 72, which rounds the ends into a pill. The
    // :disabled rule has to follow :checked: both are equally specific, so a toggle that is
    // checked and disabled takes the disabled colours.
    sheet += QStringLiteral(
                 "QPushButton[role=\"toggle\"] { border: %1 solid %2; background: #FFFFFF; color: %3;"
                 " border-radius: %4; min-height: %5; font-size: %6; font-weight: bold; padding: 0 %7; }"
                 "QPushButton[role=\"toggle\"]:checked { background: %8; border-color: %8; color: #FFFFFF; }"
                 "QPushButton[role=\"toggle\"]:disabled { color: #B4BECC; border-color: #E3E8EF; background: #F4F6FA; }")
                 .arg(px(3), rgb(Theme::divider), rgb(Theme::navy), px(36), px(72), px(27), px(20),
                      rgb(Theme::accent));
    // The name scrollContent is the one scroller() gives its content; the QWidget between it and
    // the area is the viewport.
    sheet += QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget#scrollContent { background: transparent; }");
    // A slim bar over the cards, as on a phone.
    sheet += QStringLiteral(
                 "QScrollBar:vertical { background: transparent; width: %1; margin: 0; }"
                 "QScrollBar::handle:vertical { background: rgba(11, 34, 74, 0.25); border-radius: %2; min-height: %3; }"
                 "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                 "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }")
                 .arg(px(10), px(5), px(60));
    // The sheet is set once, when complete, because each setStyleSheet() call restyles root and
    // its children.
    root->setStyleSheet(sheet);
}

QLabel *label(const QString &text, const char *role, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    FormStyle::setLabelRole(l, role);
    l->setWordWrap(true);
    return l;
}

SkinnableButton *primaryButton(const QString &text, QWidget *parent)
{
    auto *button = new SkinnableButton(QStringLiteral("ButtonSkin_Blue"), text, parent);
    button->setFont(Theme::font(30, QFont::Bold));
    return button;
}

// The stretch of 1 gives all spare width to send, while back keeps its hinted width. The row has
// no parent, so the caller must add it to a layout, which then owns it.
QHBoxLayout *buttonRow(QWidget *back, QWidget *send)
{
    auto *row = new QHBoxLayout;
    row->addWidget(back, 0);
    row->addWidget(send, 1);
    return row;
}

UsernameTopBar *userBar(const QString &name, const QString &caption, QWidget *parent)
{
    auto *bar = new UsernameTopBar(parent);
    bar->setObjectName(QStringLiteral("userBar"));
    bar->setUserName(name);
    bar->setLabelField(caption);
    return bar;
}

QPushButton *toggleButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    // The property is set before the button is first shown, so the sheet's role selector matches
    // when it is styled; a later change would need the style to be polished again.
    button->setProperty("role", QStringLiteral("toggle"));
    // On its own, a second tap unchecks the button. Making a set of toggles exclusive is left to
    // the caller.
    button->setCheckable(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

QScrollArea *scroller(QWidget *content, QWidget *parent)
{
    auto *area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    // The content is resized to the viewport's width, which is why the horizontal bar can stay
    // off.
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    KineticScroll::enable(area);
    content->setObjectName(QStringLiteral("scrollContent"));
    // The area takes ownership of content here. setWidget() also turns on the content's background
    // fill, so switching it off has to come after this call.
    area->setWidget(content);
    area->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    return area;
}

}
