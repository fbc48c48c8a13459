#pragma once

#include <QString>

class QFrame;
class QPushButton;
class QWidget;

// The look of the form screens (sign-in, home): inputs, tick boxes, cards, links and
// secondary buttons, as one stylesheet on the screen's content. Sizes are authored for 320 dpi.
namespace FormStyle {
// Puts the form stylesheet on root; its children pick it up by class and "role".
void apply(QWidget *root);
// A white rounded panel with a soft shadow.
QFrame *card(QWidget *parent = nullptr);
// A text-only button that reads as a link.
QPushButton *linkButton(const QString &text, QWidget *parent = nullptr);
// An outlined button for the second choice beside a filled one.
QPushButton *secondaryButton(const QString &text, QWidget *parent = nullptr);
// Label roles: "title", "cardTitle", "subtitle", "fieldLabel", "body".
void setLabelRole(QWidget *label, const char *role);
}
