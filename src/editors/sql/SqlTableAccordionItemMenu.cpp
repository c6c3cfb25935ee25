// The context menu of the table panel, which writes SQL for the selected tables and columns.

#include "editors/sql/QVUXSchemaProxyModel.h"
#include "editors/sql/SqlTableAccordionItem.h"
#include "editors/sql/SqlText.h"
#include "editors/sql/ViewerLaunch.h"
#include "platform/widgets/ProgramLauncher.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"
#include "util/Icons.h"

#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QTreeView>

#include <algorithm>

namespace {

// Pairs a script kind with its menu text. QT_TRANSLATE_NOOP only marks the literal for
// translation, so the text stays English here and tr() looks it up when the menu is built. The
// context string has to match the class name for that lookup to succeed.
struct ScriptEntry
{
    SqlScriptKind kind;
    const char *text;
};

constexpr ScriptEntry kSelect{SqlScriptKind::Select,
                              QT_TRANSLATE_NOOP("SqlTableAccordionItem", "Script as SELECT")};
// The array order is the menu order. These entries appear only in run mode with at least one table
// selected.
constexpr ScriptEntry kWritingScripts[] = {
    {SqlScriptKind::Create, QT_TRANSLATE_NOOP("SqlTableAccordionItem", "Script as CREATE")},
    {SqlScriptKind::Drop, QT_TRANSLATE_NOOP("SqlTableAccordionItem", "Script as DROP")},
    {SqlScriptKind::Duplicate, QT_TRANSLATE_NOOP("SqlTableAccordionItem", "Script as DUPLICATE")},
    {SqlScriptKind::Truncate, QT_TRANSLATE_NOOP("SqlTableAccordionItem", "Script as TRUNCATE")},
};
constexpr ScriptEntry kCrossJoin{
    SqlScriptKind::CrossJoin, QT_TRANSLATE_NOOP("SqlTableAccordionItem", "Script as CROSS JOIN")};
constexpr ScriptEntry kNames{
    SqlScriptKind::Names,
    QT_TRANSLATE_NOOP("SqlTableAccordionItem", "Paste Table or Column Name(s)")};

} // namespace

// Builds the menu afresh from the selection, the source's mode and the run mode. Outside
// Statements mode the only script entry is the one that pastes names. Each script action carries
// its kind as data, so a single call to insertScript serves them all.
void SqlTableAccordionItem::onCustomContextMenuRequested(const QPoint &position)
{
    const QModelIndexList selected = tree_->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    // Depth 1 is a table. A selection of columns alone therefore gets neither the writing scripts
    // nor the viewer entry.
    const bool tableSelected = std::ranges::any_of(selected, [](const QModelIndex &index) {
        return QVUXSchemaProxyModel::indexDepth(index) == 1;
    });

    QMenu menu;
    menu.setObjectName("SqlTableMenu");
    const auto add = [&menu](const ScriptEntry &entry) {
        QAction *action = menu.addAction(tr(entry.text));
        action->setData(int(entry.kind));
    };
    if (source_.mode == Source::Mode::Statements) {
        add(kSelect);
        menu.addSeparator();
        if (runMode_ && tableSelected) {
            for (const ScriptEntry &entry : kWritingScripts)
                add(entry);
            menu.addSeparator();
        }
        add(kCrossJoin);
        menu.addSeparator();
    }
    add(kNames);

    // Stays null when the entry is not offered. The test for a null choice below comes first, so a
    // dismissed menu is not mistaken for this action.
    QAction *viewer = nullptr;
    if (runMode_ && tableSelected) {
        menu.addSeparator();
        viewer = menu.addAction(getIcon(":/images/inspect_source.png"), tr("View Table Data..."));
    }

    // exec() runs its own event loop, in which the panel can be destroyed; no member may be
    // touched until this pointer has been checked.
    const QPointer self(this);
    const QAction *chosen = menu.exec(tree_->viewport()->mapToGlobal(position));
    if (!chosen || !self)
        return;
    if (chosen == viewer)
        viewTableData();
    else
        insertScript(SqlScriptKind(chosen->data().toInt()));
}

// Collects the names of the selected tables and skips columns in a mixed selection.
void SqlTableAccordionItem::viewTableData()
{
    QStringList tables;
    for (const QModelIndex &index : tree_->selectionModel()->selectedIndexes()) {
        if (QVUXSchemaProxyModel::indexDepth(index) == 1)
            tables << index.data().toString();
    }
    const std::optional<ViewerLaunch> launch =
        viewerLaunch(source_.format, source_.dataset, source_.parameters, tables);
    if (!launch) {
        QVUXMessageBox::showError(this, tr("The connection's password could not be handed to "
                                           "the data viewer safely, so it was not started."));
        return;
    }
    // The callback returns the number that RunVUXCommand fills in, or nothing when the viewer did
    // not start.
    startRemovingSecrets(launch->secretsFile, [&]() -> std::optional<qint64> {
        qint64 viewer = 0;
        if (!RunVUXCommand(VUXProgram::DataViewer, launch->arguments, &viewer))
            return std::nullopt;
        return viewer;
    });
}

void SqlTableAccordionItem::insertScript(SqlScriptKind kind)
{
    const bool isMssql = source_.format.contains(QLatin1String("MSSQL"));
    QString text =
        proxy_->scriptForIndexes(tree_->selectionModel()->selectedIndexes(), kind, isMssql);
    // Only a script's first line can name the delimiter, so the header goes in only while the
    // editor is empty. It reads "VUX_SQL_DELIMITER ;", followed by a blank line. Bare names are no
    // statements and get none.
    if (runMode_ && textLength_ == 0 && kind != SqlScriptKind::Names)
        text.prepend(QString(kSqlDelimiterKeyword) + " ;\n\n");
    emit insertRequested(text, int(text.size()), 0);
}
