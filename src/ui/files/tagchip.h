#pragma once

#include <QWidget>

class QToolButton;

// One chosen tag name on a capsule, with a button that takes it out.
class TagChip : public QWidget
{
    Q_OBJECT
public:
    explicit TagChip(const QString &text, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    QToolButton *removeButton() const { return m_remove; }

signals:
    void removeRequested(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    QToolButton *m_remove;
};
