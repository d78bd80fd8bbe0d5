#pragma once

#include "ai/airenamingoptions.h"

#include <QList>
#include <QLocale>
#include <QWidget>

class QLabel;

// The comparison of the OpenAI models: prices per million tokens and an
// estimate per 1,000 images, the chosen model marked; a click on a row chooses it.
class OpenAIModelPricingView : public QWidget
{
    Q_OBJECT
public:
    explicit OpenAIModelPricingView(OpenAIModel selectedModel, QWidget *parent = nullptr);

    OpenAIModel selectedModel() const { return m_selectedModel; }
    void setSelectedModel(OpenAIModel model);

    // US dollars in the locale's way of writing amounts.
    static QString formatPrice(double dollars, const QLocale &locale); // exactly 2 fraction digits
    static QString formatEstimate(double dollars, const QLocale &locale); // 2 or 3 fraction digits

    static QString pricingPageAddress();

signals:
    void selectedModelChanged(OpenAIModel model);

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Row
    {
        OpenAIModel model;
        QWidget *cells[4];
        QLabel *check;
        QLabel *amounts[3];
    };

    void updateAmounts();
    void updateSelection();

    OpenAIModel m_selectedModel;
    QList<Row> m_rows;
};
