#pragma once

#include "paramform/dataset/QVUXInputDatasetParameter.h"
#include "platform/commands/QVUXReadAllSchemaCommand.h"
#include "vuxprompter_export.h"

class IQVUXSelectionWidget;

/// Picks feature types, attribute names or attribute values from those that a dataset holds.
class VUXPROMPTER_EXPORT QVUXParameterFeatureTypes : public QVUXInputDatasetParameter
{
    Q_OBJECT

public:
    QVUXParameterFeatureTypes(ui::param::model::Parameter &parameter, QWidget *parent);

    void retranslateUi() override;

signals:
    /// The user accepted the selection dialog, and the value has been written.
    void valueSelectedFromList();

protected:
    QVUXCommandPtr createReadCommand(const QString &format, const QString &dataset,
                                     const QString &directives) override;
    void handleReadResult() override;

    void updateFromLiteralParameterValue() override;
    void updateFromUserInputLiteralValue(const QString &text) override;

protected slots:
    virtual void schemasRead(const QList<QVUXReadAllSchemaCommandSchema> &schemas);

private:
    QString title() const;
    bool isSingleValued() const;
    QString delimiter() const;
    /// Whether the value is a list of dates, which the line edit shows in the user's format.
    bool convertsDates() const;

    IQVUXSelectionWidget *createSelectionWidget();
    QStringList currentItems() const;
    void writeSelection(const QStringList &values, const QStringList &shown);

    bool listsDates_ = false;
    QString formatRead_;
    QList<QVUXReadAllSchemaCommandSchema> schemas_;
};
