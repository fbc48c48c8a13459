#pragma once

#include <QWidget>

class QGraphicsDropShadowEffect;
class QLabel;
class SkinnableContainer;
class StarGroup;

// One entry of the best-users-of-the-week banner: the star with the user's count of weeks
// as best of the week, and the user's name under it.
class GridsageField : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int gridsageCount READ gridsageCount WRITE setGridsageCount)
    Q_PROPERTY(QString userName READ userName WRITE setUserName)

public:
    explicit GridsageField(QWidget *parent = nullptr);

    int gridsageCount() const { return m_gridsageCount; }
    void setGridsageCount(int count);
    QString userName() const { return m_userName; }
    void setUserName(const QString &name);

    QLabel *winnerLabel() const { return m_winnerLabel; }
    StarGroup *starGroup() const { return m_starGroup; }
    QGraphicsDropShadowEffect *dropShadow() const { return m_dropShadow; }
    SkinnableContainer *container() const { return m_container; }

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    // The name's font is final once the entry is shown: its height is taken again then.
    void showEvent(QShowEvent *event) override;

private:
    void layoutParts();

    int m_gridsageCount = 0;
    QString m_userName;
    SkinnableContainer *m_container;
    StarGroup *m_starGroup;
    QLabel *m_winnerLabel;
    QGraphicsDropShadowEffect *m_dropShadow;
};
