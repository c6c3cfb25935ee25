/*
 * Builds a dialog around one list of paths, which is the only store of the result: getPaths()
 * reads it and addPaths() is the one way in for new entries. The mode decides which buttons and
 * options are created. In Files mode a chosen folder is turned into one pattern for each pattern
 * of the current filter, while in the other modes the folder itself is listed.
 */
#include "platform/widgets/pickers/QSwizzler.h"

#include "platform/widgets/WidgetUtils.h"
#include "platform/widgets/dialogs/FileChoosers.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QListWidget>
#include <QPushButton>

QSwizzler::QSwizzler(Mode mode, const QList<QVUXFileFilter> &filters, QWidget *parent)
    : QVUXDialog(parent)
    , mode_(mode)
    , paths_(new QListWidget(this))
    , identicalSchemas_(new QCheckBox(tr("All datasets have &identical schemas"), this))
{
    paths_->setAccessibleName(tr("Datasets"));
    paths_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    paths_->setTextElideMode(Qt::ElideMiddle);
    // Long paths are shortened in the middle to fit the width, and the tooltip shows them whole.
    paths_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    paths_->setMinimumWidth(getFilenameLineEditMinWidth(paths_).width());

    auto *list = new QHBoxLayout;
    list->addWidget(paths_, 1);
    list->addLayout(createButtons());

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(list);
    // In the other modes filter_ and subfolders_ stay null, so addFiles() and patternsIn() may run
    // only in Files mode.
    if (mode == Mode::Files)
        layout->addLayout(createFileOptions(filters));
    layout->addWidget(identicalSchemas_);
    addButtonRow(layout);
    autoTabOrder(this);
}

QLayout *QSwizzler::createButtons()
{
    auto *column = new QVBoxLayout;
    const auto addButton = [&](const QString &text, auto action) {
        auto *button = new QPushButton(text, this);
        // Otherwise Enter could press this button instead of the dialog's default one.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, action);
        column->addWidget(button);
        return button;
    };

    if (mode_ == Mode::Files)
        addButton(tr("Add &Files..."), &QSwizzler::addFiles);
    addButton(mode_ == Mode::Geodatabases ? tr("Add &Geodatabase...") : tr("Add Fol&der..."),
              &QSwizzler::addFolder);
    // Deleting an item also takes it out of the list. selectedItems() returns a separate list, so
    // the loop is not disturbed.
    QPushButton *remove = addButton(tr("&Remove"), [this] { qDeleteAll(paths_->selectedItems()); });
    remove->setEnabled(false);
    connect(paths_, &QListWidget::itemSelectionChanged, remove,
            [this, remove] { remove->setEnabled(paths_->selectionModel()->hasSelection()); });
    column->addStretch();
    return column;
}

QLayout *QSwizzler::createFileOptions(const QList<QVUXFileFilter> &filters)
{
    filter_ = new QComboBox(this);
    filter_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    for (const QVUXFileFilter &filter : filters) {
        // Each entry shows the file dialog's filter text, used by addFiles(), and carries the bare
        // patterns, used by patternsIn().
        if (!filter.patterns.isEmpty())
            filter_->addItem(QVUXFileDialogFilter(filter), filter.patterns);
    }
    // Ensures that there is a current filter even if none was usable.
    if (filter_->count() == 0)
        filter_->addItem(tr("All Files (*)"), QStringList{"*"});
    subfolders_ = new QCheckBox(tr("Include &subfolders when adding a folder"), this);

    auto *options = new QFormLayout;
    options->addRow(tr("Files of &type:"), filter_);
    options->addRow(subfolders_);
    return options;
}

QStringList QSwizzler::getPaths() const
{
    QStringList paths;
    for (int row = 0; row < paths_->count(); ++row)
        paths << paths_->item(row)->text();
    return paths;
}

void QSwizzler::setPaths(const QStringList &paths)
{
    paths_->clear();
    addPaths(paths);
}

bool QSwizzler::identicalSchemas() const
{
    return identicalSchemas_->isChecked();
}

void QSwizzler::setIdenticalSchemas(bool identical)
{
    identicalSchemas_->setChecked(identical);
}

void QSwizzler::addFiles()
{
    addPaths(QVUXSelectFilesToOpen(this, tr("Add Files"), {}, filter_->currentText()));
}

void QSwizzler::addFolder()
{
    const QString folder = mode_ == Mode::Geodatabases
                               ? QVUXSelectGeodatabase(true, this, tr("Add Geodatabase"))
                               : QVUXSelectDirectory(this, tr("Add Folder"));
    // An empty folder name adds nothing.
    if (!folder.isEmpty())
        addPaths(mode_ == Mode::Files ? patternsIn(folder) : QStringList{folder});
}

QStringList QSwizzler::patternsIn(const QString &folder) const
{
    const QDir base(subfolders_->isChecked() ? QDir(folder).filePath("**") : folder);
    QStringList patterns = filter_->currentData().toStringList();
    for (QString &pattern : patterns)
        pattern = base.filePath(pattern);
    return patterns;
}

void QSwizzler::addPaths(const QStringList &paths)
{
    const QStringList present = getPaths();
    // Starts with the listed paths and grows in the loop, so repeats within the new batch are
    // dropped too. The comparison is by exact text.
    QSet<QString> listed(present.begin(), present.end());
    for (const QString &path : paths) {
        if (path.isEmpty() || listed.contains(path))
            continue;
        listed.insert(path);
        // Naming the list as parent appends the item and gives the list ownership.
        auto *item = new QListWidgetItem(path, paths_);
        item->setToolTip(path);
        // The user can change a path in place, which is why getPaths() reads the items' texts.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
}
