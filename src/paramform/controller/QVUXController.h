#pragma once

#include "vuxprompter_export.h"

#include <QObject>

class QDialog;
class QVUXFormatPrompt;
class QVUXQueryView;

namespace ui::param::model {
class Form;
}

/// Gives a parameter form the behaviour of one format. A form names its controller by the key under
/// which it is registered (see QVUXControllerFactory.h); the form's view creates and owns it.
class VUXPROMPTER_EXPORT QVUXController : public QObject
{
    Q_OBJECT

public:
    void setup(QVUXQueryView *view, const QString &name);
    const QString &name() const { return name_; }

    /// Runs before the widgets exist, and may run more than once for one form.
    virtual void initForm(ui::param::model::Form &form);
    /// Runs once the widgets exist and show the form's values.
    virtual void initQueryView(QVUXQueryView *view);
    /// Asked once every field is valid.
    virtual bool isValid(QString &message);
    /// A dialog for the prompt to run in place of the standard one, or null. The caller deletes it.
    virtual QDialog *createSettingsDialog(const QString &helpContext, QVUXFormatPrompt *prompt);
    /// False lets the form grow taller than its contents.
    virtual bool isLimitHeight() const;

signals:
    /// These follow the dialog around the view, before its caller reads the form.
    void queryAccepted();
    void queryFinished(int result);
    void queryRejected();

protected:
    QVUXController() = default;

    QVUXQueryView *view() const { return view_; }
    ui::param::model::Form *form() const { return form_; }

    /// Both do nothing for an empty name.
    void setDefaultValue(const QString &parameterName, const QString &value);
    void setConfigString(const QString &parameterName, const QString &config);

private:
    QString name_;
    QVUXQueryView *view_ = nullptr;
    ui::param::model::Form *form_ = nullptr;
};
