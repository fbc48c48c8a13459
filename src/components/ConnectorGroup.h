#pragma once

#include <QWidget>

class QLabel;

// A small badge between the first two players of the ask screen: a rounded rectangle with a
// word on it. VS and FOR differ only in the word.
class ConnectorGroup : public QWidget
{
    Q_OBJECT
public:
    QLabel *versusLabel;

protected:
    ConnectorGroup(const QString &word, QWidget *parent);
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void layoutNumbers();
};
