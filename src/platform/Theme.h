#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

// The client's colours and type. Sizes are authored pixels (320 dpi).
namespace Theme {
inline const QColor barTop{0x10, 0x2A, 0x57};
inline const QColor barBottom{0x0A, 0x1D, 0x3F};
inline const QColor navy{0x0B, 0x22, 0x4A};
inline const QColor accent{0x1F, 0x6F, 0xE5};
inline const QColor accentPressed{0x16, 0x54, 0xB3};
inline const QColor background{0xEE, 0xF2, 0xF8};
inline const QColor surface{0xFF, 0xFF, 0xFF};
inline const QColor textPrimary{0x17, 0x21, 0x33};
inline const QColor textSecondary{0x5A, 0x66, 0x78};
inline const QColor textOnDark{0xFF, 0xFF, 0xFF};
inline const QColor textOnDarkMuted{0xB8, 0xC7, 0xE0};
inline const QColor divider{0xDF, 0xE5, 0xEE};
inline const QColor highlight{0xFF, 0xB0, 0x20};

// The packaged face that every text of the client is drawn with.
QString fontFamily();
QFont font(qreal authoredPixelSize, QFont::Weight weight = QFont::Normal);
// Style classes of the layouts: "biggerText", "biggestText", "alertHeader", "alertMessage" ...
void applyStyleClass(QWidget *widget, const QString &styleClasses);
void setTextColor(QWidget *widget, const QColor &colour);
}
