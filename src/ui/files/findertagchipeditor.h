#pragma once

#include <QStringList>
#include <QWidget>

class ChipFlow;
class QLabel;
class QLineEdit;
class QPushButton;

// An ordered list of file tag names: the chosen names as removable chips
// above a field with an "Add" button. It edits the list it is given and
// announces every change; the host stores it.
class FinderTagChipEditor : public QWidget
{
    Q_OBJECT
public:
    explicit FinderTagChipEditor(const QString &placeholder, QWidget *parent = nullptr);

    QStringList tags() const { return m_tags; }
    // Shows the list (a host's stored value); announces nothing.
    void setTags(const QStringList &tags);

    QString draft() const;
    void setDraft(const QString &text);

    // Adds the typed name, trimmed, unless it is blank; a name already listed
    // is not added again, and either way the field is emptied for the next.
    // A name with a comma cannot be kept as one file tag: it is refused with a
    // message and stays in the field.
    void commitDraft();
    // Takes every entry equal to the name out of the list.
    void removeTag(const QString &name);

    QLineEdit *field() const { return m_field; }
    QPushButton *addButton() const { return m_add; }
    QLabel *messageLabel() const { return m_message; }
    QWidget *chipArea() const { return m_chips; }

signals:
    void tagsChanged(const QStringList &tags);

private:
    void rebuildChips();
    void updateAddButton();
    void change(const QStringList &tags);

    QStringList m_tags;
    QWidget *m_chips;
    ChipFlow *m_flow;
    QLineEdit *m_field;
    QPushButton *m_add;
    QLabel *m_message;
};
