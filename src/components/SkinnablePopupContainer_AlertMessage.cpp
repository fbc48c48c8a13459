/*
 * Shows a header, a scrolling message and a button, in a pop-up whose height follows the length of
 * the message. createContent copies the two public strings into the labels, popupGeometry measures
 * the message label to choose the height, and layoutParts places the parts in the size that
 * results. Both geometry steps go through messageRect, so the room tested while the pop-up grows
 * follows the same rule as the room the scroller gets.
 */
#include "components/SkinnablePopupContainer_AlertMessage.h"

#include "platform/Density.h"
#include "platform/KineticScroll.h"
#include "platform/SkinnableButton.h"
#include "platform/Theme.h"

#include <QLabel>
#include <QScrollArea>
#include <QtMath>

SkinnablePopupContainer_AlertMessage::SkinnablePopupContainer_AlertMessage(QWidget *owner)
    : PopupContainer(QStringLiteral("SkinnablePopupContainerSkin_AlertMessage"), FlatSkin::card(), owner),
      m_headerLabel(new QLabel(this)), m_messageScroller(new QScrollArea(this)), m_messageLabel(new QLabel),
      m_closeButton(new SkinnableButton(QStringLiteral("ButtonSkin_SmallBlue"), QStringLiteral("Close"), this))
{
    Theme::applyStyleClass(m_headerLabel, QStringLiteral("alertHeader biggestText"));
    m_headerLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Theme::applyStyleClass(m_messageLabel, QStringLiteral("alertMessage"));
    m_messageLabel->setAlignment(Qt::AlignCenter);
    m_messageLabel->setWordWrap(true);
    // A refusal's text comes from the server: shown as it comes, never read as markup.
    m_headerLabel->setTextFormat(Qt::PlainText);
    m_messageLabel->setTextFormat(Qt::PlainText);
    m_messageScroller->setFrameShape(QFrame::NoFrame);
    m_messageScroller->setWidgetResizable(true);
    m_messageScroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    KineticScroll::enable(m_messageScroller);
    m_messageScroller->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    // The label was made without a parent; the scroll area takes ownership of it here.
    m_messageScroller->setWidget(m_messageLabel);
    connect(m_closeButton, &QAbstractButton::clicked, this, [this] { close(false); });
    setDropShadow(Density::px(48), QPointF(0, Density::px(8)), QColor(0, 0, 0, 90));
}

namespace {
// Room kept between the alert and the window's top and bottom edges when it grows.
constexpr qreal windowMargin = 0.03;
}

// Example: for a height of 400 on a screen 800 high, with a header of 40 and a button of 50, the
// header ends at 60 and the button starts at 338. The first try is 100 to 300, which gives 200. A
// message that needs 230 gets 72 to 326 instead, a gap of 12 from both neighbours.
QRect SkinnablePopupContainer_AlertMessage::messageRect(int width, int height, const QSize &screen) const
{
    const int side = qRound(0.015 * screen.width());
    const int gap = qRound(0.015 * screen.height());
    const int headerBottom = qRound(0.025 * screen.height()) + m_headerLabel->sizeHint().height();
    const int buttonTop = height - qRound(0.015 * screen.height()) - m_closeButton->sizeHint().height();
    const int need = messageHeight(width - 2 * side);
    // Half the pop-up, centred, while the message fits there; else all between header and buttons.
    int top = qMax(height / 4, headerBottom);
    int bottom = qMin(height - height / 4, buttonTop);
    if (bottom - top < need) {
        top = headerBottom + gap;
        bottom = buttonTop - gap;
    }
    return {side, top, width - 2 * side, qMax(0, bottom - top)};
}

// Measures the text now in the label, so createContent has to run first for popupGeometry to see
// the real message.
int SkinnablePopupContainer_AlertMessage::messageHeight(int width) const
{
    return m_messageLabel->heightForWidth(width);
}

QRect SkinnablePopupContainer_AlertMessage::popupGeometry(const QSize &windowSize) const
{
    // In a window of 400 by 800 the pop-up is 340 wide and starts about 227 high; it may grow to
    // 752, which is 94 % of the window.
    const qreal w = 0.85 * windowSize.width();
    qreal h = w / 1.5;
    // A long message makes the alert taller, up to the window; beyond that the message scrolls.
    const qreal tallest = qMax(h, (1 - 2 * windowMargin) * windowSize.height());
    const int need = messageHeight(qRound(w) - 2 * qRound(0.015 * windowSize.width()));
    // Grows by one pixel at a time, because messageRect changes its rule with the height. The
    // first step rounds to a whole pixel (226.67 becomes 227), and the cap at tallest ends the
    // loop even when the message never fits.
    while (h < tallest && messageRect(qRound(w), qRound(h), windowSize).height() < need)
        h = qMin(tallest, qFloor(h) + 1.0);
    // A wide, low window can make the starting height too large: 1200 by 600 gives 680, which is
    // cut to 600.
    h = qMin<qreal>(h, windowSize.height());
    return QRectF((windowSize.width() - w) / 2, (windowSize.height() - h) / 2, w, h).toRect();
}

void SkinnablePopupContainer_AlertMessage::createContent()
{
    m_headerLabel->setText(header);
    m_messageLabel->setText(message);
}

void SkinnablePopupContainer_AlertMessage::layoutParts()
{
    const QSize screen = Density::screenSize(this);
    const qreal sw = screen.width();
    const qreal sh = screen.height();
    const int w = width();
    const int h = height();
    const int headerTop = qRound(0.025 * sh);
    m_headerLabel->setGeometry(0, headerTop, w, m_headerLabel->sizeHint().height());
    m_messageScroller->setGeometry(messageRect(w, h, screen));
    const int buttonW = qRound(0.40 * sw);
    const int buttonH = m_closeButton->sizeHint().height();
    const int bottom = qRound(0.015 * sh);
    m_closeButton->setGeometry((w - buttonW) / 2, h - bottom - buttonH, buttonW, buttonH);
}
