#pragma once

#include "platform/widgets/wizards/QVUXWizardPage.h"
#include "vuxprompter_export.h"

class QVUXFormatPrompt;

namespace ui::param::def {
class IUIContext;
}
namespace ui::param::model {
class Form;
}

/// A wizard page that asks for a reader and its dataset.
class VUXPROMPTER_EXPORT QVUXSelectSourceDataWizardPage : public QVUXWizardPage
{
    Q_OBJECT

public:
    /// With \a anyDataset the reader's spatial settings are not offered.
    QVUXSelectSourceDataWizardPage(ui::param::def::IUIContext *context, QWidget *parent,
                                   bool anyDataset = false);

    /// To \a resolve the references to user parameters, the user may be asked for their values.
    /// False when that is cancelled.
    bool currentDataset(QString &format, QString &dataset, QStringList &directives,
                        bool resolve) const;
    void currentDataset(QString &format, QString &dataset, QStringList &directives, QString &idList,
                        QString &coordSys) const;
    const ui::param::model::Form *currentSettingsBoxQuery() const;
    QString datasets() const;

    bool isValid(QString &error) const;
    void setFormatFilter(const QString &formatType);

public slots:
    /// \a directives are those of currentDataset(), or plain settings.
    void setCurrentDataset(const QString &format, const QString &dataset,
                           const QStringList &directives, const QString &coordSys);

private:
    QVUXFormatPrompt *const prompt_;
};
