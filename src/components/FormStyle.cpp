#include "components/FormStyle.h"

#include "platform/Theme.h"

#include <QLabel>

namespace FormStyle {

QLabel *label(const QString &text, Role role, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    qreal size = 28;
    QFont::Weight weight = QFont::Normal;
    QColor colour = Theme::textSecondary;
    switch (role) {
    case Role::Title:
        size = 44;
        weight = QFont::Bold;
        colour = Theme::navy;
        break;
    case Role::CardTitle:
        size = 36;
        weight = QFont::Bold;
        colour = Theme::navy;
        break;
    case Role::FieldLabel:
        size = 26;
        weight = QFont::Bold;
        colour = Theme::navy;
        break;
    case Role::Subtitle:
    case Role::Body:
        break;
    }
    l->setFont(Theme::font(size, weight));
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, colour);
    l->setPalette(pal);
    l->setWordWrap(role == Role::Body || role == Role::Subtitle);
    return l;
}

}
