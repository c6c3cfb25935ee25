#pragma once

#include "platform/widgets/actions/QVUXAbstractTriggeredAction.h"
#include "vuxprompter_export.h"

#include <QStringList>

class IVUXDialog;

/// Has the session ask for a source dataset. The answer is the default of the next question.
class VUXPROMPTER_EXPORT QVUXDisplaySourcePromptAction : public QVUXAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit QVUXDisplaySourcePromptAction(QObject *parent = nullptr);
    ~QVUXDisplaySourcePromptAction() override;

    QString defaultFormat() const { return defaultFormat_; }
    void setDefaultFormat(const QString &format) { defaultFormat_ = format; }
    QString defaultDataset() const { return defaultDataset_; }
    void setDefaultDataset(const QString &dataset) { defaultDataset_ = dataset; }
    /// They hold until a question is accepted.
    QStringList defaultDirectives() const { return defaultDirectives_; }
    void setDefaultDirectives(const QStringList &directives) { defaultDirectives_ = directives; }

    void setTitle(const QString &title) { title_ = title; }
    QString help() const { return help_; }
    void setHelp(const QString &context) { help_ = context; }

public slots:
    void setDefault(const QString &format, const QString &dataset);

signals:
    void resultReady(const QString &sourceFormat, const QString &sourceDataset,
                     const QStringList &userDirectives);

protected:
    void onTriggered() override;

private:
    bool createDialog();
    static void report(const QString &format, const QString &dataset, QStringList directives);

    QString defaultFormat_;
    QString defaultDataset_;
    QStringList defaultDirectives_;
    QString title_;
    QString help_;
    IVUXDialog *dialog_ = nullptr;
};

/// Asks for a dataset to add to the current view.
class VUXPROMPTER_EXPORT QVUXAddDatasetAction : public QVUXDisplaySourcePromptAction
{
    Q_OBJECT

public:
    explicit QVUXAddDatasetAction(QObject *parent = nullptr);
};

/// Asks for a dataset to open in a new view.
class VUXPROMPTER_EXPORT QVUXOpenDatasetAction : public QVUXDisplaySourcePromptAction
{
    Q_OBJECT

public:
    explicit QVUXOpenDatasetAction(QObject *parent = nullptr);
};
