/*
 * Measures a widget tree against its own geometry and turns each misfit into a line of text.
 * problems starts walk at the window; walk checks a widget's own text or scroll content, then its
 * visible children against its rectangle and against one another, and then descends into those
 * children. The helpers ending in Problem return an empty string when the widget fits, which walk
 * takes as nothing to report. Sizes are read as they stand, so the layouts must have settled
 * before the call.
 */
#include "LayoutFit.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextDocument>
#include <QWidget>

namespace LayoutFit {

namespace {

const QChar ellipsis(0x2026);

// Widgets drawn over their siblings on purpose, and guides that draw nothing and take no taps.
bool isLayer(const QWidget *w)
{
    // A widget that lets the mouse through but has children is still checked, since those children
    // may draw something.
    if (w->testAttribute(Qt::WA_TransparentForMouseEvents) && w->children().isEmpty())
        return true;
    // inherits compares class names along the meta-object chain, so subclasses match too and the
    // classes' headers are not needed here.
    for (const char *kind : {"PopupOverlay", "MainMenu", "SkinnablePopupContainer_BusyIndicator", "QFocusFrame"})
        if (w->inherits(kind))
            return true;
    return false;
}

bool isScrolledContent(const QWidget *w)
{
    // Scrolled content is a child of the viewport, which is itself a child of the scroll area,
    // hence the two steps up.
    const QWidget *parent = w->parentWidget();
    const auto *area = parent ? qobject_cast<const QAbstractScrollArea *>(parent->parentWidget()) : nullptr;
    return area && area->viewport() == parent;
}

QString sizeText(const QSize &s)
{
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

QString quoted(const QString &text)
{
    QString shown = text;
    shown.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Keeps report lines short: 48 characters stay whole, while 49 become the first 45 plus three
    // dots.
    if (shown.size() > 48)
        shown = shown.left(45) + QStringLiteral("...");
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

// The size a plain text needs at the given width (no wrap when width < 0).
// The last line needs the font's height, not the spacing to a next line.
QSize plainTextSize(const QFontMetrics &fm, const QString &text, int width)
{
    // The wrapping rectangle is over a million pixels high, so only the width limits the text and
    // the full height comes back.
    const QSize box = width < 0 ? fm.size(0, text)
                                : fm.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, text).size();
    // With a line spacing of 20 and a font height of 17, a box 60 high counts as 3 lines and needs
    // 2 * 20 + 17 = 57. The floor of one line keeps the result from falling below the font's
    // height.
    const int lines = qMax(1, qRound(qreal(box.height()) / fm.lineSpacing()));
    return {box.width(), (lines - 1) * fm.lineSpacing() + fm.height()};
}

// Compares the space a label's text needs with the room left inside its frame, margin and indent.
// An empty label has no problem. Wrapped text is judged by height first, then by width; unwrapped
// text by both together.
QString labelProblem(const QLabel *label)
{
    const QString text = label->text();
    if (text.isEmpty())
        return {};
    QRect room = label->contentsRect();
    const int margin = label->margin();
    room.adjust(margin, margin, -margin, -margin);
    if (label->indent() > 0) {
        const Qt::Alignment a = label->alignment();
        if (a & Qt::AlignLeft)
            room.setLeft(room.left() + label->indent());
        else if (a & Qt::AlignRight)
            room.setRight(room.right() - label->indent());
    }
    // Follows the label's own choice between markup and plain text, because tags measured as plain
    // text would count as visible characters.
    const bool rich = label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    QSize need;
    if (rich) {
        QTextDocument doc;
        doc.setDefaultFont(label->font());
        // A text document adds a margin of its own by default, which would make the text seem
        // larger than the label draws it.
        doc.setDocumentMargin(0);
        doc.setHtml(text);
        if (label->wordWrap())
            doc.setTextWidth(room.width());
        need = QSize(qCeil(doc.idealWidth()), qCeil(doc.size().height()));
    } else {
        need = plainTextSize(label->fontMetrics(), text, label->wordWrap() ? room.width() : -1);
    }
    // Text that already carries an ellipsis was shortened to fit, so its width is not held against
    // it; its height still is.
    const bool elided = text.contains(ellipsis);
    if (label->wordWrap()) {
        // Qt's own measure of the wrapped text at the label's width, margins included.
        const int wrappedH = label->heightForWidth(label->width());
        if (wrappedH > label->height())
            return QStringLiteral("wrapped text %1 needs %2 high, has %3")
                .arg(quoted(text))
                .arg(wrappedH)
                .arg(label->height());
        // The height has just been checked with heightForWidth. Zero takes it out of the test
        // below, which then catches only a width that wrapping cannot reduce, such as one long
        // word.
        need.setHeight(0);
    }
    if ((!elided && need.width() > room.width()) || need.height() > room.height())
        return QStringLiteral("text %1 needs %2, has %3").arg(quoted(text), sizeText(need), sizeText(room.size()));
    return {};
}

QString buttonProblem(const QAbstractButton *button)
{
    const QString text = button->text();
    if (text.isEmpty())
        return {};
    // A check box also needs space for its indicator and the gap beside it, so its size hint is
    // compared instead of the bare text.
    if (const auto *box = qobject_cast<const QCheckBox *>(button)) {
        const QSize need = box->sizeHint();
        if (need.width() > box->width() || need.height() > box->height())
            return QStringLiteral("text %1 needs %2, has %3").arg(quoted(text), sizeText(need), sizeText(box->size()));
        return {};
    }
    // The mnemonic flag leaves the "&" marker out of the width. Only the text is measured, against
    // the whole button: padding and icons are not counted.
    const QSize need = button->fontMetrics().size(Qt::TextShowMnemonic, text);
    if (need.width() > button->width() || need.height() > button->height())
        return QStringLiteral("text %1 needs %2, has %3").arg(quoted(text), sizeText(need), sizeText(button->size()));
    return {};
}

QString lineEditProblem(const QLineEdit *edit)
{
    // An empty entry is judged by its placeholder. displayText gives what is drawn, so a password
    // counts with its mask characters.
    const QString text = edit->text().isEmpty() ? edit->placeholderText() : edit->displayText();
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    // initFrom fills in only the general widget state, so the frame width is set by hand before
    // the style is asked for the contents rectangle.
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    room = room.marginsRemoved(edit->textMargins());
    // The line edit keeps two pixels on each side of its text.
    room.adjust(2, 0, -2, 0);
    const QFontMetrics fm = edit->fontMetrics();
    const QSize need(fm.horizontalAdvance(text), fm.height());
    if (need.width() > room.width() || need.height() > room.height())
        return QStringLiteral("entry text %1 needs %2, has %3").arg(quoted(text), sizeText(need), sizeText(room.size()));
    return {};
}

// A scroll area reaches its content only along the directions that may scroll.
QString scrollProblem(const QAbstractScrollArea *area)
{
    const auto *scroll = qobject_cast<const QScrollArea *>(area);
    const QWidget *content = scroll ? scroll->widget() : nullptr;
    // Scroll areas that are not a QScrollArea, such as text editors and item views, have no
    // content widget and end here.
    if (!content || content->isHidden())
        return {};
    const QSize room = area->viewport()->size();
    if (area->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff && content->width() > room.width())
        return QStringLiteral("content %1 is wider than its view %2, which does not scroll sideways")
            .arg(sizeText(content->size()), sizeText(room));
    if (area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff && content->height() > room.height())
        return QStringLiteral("content %1 is taller than its view %2, which does not scroll up and down")
            .arg(sizeText(content->size()), sizeText(room));
    return {};
}

// root stays the same through the recursion because visibility is judged relative to it; that lets
// a window that is not on screen be walked. Faults are appended to out in the order they are met.
void walk(const QWidget *root, const QWidget *widget, QStringList &out)
{
    QString textFault;
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        textFault = labelProblem(label);
    else if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        textFault = buttonProblem(button);
    else if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
        textFault = lineEditProblem(edit);
    else if (const auto *area = qobject_cast<const QAbstractScrollArea *>(widget))
        textFault = scrollProblem(area);
    if (!textFault.isEmpty())
        out << pathOf(widget) + QStringLiteral(": ") + textFault;

    QList<const QWidget *> shown;
    for (const QObject *child : widget->children()) {
        const auto *w = qobject_cast<const QWidget *>(child);
        // Child windows have their own coordinates, and hidden widgets cannot look broken, so
        // neither they nor their descendants are examined.
        if (!w || w->isWindow() || !w->isVisibleTo(root))
            continue;
        shown << w;
        // A child's geometry is in its parent's coordinates, so it is tested against rect, which
        // starts at 0,0. Scrolled content may exceed its viewport; scrollProblem deals with that
        // case.
        if (!isScrolledContent(w) && !widget->rect().contains(w->geometry()))
            out << pathOf(w) + QStringLiteral(": lies outside its parent (%1,%2 %3 in %4)")
                                   .arg(w->x())
                                   .arg(w->y())
                                   .arg(sizeText(w->size()), sizeText(widget->size()));
    }
    // Siblings side by side; a layer or a background filling the parent may lie under or over them.
    QList<const QWidget *> placed;
    for (const QWidget *w : shown)
        if (!isLayer(w) && w->geometry() != widget->rect() && !w->size().isEmpty())
            placed << w;
    // Starting j after i reports each pair once. Two 100x30 widgets at y 0 and y 20 overlap by
    // 100x10; at y 0 and y 30 they only touch, which is no fault.
    for (int i = 0; i < placed.size(); ++i)
        for (int j = i + 1; j < placed.size(); ++j)
            if (placed[i]->geometry().intersects(placed[j]->geometry()))
                out << pathOf(placed[i]) + QStringLiteral(" overlaps ") + pathOf(placed[j]) + QStringLiteral(" by ")
                           + sizeText(placed[i]->geometry().intersected(placed[j]->geometry()).size());
    // Layers and backgrounds were left out of the overlap test only; their insides are walked like
    // the others.
    for (const QWidget *w : shown)
        walk(root, w, out);
}

}

QString pathOf(const QWidget *widget)
{
    QStringList parts;
    // The climb ends with the first window, which is included, so paths start at the window's
    // class name.
    for (const QWidget *w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        QString part = QString::fromLatin1(w->metaObject()->className());
        // Names starting with "qt_" are Qt's internal ones, such as a scroll area's viewport, and
        // would only lengthen the path.
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            part += QLatin1Char('#') + w->objectName();
        parts.prepend(part);
    }
    return parts.join(QLatin1Char('/'));
}

QStringList scrolledAreas(const QWidget *window)
{
    QStringList out;
    if (!window)
        return out;
    for (const QAbstractScrollArea *area : window->findChildren<const QAbstractScrollArea *>()) {
        const QScrollBar *bar = area->verticalScrollBar();
        // The bar's maximum is how far the content can still move: content 900 high in a view of
        // 640 gives 260. Zero means it all fits.
        if (area->isVisibleTo(window) && bar && bar->maximum() > 0)
            out << pathOf(area) + QStringLiteral(": %1 px more").arg(bar->maximum());
    }
    return out;
}

QStringList problems(const QWidget *window)
{
    QStringList out;
    if (window)
        walk(window, window, out);
    return out;
}

}
