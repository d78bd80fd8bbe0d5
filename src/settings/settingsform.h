#pragma once

#include <QScrollArea>

class QAbstractButton;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// A settings page: grouped sections of rows, one under the other. The page
// scrolls when the window is too small to show it whole.
class SettingsForm : public QScrollArea
{
    Q_OBJECT
public:
    explicit SettingsForm(QWidget *parent = nullptr);

    // Starts a new section; the rows added after it go into it.
    QGroupBox *addSection(const QString &title = {});
    QVBoxLayout *sectionLayout() const { return m_section; }

    void addRow(QWidget *row);
    void addRow(QLayout *row);
    // A check box with an optional caption under it.
    QCheckBox *addToggle(const QString &text, const QString &caption = {});
    // A label on the left, a pop-up list on the right, an optional caption under both.
    QComboBox *addPicker(const QString &label, const QString &caption = {});
    QLabel *addCaption(const QString &text);
    // Text in the caption font and the secondary colour.
    static QLabel *makeCaption(const QString &text, QWidget *parent);
    // A row: the label, wrapping where the row is short of room, then the given widgets on the right.
    static QHBoxLayout *labelledRow(QLabel *label, const QList<QWidget *> &trailing);
    // A button that opens a link, showing the text and an outward arrow.
    static QAbstractButton *makeLinkButton(const QString &text, const QString &address, QWidget *parent);
    // A row that shows or hides a group of widgets together.
    static QWidget *makeRowWidget(QBoxLayout *layout, QWidget *parent);

    void finish(); // pushes the sections to the top

protected:
    void changeEvent(QEvent *event) override;

private:
    QWidget *m_content;
    QVBoxLayout *m_column;
    QVBoxLayout *m_section = nullptr;
    QGroupBox *m_group = nullptr;
};
