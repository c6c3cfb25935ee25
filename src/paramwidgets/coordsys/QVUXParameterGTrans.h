#pragma once

#include "paramform/parameter/QVUXParameter.h"
#include "paramwidgets/coordsys/GTransFiles.h"

class QLineEdit;
class QModelIndex;
class QVUXDialog;
class QVUXTableView;

/// Names one of the installation's grid transformation files, typed with a completer or picked
/// from a table that shows which coordinate systems each file joins.
class VUXPROMPTER_EXPORT QVUXParameterGTrans : public QVUXParameter
{
    Q_OBJECT

public:
    QVUXParameterGTrans(ui::param::model::Parameter &parameter, QWidget *parent);

    void retranslateUi() override;
    bool includeBrowseButton() const override { return true; }
    bool doEditDialog(QWidget *parent) override;

public slots:
    void showDialog();
    /// Stores the path of the file in that row of the dialog's table.
    void updateSelection(const QModelIndex &index);

protected:
    void addCustomEditActionsOrButtons(QLayout *layout, QMenu *menu) override;
    ui::param::model::SingleStringValidator *createLiteralValidator() override;

private slots:
    void initCompleter();

private:
    /// Scans the folders again for as long as nothing has been found.
    const QList<GTransFile> &files();
    void createDialog(QWidget *parent);
    QVUXTableView *createTable(QWidget *dialog, QLineEdit *filter);

    QList<GTransFile> files_;
    QPointer<QVUXDialog> dialog_;
    QVUXTableView *table_ = nullptr;
};
