/*
 * Declares the path field for folders and geodatabases, which adapts the base class through its
 * overrides for tooltips, menu entries, path cleanup and zipped output, and adds its own local
 * choosers.
 */
#pragma once

#include "paramwidgets/paths/QVUXParameterMultiPath.h"

/// Edits one folder, several folders, a geodatabase, or the template of one folder for each source.
class VUXPROMPTER_EXPORT QVUXParameterMultiDir : public QVUXParameterMultiPath
{
    Q_OBJECT

public:
    QVUXParameterMultiDir(ui::param::model::Parameter &parameter, QWidget *parent);

    void retranslateUi() override;
    bool doEditDialog(QWidget *parent) override;

public slots:
    void showSwizzlerDialog() override;
    void promptUserForDir();
    void promptUserForSeparateDir();

protected:
    void addCustomEditActionsOrButtons(QLayout *layout, QMenu *menu) override;
    bool cleanPaths() const override;
    bool isZipOutputAllowed() const override;

protected slots:
    void selectFileFromWeb(const QString &serviceName) override;

private:
    bool isGeodatabase() const;
    // Holds for a geodatabase in any access mode except New.
    bool isExistingGeodatabase() const;
    void promptForLocalFolder();
};
