#pragma once

#include "paramform/parameter/QVUXParameter.h"
#include "vuxprompter_export.h"

namespace ui::param::def {
class IUIContext;
}

/// Edits the credentials with which a reader or writer reaches a web service: a method and, as
/// that demands, a web connection or a user name and password. The value is all of them in one
/// list:
///
///     AUTH_INFO_GROUP,YES,AUTH_METHOD,Basic,NAMED_CONNECTION,,AUTH_USERNAME,ann,AUTH_PASSWORD,<encrypted>
class VUXPROMPTER_EXPORT QVUXParameterAuthenticator : public QVUXParameter
{
    Q_OBJECT

public:
    QVUXParameterAuthenticator(ui::param::model::Parameter &parameter, QWidget *parent);

    /// A new form of the credentials' fields.
    std::unique_ptr<ui::param::model::Form> parameterQuery(ui::param::def::IUIContext *context,
                                                           ValueTypes valueTypes) const;
    QVUXQueryView *view() const { return view_; }

    QSize sizeHint() const override;
    void retranslateUi() override {}
    QString getCurrentGuiState() const override;
    void setCurrentGuiState(const QString &value, const QString &state) override;
    QString getDefaultGuiState() const override;

protected:
    QWidget *getCustomValueEntryWidget(bool &hostsLineEdit) override;
    /// None: the line edit that it would judge is never used.
    ui::param::model::SingleStringValidator *createLiteralValidator() override { return nullptr; }
    void updateFromLiteralParameterValue() override;

private:
    void storeEditedValue();
    QString parameterValue() const;
    void setParameterValue(const QString &value);
    QString joinGuiStates(QString (QVUXParameter::*state)() const) const;

    QVUXQueryView *view_ = nullptr;
    bool showingValue_ = false;
};
