#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// A settings page's whole-number field: the text, a unit and "Update". Return
// and "Update" (and, where asked, leaving the field) commit the text; a text
// that WholeNumberInput refuses shows "Invalid value" and stores nothing.
class WholeNumberField : public QWidget
{
    Q_OBJECT
public:
    struct Rule
    {
        std::function<qint64()> stored;
        std::function<void(qint64)> store;
        qint64 maximum = 0; // 0: no upper limit
        QString positiveReason;
    };

    WholeNumberField(const QString &accessibleName, const QString &unit, Rule rule, QWidget *parent = nullptr);

    void setCommitOnFocusLoss(bool on) { m_commitOnFocusLoss = on; }
    void setFieldWidth(int width);
    void setUnit(const QString &unit);
    QLineEdit *field() const { return m_field; }
    QPushButton *updateButton() const { return m_update; }
    // Shows the stored number again (when the row appears).
    void reload();
    // True when the text was stored.
    bool commit();

    // How a refusal is shown; tests record it instead of a modal box.
    using Alert = std::function<void(QWidget *parent, const QString &reason)>;
    static void setAlert(Alert alert);

private:
    void refreshUpdate();

    Rule m_rule;
    QLineEdit *m_field;
    QLabel *m_unit;
    QPushButton *m_update;
    bool m_commitOnFocusLoss = false;
    bool m_alerting = false;
    bool m_returnCommitted = false;
};
