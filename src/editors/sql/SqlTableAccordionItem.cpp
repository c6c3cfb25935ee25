/*
 * Shows a database's tables as a filterable tree and inserts the selected names into the editor.
 * The tables are either given complete at construction or read in the background: showEvent()
 * starts a read of the names, and expanding a table starts a read of its columns. Until then an
 * empty child stands in for the columns. One read runs at a time, held in runningCommand_, and
 * cancelRead() must come before a new one. The source model holds the full list, while the view,
 * the height and the completion words go by the filtered proxy.
 */
#include "editors/sql/SqlTableAccordionItem.h"

#include "editors/sql/QVUXSchemaProxyModel.h"
#include "platform/commands/QVUXCommandDispatcher.h"
#include "platform/commands/QVUXReadAllSchemaCommand.h"
#include "platform/core/Directives.h"
#include "platform/core/Lists.h"
#include "platform/core/Paths.h"
#include "platform/widgets/codeeditor/QVUXCodeEditor.h"
#include "platform/widgets/controls/QVUXLabel.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/controls/QVUXPushButton.h"
#include "platform/widgets/dialogs/QVUXLogDialog.h"
#include "util/Icons.h"

#include <QApplication>
#include <QBoxLayout>
#include <QMenu>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTreeView>

#include <utility>

namespace {

constexpr char kRetrieveAll[] = "RETRIEVE_ALL_TABLE_NAMES";
constexpr char kIds[] = "IDs";
constexpr char kUserName[] = "USER_NAME";
// Columns whose names start with this are left out of the tree after a read.
constexpr char kColumnsHidden[] = "vux_";
constexpr int kFilterRowSpacing = 10;
constexpr int kBottomSpacing = 5;

QStandardItem *createEntry(const QString &name)
{
    auto *item = new QStandardItem(name);
    item->setToolTip(name);
    item->setEditable(false);
    item->setDropEnabled(false);
    return item;
}

QStandardItem *createTable(const QString &name)
{
    QStandardItem *item = createEntry(name);
    item->setIcon(getIcon(":/images/sql_table.png"));
    return item;
}

} // namespace

SqlTableAccordionItem::SqlTableAccordionItem(const Source &source,
                                             const QMap<QString, QStringList> &tableDefs,
                                             bool hideFilter, QWidget *parent)
    : QVUXAccordionItem(parent)
    , model_(new QStandardItemModel(this))
    , source_(source)
    , hideFilter_(hideFilter)
{
    // Comes first, since filling the tree needs the proxy, the view and the stacked pages that it
    // creates.
    createTree(false);
    // The columns are already there, so expanding a table changes nothing but the height.
    connect(tree_, &QTreeView::expanded, this, &SqlTableAccordionItem::expandStateChanged);
    populateFromTableDefs(tableDefs);
    // Keeps showEvent() from reading the database.
    loaded_ = true;
}

// Sets up the tree without reading anything. The first read waits for showEvent(), so a section
// that is not shown costs no connection.
SqlTableAccordionItem::SqlTableAccordionItem(const Source &source, const QStringList &ids,
                                             bool hideFilter, QWidget *parent, bool runMode)
    : QVUXAccordionItem(parent)
    , model_(new QStandardItemModel(this))
    , source_(source)
    , ids_(ids)
    , hideFilter_(hideFilter)
    , runMode_(runMode)
{
    createTree(true);
    connect(tree_, &QTreeView::expanded, this, &SqlTableAccordionItem::onExpanded);
    // Must follow createTree(), which connects the edit's textChanged signal; through it the text
    // set here reaches the proxy.
    setInitialFilter();
}

SqlTableAccordionItem::~SqlTableAccordionItem()
{
    // Besides ending the read, this takes back the wait cursor, which belongs to the whole
    // application and would outlive the section.
    cancelRead();
}

void SqlTableAccordionItem::createTree(bool withRefresh)
{
    setObjectName("sqlTables");
    setTitle(tr("Database Tables"));
    proxy_ = new QVUXSchemaProxyModel(this, model_, source_.format);

    tree_ = new QTreeView;
    tree_->setObjectName("dbtablesTree");
    tree_->setModel(proxy_);
    setUpEntryTree(*tree_);
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tree_, &QTreeView::collapsed, this, &SqlTableAccordionItem::expandStateChanged);
    connect(tree_, &QTreeView::doubleClicked, this, &SqlTableAccordionItem::onDoubleClicked);
    connect(tree_, &QTreeView::customContextMenuRequested, this,
            &SqlTableAccordionItem::onCustomContextMenuRequested);

    filterLabel_ = new QLabel(tr("Filter:"));
    filterEdit_ = new QVUXLineEdit("ItemFilter");
    filterLabel_->setBuddy(filterEdit_);
    connect(filterEdit_, &QLineEdit::textChanged, this, &SqlTableAccordionItem::filterChanged);
    auto *filterRow = new QHBoxLayout;
    filterRow->setContentsMargins(8, 0, 8, 4);
    filterRow->addWidget(filterLabel_);
    filterRow->addWidget(filterEdit_, 1);
    if (withRefresh) {
        refreshButton_ = new QToolButton;
        refreshButton_->setIcon(getIcon(":/images/reload_small.png"));
        refreshButton_->setText(tr("Refresh Tables"));
        refreshButton_->setToolTip(refreshButton_->text());
        refreshButton_->setAccessibleName(refreshButton_->text());
        refreshButton_->setFocusPolicy(Qt::NoFocus);
        connect(refreshButton_, &QToolButton::clicked, this, &SqlTableAccordionItem::refreshTables);
        filterRow->addWidget(refreshButton_);
    }

    // The stack shows one of three pages: the tree, a loading message or an error. showsTree()
    // tells adjustSize() which way to measure.
    loadingLabel_ = new QLabel;
    loadingLabel_->setAlignment(Qt::AlignCenter);
    loadingLabel_->setWordWrap(true);
    errorPage_ = createErrorPage();
    stack_ = new QStackedWidget;
    stack_->addWidget(tree_);
    stack_->addWidget(loadingLabel_);
    stack_->addWidget(errorPage_);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addLayout(filterRow);
    layout->addWidget(stack_);
    // Hiding the edit does not switch the filter off: a text that setInitialFilter() puts there
    // still applies.
    if (hideFilter_) {
        filterLabel_->hide();
        filterEdit_->hide();
    }
}

QWidget *SqlTableAccordionItem::createErrorPage()
{
    auto *page = new QWidget;
    errorLabel_ = new QVUXLabel("label", {}, page);
    errorLabel_->setWordWrap(true);
    errorLabel_->setAlignment(Qt::AlignCenter);
    auto *details = new QVUXPushButton("error", tr("Show Details..."), page);
    // In a dialog, an auto-default button could be pressed by the Enter key.
    details->setAutoDefault(false);
    connect(details, &QPushButton::clicked, this, &SqlTableAccordionItem::showErrorDetails);

    auto *layout = new QVBoxLayout(page);
    layout->addStretch();
    layout->addWidget(errorLabel_, 0, Qt::AlignHCenter);
    layout->addWidget(details, 0, Qt::AlignHCenter);
    layout->addStretch();
    return page;
}

// Chooses the filter to start with. A given initial table wins. Otherwise, for Oracle, it is the
// user's own schema: the USER_NAME value "geo" gives "geo.", and without that parameter a dataset
// "geo/x@db" gives the same from the part before the slash. In other cases the filter is empty and
// all tables show.
void SqlTableAccordionItem::setInitialFilter()
{
    QString filter;
    if (!source_.initialTable.isEmpty()) {
        filter = source_.initialTable;
    } else if (source_.format.startsWith(QLatin1String("ORACLE"))) {
        const QStringList parameters = parameterList();
        const int user = parameters.indexOf(kUserName);
        if (user >= 0 && user + 1 < parameters.size())
            filter = parameters[user + 1] + '.';
        else if (source_.dataset.contains('@'))
            filter = source_.dataset.section('/', 0, 0) + '.';
        // Kept apart from the filter, which the user may change, because autoCompletionList()
        // strips this prefix from names.
        userPrefix_ = filter;
    }
    filterEdit_->setText(filter);
}

QStringList SqlTableAccordionItem::parameterList() const
{
    return QVUXDictToStringList(source_.parameters);
}

void SqlTableAccordionItem::populateFromTableDefs(const QMap<QString, QStringList> &tableDefs)
{
    for (auto it = tableDefs.cbegin(); it != tableDefs.cend(); ++it) {
        QStandardItem *table = createTable(it.key());
        for (const QString &column : *it)
            table->appendRow(createEntry(column));
        model_->appendRow(table);
    }
    // Sorting the proxy orders what is shown and leaves the source model as it was filled.
    proxy_->sort(0, Qt::AscendingOrder);
    showTree();
    adjustSize();
}

// Runs whenever the section is shown. While loaded_ is false, each showing starts the read anew
// with a fresh log; afterwards only the height is brought up to date.
void SqlTableAccordionItem::showEvent(QShowEvent *)
{
    followEditor();
    if (loaded_)
        return adjustSize();
    delete temporaryLog_;
    temporaryLog_ = new qvux::TemporaryFile("vux_XXXXXX.log", this);
    // Opened and closed at once, as the section itself writes nothing to it: only its file name is
    // used later, by the commands and the log dialog.
    temporaryLog_->open();
    temporaryLog_->close();
    readTableNames();
}

// The editor tells its sections nothing of its text, so the section listens to it.
void SqlTableAccordionItem::followEditor()
{
    // One connection is enough, however often the section is shown. If no editor was found among
    // the parents, the next showing looks again.
    if (editor_)
        return;
    for (QWidget *at = parentWidget(); at && !editor_; at = at->parentWidget())
        editor_ = qobject_cast<QVUXCodeEditor *>(at);
    if (!editor_)
        return;
    const auto report = [this] { textLengthChanged(int(editor_->text().size())); };
    connect(editor_, &QVUXCodeEditor::textChanged, this, report);
    // Reports the present length too, since the signal tells of later changes only.
    report();
}

void SqlTableAccordionItem::readTableNames()
{
    cancelRead();
    QStringList parameters = parameterList();
    // With ids, the read is limited to those tables; without any, it asks for all names.
    if (ids_.isEmpty()) {
        parameters << kRetrieveAll << "YES";
    } else {
        for (const QString &id : qAsConst(ids_))
            parameters << kIds << id;
    }
    auto command =
        QSharedPointer<QVUXReadAllSchemaCommand>::create(QVUXReadAllSchemaCommand::NamesOnly);
    command->setParameters(parameters);
    showLoading(tr("Querying SQL tables..."));
    post(command, &SqlTableAccordionItem::onAllTableNamesLoaded);
}

// Reads the columns of one table. The tree stays frozen with a wait cursor until
// onSingleTableSchemaLoaded() or cancelRead() releases it.
void SqlTableAccordionItem::readTableColumns(QStandardItem *table)
{
    // Must come before the freeze, because cancelRead() also unfreezes the tree.
    cancelRead();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Qt stacks override cursors, so this flag makes sure that the one set here is taken back
    // exactly once.
    cursorOverridden_ = true;
    freezeTree(true);

    QStringList parameters = parameterList();
    // The request to list all tables would contradict the single table asked for below.
    QVUXRemoveDirectiveNameAndValue(parameters, kRetrieveAll);
    parameters << kIds << table->text();
    auto command =
        QSharedPointer<QVUXReadAllSchemaCommand>::create(QVUXReadAllSchemaCommand::AttributeTypes);
    command->setParameters(parameters);
    post(command, &SqlTableAccordionItem::onSingleTableSchemaLoaded);
}

// Gives a command the connection and the log, remembers it as the running one and posts it. `slot`
// is called when the read has finished.
void SqlTableAccordionItem::post(const QSharedPointer<QVUXReadAllSchemaCommand> &command,
                                 void (SqlTableAccordionItem::*slot)())
{
    command->setFormat(source_.format);
    command->setDataset(source_.dataset);
    if (temporaryLog_)
        command->setLogFileName(temporaryLog_->fileName());
    // Queued, so that the slot, which gives up this object's reference to the command, does not
    // run inside the command's own signal.
    connect(command.data(), &QVUXReaderCommand::readFinished, this, slot, Qt::QueuedConnection);
    runningCommand_ = command;
    QVUXCommandDispatcher::instance()->postCommand(command);
}

void SqlTableAccordionItem::onAllTableNamesLoaded()
{
    // Taking the command out marks the read as over before anything else happens. It is null when
    // cancelRead() emptied the pointer after the call had been queued.
    const QSharedPointer<QVUXReadAllSchemaCommand> command = std::exchange(runningCommand_, {});
    if (!command)
        return;
    const QList<QVUXReadAllSchemaCommandSchema> schemas = command->schemas();
    // A read that succeeds but finds no tables also ends on the error page.
    if (command->status() != kStatusSuccess || schemas.isEmpty()) {
        errorLabel_->setText(tr("Failed to read tables from the database."));
        stack_->setCurrentWidget(errorPage_);
        adjustSize();
        return;
    }

    for (const QVUXReadAllSchemaCommandSchema &schema : schemas) {
        QStandardItem *table = createTable(schema.name);
        // The empty child lets the view offer to expand the table, and tells onExpanded() that the
        // columns have not been read.
        table->appendRow(createEntry({}));
        model_->appendRow(table);
    }
    proxy_->sort(0, Qt::AscendingOrder);
    showTree();
    adjustSize();
    loaded_ = true;
    if (refreshButton_)
        refreshButton_->setEnabled(true);
    filterEdit_->setEnabled(true);

    if (!source_.initialTable.isEmpty()) {
        const QModelIndexList found =
            proxy_->match(proxy_->index(0, 0), Qt::EditRole, source_.initialTable, 1,
                          Qt::MatchExactly | Qt::MatchCaseSensitive);
        // Expanding calls onExpanded(), which in turn reads the columns of the initial table.
        if (!found.isEmpty())
            tree_->expand(found.first());
    }
}

void SqlTableAccordionItem::onSingleTableSchemaLoaded()
{
    const QSharedPointer<QVUXReadAllSchemaCommand> command = std::exchange(runningCommand_, {});
    // Done before any return, so that a failed read does not leave the tree frozen.
    freezeTree(false);
    if (!command)
        return;
    const QList<QVUXReadAllSchemaCommandSchema> schemas = command->schemas();
    // The empty child stays in place after a failure, so expanding the table again repeats the
    // read.
    if (command->status() != kStatusSuccess || schemas.isEmpty())
        return;

    // The table is looked up by name because no pointer to its item is kept during the read. The
    // search covers top-level items, so a column of the same name cannot match.
    const QList<QStandardItem *> tables =
        model_->findItems(schemas.first().name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (tables.isEmpty())
        return;
    QStandardItem *table = tables.first();
    // Removes the empty child, after which onExpanded() no longer asks for a read.
    table->removeRows(0, table->rowCount());
    for (const QString &column : schemas.first().attributeNames) {
        if (!column.startsWith(QLatin1String(kColumnsHidden)))
            table->appendRow(createEntry(column));
    }
    expandStateChanged();
}

void SqlTableAccordionItem::refreshTables()
{
    if (!refreshButton_)
        return;
    loaded_ = true;
    showLoading(tr("Querying SQL Tables."));
    refreshButton_->setEnabled(false);
    filterEdit_->setEnabled(false);
    // The names that arrive are appended, so the old ones must go first or tables would appear
    // twice.
    model_->clear();
    readTableNames();
    expandStateChanged();
}

// Ends the running read, if there is one, and releases the tree. It may be called when nothing is
// running.
void SqlTableAccordionItem::cancelRead()
{
    if (runningCommand_) {
        // Disconnected before the abort, so that a signal raised by the abort does not call the
        // slot of a read that is given up.
        runningCommand_->disconnect(this);
        runningCommand_->abort();
        runningCommand_.reset();
    }
    freezeTree(false);
}

// Stops or restores expanding and repainting. While the tree is frozen, the user cannot expand
// another table and so start a second read. Releasing it twice does no harm, since the cursor is
// restored only if it was overridden.
void SqlTableAccordionItem::freezeTree(bool frozen)
{
    if (!frozen && cursorOverridden_) {
        QApplication::restoreOverrideCursor();
        cursorOverridden_ = false;
    }
    tree_->setItemsExpandable(!frozen);
    tree_->setUpdatesEnabled(!frozen);
}

void SqlTableAccordionItem::showLoading(const QString &text)
{
    loadingLabel_->setText(text);
    stack_->setCurrentWidget(loadingLabel_);
}

void SqlTableAccordionItem::showTree()
{
    stack_->setCurrentWidget(tree_);
}

bool SqlTableAccordionItem::showsTree() const
{
    return stack_->currentWidget() == tree_;
}

void SqlTableAccordionItem::showErrorDetails()
{
    // The dialog is a child of this section. If the section is destroyed while exec() runs its own
    // event loop, the guarded pointer turns null and the delete below does nothing.
    const QPointer dialog =
        new QVUXLogDialog(temporaryLog_ ? temporaryLog_->fileName() : QString(), this);
    dialog->setErrorMessage(
        tr("Failed to read tables from the database."), {},
        tr("No error messages were found in the log. This may have occurred because the "
           "database has no accessible tables or a problem occurred but was not recorded as an "
           "error.<p>Please see the log for further details."));
    dialog->setWindowTitle(tr("Table Loading Error"));
    dialog->exec();
    delete dialog;
}

// Fixes the height to exactly what the visible rows need. With a filter edit of 24 and rows of 20,
// two tables, one of them expanded to a single column, give 24 + 10 + 3 * 20 + 5 = 99.
void SqlTableAccordionItem::adjustSize()
{
    if (!isVisible())
        return;
    // A message page or an empty tree has no rows to add up, so the size hint of the stack serves
    // instead.
    if (!showsTree() || proxy_->rowCount() == 0) {
        setFixedHeight(stack_->sizeHint().height() + kBottomSpacing);
        return;
    }
    int height = filterEdit_->sizeHint().height() + kFilterRowSpacing;
    for (int row = 0; row < proxy_->rowCount(); ++row) {
        const QModelIndex table = proxy_->index(row, 0);
        height += tree_->visualRect(table).height();
        if (!tree_->isExpanded(table))
            continue;
        for (int child = 0; child < proxy_->rowCount(table); ++child)
            height += tree_->visualRect(proxy_->index(child, 0, table)).height();
    }
    setFixedHeight(height + kBottomSpacing);
}

void SqlTableAccordionItem::expandStateChanged()
{
    adjustSize();
    resize(width(), sizeHint().height());
}

void SqlTableAccordionItem::filterChanged(const QString &pattern)
{
    proxy_->setNameFilter(pattern);
    // The filter changes how many rows show, and the height depends on them.
    expandStateChanged();
}

void SqlTableAccordionItem::onExpanded(const QModelIndex &index)
{
    // The view speaks in proxy indexes, whose rows differ from the source's once sorted or
    // filtered. Only tables have children, so the index is that of a table.
    QStandardItem *table = model_->item(proxy_->mapToSource(index).row());
    if (table && table->hasChildren() && table->child(0)->text().isEmpty())
        readTableColumns(table);
    else
        expandStateChanged();
}

// Gives two words for each table that passes the filter: the full name and the name without the
// user's prefix. With the prefix "GEO.", the table "GEO.ROADS" gives "GEO.ROADS" and "ROADS";
// where the prefix does not apply, both words are the same.
QStringList SqlTableAccordionItem::autoCompletionList() const
{
    QStringList words;
    for (int row = 0; row < proxy_->rowCount(); ++row) {
        const QString name = proxy_->index(row, 0).data().toString();
        words << name;
        const bool prefixed =
            !userPrefix_.isEmpty() && name.startsWith(userPrefix_, Qt::CaseInsensitive);
        words << (prefixed ? name.mid(userPrefix_.size()) : name);
    }
    return words;
}

void SqlTableAccordionItem::textLengthChanged(int length)
{
    textLength_ = length;
}

void SqlTableAccordionItem::onDoubleClicked(const QModelIndex &)
{
    // The whole selection is inserted, not just the entry that was clicked. The indexes come from
    // the tree's own model, which is the proxy, as scriptForIndexes() requires.
    const QString text = proxy_->scriptForIndexes(tree_->selectionModel()->selectedIndexes(),
                                                  SqlScriptKind::Names, false);
    // A selection that starts at the text's length and is 0 long leaves the caret behind the
    // inserted names.
    emit insertRequested(text, int(text.size()), 0);
}
