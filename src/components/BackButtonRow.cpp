#include "components/BackButtonRow.h"

#include "platform/SkinnableButton.h"
#include "platform/Theme.h"
#include "platform/ViewNavigator.h"
#include "views/BaseView.h"

#include <QHBoxLayout>
#include <QPointer>

BackButtonRow::BackButtonRow(BaseView &view, QWidget *parent) : QWidget(parent)
{
    auto *button = new SkinnableButton(QStringLiteral("ButtonSkin_Blue"), view.resourceString(QStringLiteral("text_Back")), this);
    button->setObjectName(QStringLiteral("backButton"));
    button->setFont(Theme::font(30, QFont::Bold));
    m_button = button;
    auto *row = new QHBoxLayout(this);
    row->addWidget(button);

    QPointer<BaseView> screen(&view);
    auto applyNumbers = [row, screen] {
        const int h = qRound(screen->HPADDING());
        row->setContentsMargins(h, qRound(screen->VSPACING()), h, qRound(screen->VPADDING()));
    };
    applyNumbers();
    connect(&view, &BaseView::layoutNumbersChanged, this, applyNumbers);
    connect(button, &QAbstractButton::clicked, this, [screen] {
        if (ViewNavigator *nav = screen ? screen->navigator() : nullptr)
            nav->popView();
    });
}
