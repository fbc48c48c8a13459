#pragma once

#include <QStringList>

class QWidget;

// Walks every visible widget of a window and reports what a reader would see as broken:
// - a text that does not fit its widget's rectangle (a label that shows "…" elides on purpose);
// - a widget that lies outside its parent, unless it is the content of a scroll area;
// - two visible siblings that overlap, unless one is a layer drawn over the others on purpose
//   (pop-up overlays, the busy panel, the main menu) or a background that fills its parent.
namespace LayoutFit {
// One line per fault, naming the widget by its path of class and object names. The widget need
// not be on screen (a list row's renderer, say): what would show with it is walked.
QStringList problems(const QWidget *window);
// The visible scroll areas of a window whose content is taller than their view (they must be
// scrolled to show all of it), each as "path: N px more".
QStringList scrolledAreas(const QWidget *window);
// The path of a widget, as the problems name it.
QString pathOf(const QWidget *widget);
}
