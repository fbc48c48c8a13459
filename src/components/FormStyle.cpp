/*
 * Holds the shared look of form widgets in two separate ways. Labels get their font and colour
 * directly through a role, which can be given as an enum or by name, while line edits are styled
 * by a sheet that apply() puts on a common ancestor. The remaining functions create the matching
 * card and buttons, owned by the parent passed in.
 */
#include "components/FormStyle.h"

#include "components/FormCard.h"
#include "components/TextButton.h"
#include "platform/Density.h"
#include "platform/Theme.h"

#include <QLabel>

namespace FormStyle {

QLabel *label(const QString &text, Role role, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    setRole(l, role);
    // Titles and field labels stay on one line and so ask for their full text width.
    l->setWordWrap(role == Role::Body || role == Role::Subtitle || role == Role::CardTitle);
    return l;
}

// Can be called again to switch roles, since font and colour are both set each time. Subtitle and
// Body share the defaults below.
void setRole(QWidget *label, Role role)
{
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
    label->setFont(Theme::font(size, weight));
    // Copies the label's palette and replaces one colour, leaving the others as they were.
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
}

Role roleNamed(const char *name)
{
    // The match is exact, including case; any other name, or a null one, ends up as Body.
    const QByteArray r(name);
    return r == "title"        ? Role::Title
           : r == "cardTitle"  ? Role::CardTitle
           : r == "fieldLabel" ? Role::FieldLabel
           : r == "subtitle"   ? Role::Subtitle
                               : Role::Body;
}

void apply(QWidget *root)
{
    root->setFont(Theme::font(28));
    // At least one pixel, so that a thin border does not round away to nothing at a low density.
    auto px = [](qreal authored) { return QString::number(qMax(1, Density::ipx(authored))) + QStringLiteral("px"); };
    // The sheet reaches every line edit below root, also those added later. All nine values go in
    // with one arg() call, and the ninth is used twice, for the selection and for the focused
    // border.
    root->setStyleSheet(
        QStringLiteral("QLineEdit { background: %1; border: %2 solid %3; border-radius: %4; padding: 0 %5;"
                       " min-height: %6; color: %7; font-size: %8; selection-background-color: %9; }"
                       "QLineEdit:focus { border-color: %9; background: #FFFFFF; }")
            .arg(fieldFill.name(), px(3), Theme::divider.name(), px(18), px(24), px(84), Theme::textPrimary.name(),
                 px(30), green.name()));
}

void setLabelRole(QWidget *label, const char *role)
{
    setRole(label, roleNamed(role));
}

QFrame *card(QWidget *parent)
{
    return new FormCard(parent);
}

QPushButton *linkButton(const QString &text, QWidget *parent)
{
    return new TextButton(TextButton::Look::Link, text, parent);
}

QPushButton *secondaryButton(const QString &text, QWidget *parent)
{
    return new TextButton(TextButton::Look::Outline, text, parent);
}

}
