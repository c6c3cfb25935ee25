#pragma once

#include "editors/QVUXParameterTextEdit.h"
#include "vuxprompter_export.h"

#include <QMap>
#include <QPointer>

class RTableAccordionItem;

/// The widget of R script parameters. Its code editor lists the data frames that the host hands
/// over, and the R functions of each function folder under the home folder's
/// "transformers/config/R/"; the help menu offers the links of that folder's
/// "help_contexts/HELP.txt".
///
///     auto *script = qobject_cast<TextEditR *>(view->parameterNamed("SCRIPT"));
///     script->setTableDefs({{"roads", {"name", "lanes"}}});
class VUXPROMPTER_EXPORT TextEditR : public QVUXParameterTextEdit
{
    Q_OBJECT

public:
    using TableDefinitions = QMap<QString, QStringList>;

    TextEditR(ui::param::model::Parameter &parameter, QWidget *parent);

    /// Adds the data frames to an editor that is open, and keeps them for later editors.
    void setTableDefs(TableDefinitions definitions);
    /// Replaces the data frames, in an editor that is open too.
    void updateTableWidget(const TableDefinitions &definitions);

    void getAccordionItems(QList<QVUXAccordionItem *> &items) override;
    void getHelpLinks(HelpLinks &links) override;
    bool populateHelpLinks(const QDir &folder, QFile &file, HelpLinks &links) override;

private:
    void appendFunctionPanels(QList<QVUXAccordionItem *> &items);

    TableDefinitions tableDefs_;
    QPointer<RTableAccordionItem> tablePanel_;
};
