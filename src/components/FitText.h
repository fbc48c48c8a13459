#pragma once

#include <QFont>

class QLabel;

namespace FitText {
// Gives the label the largest size up to `font` at which its text fits its width.
void shrinkToFit(QLabel *label, const QFont &font);
}
