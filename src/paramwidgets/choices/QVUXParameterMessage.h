#pragma once

#include "paramform/parameter/QVUXParameter.h"
#include "platform/core/QVUXLogManager.h"
#include "vuxprompter_export.h"

class QLabel;

/// Shows the parameter's prompt as a message, and has no value. The owner of the form may replace
/// the text at any time:
///
///     status->updateMessage(tr("The server did not answer."), QVUXLogLevel::Error);
class VUXPROMPTER_EXPORT QVUXParameterMessage : public QVUXParameter
{
    Q_OBJECT

public:
    QVUXParameterMessage(ui::param::model::Parameter &parameter, QWidget *parent);

    QLabel *message() const { return message_; }

    /// Leaves the colour and the validity as they are.
    void updateMessage(const QString &text);
    /// Shows the text in the level's colour. An error keeps the form from being accepted.
    void updateMessage(const QString &text, QVUXLogLevel level);
    void clearMessage();

    void retranslateUi() override {}
    void updateFromParameter() override {}
    void updateFromParameterConfig() override;
    bool allowRowWrap() const override { return false; }

protected:
    QWidget *getCustomValueEntryWidget(bool &hostsLineEdit) override;
    void changeEvent(QEvent *event) override;

private:
    QLabel *message_ = nullptr;
};
