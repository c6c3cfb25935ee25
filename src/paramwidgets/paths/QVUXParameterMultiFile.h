#pragma once

#include "paramwidgets/paths/QVUXParameterMultiPath.h"

/// Edits one file, several files, a file or URL, or the template of one file for each source.
class VUXPROMPTER_EXPORT QVUXParameterMultiFile : public QVUXParameterMultiPath
{
    Q_OBJECT

public:
    QVUXParameterMultiFile(ui::param::model::Parameter &parameter, QWidget *parent);

    /// Appends the first extension of a file dialog's `filters` to the name of a new file that has
    /// none of them.
    static QString ensureValidFileExtension(const QString &filename, const QString &filters);

    void retranslateUi() override;
    bool doEditDialog(QWidget *parent) override;

public slots:
    void showSwizzlerDialog() override;
    void promptUserForFiles();
    void promptUserForDestFile();
    void promptUserForExistingFile();
    void promptUserForSeparateFilename();
    /// Follows a change of the definition's file filters.
    void updateFilters();

signals:
    /// The user chose, dropped or pasted a value, as opposed to typing it.
    void valuePicked(const QString &value);

protected:
    void addCustomEditActionsOrButtons(QLayout *layout, QMenu *menu) override;
    bool cleanPaths() const override;
    bool isZipOutputAllowed() const override;
    bool insertMimeData(const QMimeData *data, bool dropped) override;

protected slots:
    void selectFileFromWeb(const QString &serviceName) override;

private:
    void promptFromMenu();
    void promptForLocalFile();
    QString dialogTitle() const;
    QString fileDialogFilter() const;
    bool firstFilterIsVornConnectionFile() const;
};
