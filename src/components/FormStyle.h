#pragma once

#include <QColor>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

// The look shared by the form screens (sign-in, home), drawn without a stylesheet so the
// first screen shows fast. Sizes are authored for 320 dpi.
namespace FormStyle {
// The green of the logo: focus rings and ticks.
inline const QColor green{0x2E, 0xB8, 0x72};
inline const QColor fieldFill{0xF5, 0xF7, 0xFB};
inline const QColor tickBorder{0xB8, 0xC2, 0xD0};

enum class Role { Title, CardTitle, Subtitle, FieldLabel, Body };
// A label in one of the form's text roles.
QLabel *label(const QString &text, Role role, QWidget *parent);
void setRole(QWidget *label, Role role);
// The role of a name: "title", "cardTitle", "subtitle", "fieldLabel"; anything else is "body".
Role roleNamed(const char *name);

// For screens built from plain Qt widgets: the form font on root, and plain line edits under it
// drawn like FormField (a style sheet, so not on the first screen).
void apply(QWidget *root);
void setLabelRole(QWidget *label, const char *role);
QFrame *card(QWidget *parent = nullptr);
QPushButton *linkButton(const QString &text, QWidget *parent = nullptr);
QPushButton *secondaryButton(const QString &text, QWidget *parent = nullptr);
}
