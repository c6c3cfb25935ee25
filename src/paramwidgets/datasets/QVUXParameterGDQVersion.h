/*
 * Declares a parameter that gathers version names from the result of its read command and then
 * offers them for selection.
 */
#pragma once

#include "paramform/dataset/QVUXInputDatasetParameter.h"
#include "platform/commands/QVUXReadAllSchemaCommand.h"
#include "vuxprompter_export.h"

/// Picks one of the current or historical versions that a versioned database reports.
class VUXPROMPTER_EXPORT QVUXParameterGDQVersion : public QVUXInputDatasetParameter
{
    Q_OBJECT

public:
    QVUXParameterGDQVersion(ui::param::model::Parameter &parameter, QWidget *parent);

    void retranslateUi() override;

protected:
    QVUXCommandPtr createReadCommand(const QString &format, const QString &dataset,
                                     const QString &directives) override;
    void handleReadResult() override;

private slots:
    void onGDQVersionsRead(const QList<QVUXReadAllSchemaCommandSchema> &schemas);

private:
    // Refilled by each result, in the order of its schemas; when empty, the log is shown instead
    // of a list.
    QStringList versions_;
};
