#include "components/SkinnablePopupContainer_AlertMessage.h"

#include "platform/Density.h"
#include "platform/SkinnableButton.h"
#include "platform/Theme.h"

#include <QLabel>

SkinnablePopupContainer_AlertMessage::SkinnablePopupContainer_AlertMessage(QWidget *owner)
    : PopupContainer(QStringLiteral("SkinnablePopupContainerSkin_AlertMessage"), FlatSkin::card(), owner),
      m_headerLabel(new QLabel(this)), m_messageLabel(new QLabel(this)),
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
    connect(m_closeButton, &QAbstractButton::clicked, this, [this] { close(false); });
    setDropShadow(Density::px(48), QPointF(0, Density::px(8)), QColor(0, 0, 0, 90));
}

QRect SkinnablePopupContainer_AlertMessage::popupGeometry(const QSize &windowSize) const
{
    const qreal w = 0.85 * windowSize.width();
    const qreal h = w / 1.5;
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
    const int side = qRound(0.015 * sw);
    m_messageLabel->setGeometry(side, (h - h / 2) / 2, w - 2 * side, h / 2);
    const int buttonW = qRound(0.40 * sw);
    const int buttonH = m_closeButton->sizeHint().height();
    const int bottom = qRound(0.015 * sh);
    m_closeButton->setGeometry((w - buttonW) / 2, h - bottom - buttonH, buttonW, buttonH);
}
