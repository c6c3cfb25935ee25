#pragma once

#include "paramform/parameter/QVUXParameter.h"

/// Edits a password. What is typed goes no further than the masked line edit: the parameter and
/// the signals only get its encrypted form.
class VUXPROMPTER_EXPORT QVUXParameterPassword : public QVUXParameter
{
    Q_OBJECT

public:
    QVUXParameterPassword(ui::param::model::Parameter &parameter, QWidget *parent);

    /// The stored form of a text, Qapt-encoded first if `encode` is set. The empty text and one
    /// that is encrypted already stay as they are.
    static QString passwordEncrypt(const QString &text, bool encode);

    void retranslateUi() override;
    void updateFromParameterConfig() override;
    bool launchEditDialogIfPossible() const override { return asksTwice(); }
    bool includeBrowseButton() const override { return asksTwice(); }
    /// Asks for the password twice.
    bool doEditDialog(QWidget *parent) override;

protected:
    ui::param::model::SingleStringValidator *createLiteralValidator() override;
    void updateFromLiteralParameterValue() override;
    void updateFromUserInputLiteralValue(const QString &text) override;

private:
    bool asksTwice() const;
};
