#pragma once

#include "ApplicationData.h"

#include <QPixmap>
#include <QWidget>

class QLabel;

// A row of the team picker: the team's full name in a plain container, full width, with no
// hover or selection background. One renderer draws every row; its drawing is cached.
class ItemRenderer_TeamList : public QWidget
{
    Q_OBJECT

public:
    explicit ItemRenderer_TeamList(QWidget *parent = nullptr);

    // The row's team; nothing keeps the label's text.
    void setData(const ApplicationData::TeamEntry *item);
    QString data() const { return m_name; }

    // The row's drawing at this size (device pixel ratio included), made once per team and size.
    QPixmap snapshot(const QSize &size, qreal ratio);
    static int rowHeight();

    QWidget *container;
    QLabel *teamNameLabel;

private:
    QString m_name;
    QHash<QString, QPixmap> m_cache;
};
