#pragma once

#include "paramform/dataset/QVUXDependentParameter.h"
#include "platform/commands/QVUXCommand.h"
#include "vuxprompter_export.h"

#include <QPointer>

#include <memory>
#include <optional>

class QTemporaryFile;
class QVUXProgressDialog;

/// Base of the widgets whose choices are read from a dataset. It works out what to read, runs the
/// subclass's command behind a progress dialog that can cancel it, and shows the log if that fails.
class VUXPROMPTER_EXPORT QVUXInputDatasetParameter : public QVUXDependentParameter
{
    Q_OBJECT

public:
    static constexpr char kMonospaceFont[] = "Courier New";

    ~QVUXInputDatasetParameter() override;

    /// Appends the dataset to \a directives, and then the alternating names and values to read it
    /// with.
    bool resolveConnectionString(const ui::param::def::ReaderValueSettings &settings,
                                 QStringList &directives, QString &sourceName,
                                 ResolveOptions options);

    /// The format that the widget's surroundings stand for; empty, with a log line, if they give
    /// none.
    QString getCurrentFormat() const;

    /// True once a read was started, however it ended.
    bool doEditDialog(QWidget *parent) override;
    bool includeBrowseButton() const override { return true; }

public slots:
    void loadReader();

protected:
    QVUXInputDatasetParameter(ui::param::model::Parameter &parameter, QWidget *parent);

    /// \a directives is a quoted comma list. Null when no read is possible.
    virtual QVUXCommandPtr createReadCommand(const QString &format, const QString &dataset,
                                             const QString &directives) = 0;
    /// Called when the command has succeeded.
    virtual void handleReadResult() = 0;

    /// Shows the log of the last read.
    void showLogDialog();
    const ui::param::def::ReaderValueSettings &readerValueSettings() const;

    void addCustomEditActionsOrButtons(QLayout *layout, QMenu *menu) override;
    bool overrideMenuButtonVisiblity(bool &visible) override;

protected slots:
    virtual void commandExecuted(VUX_Status status);
    void openTextEditor();

private:
    /// What doEditDialog() answers when there is no dataset; nothing when it is to read anyway.
    std::optional<bool> handleMissingDataset(const QString &sourceName,
                                             const QStringList &directives);
    bool editValueAsText();
    void runRead(const QVUXCommandPtr &command);

    QPointer<QVUXProgressDialog> progressDialog_;
    std::unique_ptr<QTemporaryFile> logFile_;
};
