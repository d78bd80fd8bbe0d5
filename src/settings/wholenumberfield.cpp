/*
 * Joins a line edit, a unit label and an "Update" button into one field that reads and writes its
 * number through the functions in Rule. Typing only refreshes the button; Return, a click or, if
 * asked for, leaving the field goes through commit(), which checks the text and then stores it or
 * shows the alert. Two flags keep one user action from committing twice.
 */
#include "settings/wholenumberfield.h"

#include "settings/wholenumberinput.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace {

void showInvalidValue(QWidget *parent, const QString &reason)
{
    QMessageBox box(QMessageBox::Warning, WholeNumberField::tr("Invalid value"), reason, QMessageBox::Ok, parent);
    box.exec();
}

// One alert for the whole process, made on first use; setAlert() with an empty function brings the
// modal box back.
WholeNumberField::Alert &alertHook()
{
    static WholeNumberField::Alert alert = showInvalidValue;
    return alert;
}

} // namespace

void WholeNumberField::setAlert(Alert alert)
{
    alertHook() = alert ? std::move(alert) : Alert(showInvalidValue);
}

WholeNumberField::WholeNumberField(const QString &accessibleName, const QString &unit, Rule rule, QWidget *parent)
    : QWidget(parent)
    , m_rule(std::move(rule))
    , m_field(new QLineEdit(this))
    , m_unit(new QLabel(this))
    , m_update(new QPushButton(tr("Update"), this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    m_field->setAlignment(Qt::AlignRight);
    m_field->setAccessibleName(accessibleName);
    setFieldWidth(60);
    row->addWidget(m_field);
    row->addWidget(m_unit);
    setUnit(unit);
    m_update->setAccessibleName(tr("Update %1").arg(accessibleName));
    row->addWidget(m_update);

    connect(m_field, &QLineEdit::textChanged, this, &WholeNumberField::refreshUpdate);
    connect(m_field, &QLineEdit::returnPressed, this, [this] {
        m_returnCommitted = true;
        commit();
    });
    connect(m_update, &QPushButton::clicked, this, &WholeNumberField::commit);
    connect(m_field, &QLineEdit::editingFinished, this, [this] {
        // Return comes with editingFinished too: it has committed already.
        if (std::exchange(m_returnCommitted, false))
            return;
        if (m_commitOnFocusLoss && !m_alerting)
            commit();
    });
    reload();
}

void WholeNumberField::setFieldWidth(int width)
{
    m_field->setFixedWidth(width);
}

void WholeNumberField::setUnit(const QString &unit)
{
    m_unit->setText(unit);
    m_unit->setVisible(!unit.isEmpty());
}

void WholeNumberField::reload()
{
    // Setting an identical text emits no textChanged, so the button is refreshed by hand.
    m_field->setText(QString::number(m_rule.stored()));
    refreshUpdate();
}

bool WholeNumberField::commit()
{
    // A modal alert runs its own event loop, through which commit() could be entered again.
    if (m_alerting)
        return false;
    const WholeNumberInput::Check check
        = WholeNumberInput::check(m_field->text(), m_rule.maximum, m_rule.positiveReason);
    if (!check.value) {
        // The alert takes the focus: that must not commit the same text again.
        m_alerting = true;
        alertHook()(this, check.reason);
        m_alerting = false;
        return false;
    }
    m_rule.store(*check.value);
    // Storing leaves the text as it was, so no signal would turn the button off.
    refreshUpdate();
    return true;
}

void WholeNumberField::refreshUpdate()
{
    // "+5" and "005" both read as a stored 5 and disable the button; unreadable text keeps it
    // enabled, so a press can show the reason.
    m_update->setEnabled(!WholeNumberInput::readsAs(m_field->text(), m_rule.stored()));
}
