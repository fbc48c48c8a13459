#include "components/BackButtonRow.h"

#include "components/FormStyle.h"
#include "platform/ViewNavigator.h"
#include "views/BaseView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QPointer>

BackButtonRow::BackButtonRow(BaseView &view, QWidget *parent) : QWidget(parent)
{
    // The outlined second-choice look, as on the other screens' back buttons.
    FormStyle::apply(this);
    QPushButton *button = FormStyle::secondaryButton(view.resourceString(QStringLiteral("text_Back")), this);
    button->setObjectName(QStringLiteral("backButton"));
    m_button = button;
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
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
            nav->popView(screen);
    });
}
