/*
 * Lets the user name a grid transformation file by typing or by picking a row in a table, both fed
 * from the same scanned list in files_. The completer is built on the first edit and the dialog on
 * first use, so a widget that is merely shown pays only for the scan in its constructor. A picked
 * row is matched back to its file by name, and the file's path, not the name, becomes the value.
 * Typed text is checked separately by a validator that searches the archive and system folders.
 */
#include "paramwidgets/coordsys/QVUXParameterGTrans.h"

#include "platform/coordsys/gallery/GalleryParts.h"
#include "platform/parammodel/StdParameterFactory.h"
#include "platform/parammodel/validatefuncs/GTransValidateFunc.h"
#include "platform/parammodel/validators/ThreadedStringValidator.h"
#include "platform/widgets/completion/QVUXCompleter.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/delegates/QVUXDelegate.h"
#include "platform/widgets/dialogs/QVUXDialog.h"
#include "platform/widgets/models/QVUXTableModel.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "util/Icons.h"

#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QSortFilterProxyModel>
#include <QStringListModel>
#include <QVBoxLayout>

#include <algorithm>

using namespace ui::param;

namespace {

// Joins the cells of a row into one string for QVUXTableModel, which is given the same separator
// to split them again. It must therefore not occur in a file name or a system's name.
constexpr char kRowSeparator[] = "|;;|";
constexpr QSize kDialogSize(750, 450);
constexpr int kColumnWidth = 230;
constexpr int kNameColumn = 0;

const model::StdParameterFactory<QVUXParameterGTrans> factory("GTRANS");

} // namespace

QVUXParameterGTrans::QVUXParameterGTrans(model::Parameter &parameter, QWidget *parent)
    : QVUXParameter(parameter, parent)
    , files_(scanGTransFiles())
{
    setupUi();
    // textEdited fires for typing but not for setText(), so values set by the program do not build
    // the completer.
    connect(lineEdit(), &QLineEdit::textEdited, this, &QVUXParameterGTrans::initCompleter);
}

const QList<GTransFile> &QVUXParameterGTrans::files()
{
    // An empty list is not treated as a final answer, so files that appear later are still found.
    // Once anything has been found the list stays fixed for the life of the widget.
    if (files_.isEmpty())
        files_ = scanGTransFiles();
    return files_;
}

void QVUXParameterGTrans::retranslateUi()
{
    setLineEditTooltip(tr("Enter or select a translation file"), {});
}

void QVUXParameterGTrans::addCustomEditActionsOrButtons(QLayout *, QMenu *menu)
{
    if (menu) {
        menu->addAction(getIcon(":/images/select_translation_file.png"),
                        tr("Select Translation File..."), this, &QVUXParameterGTrans::showDialog);
    }
}

model::SingleStringValidator *QVUXParameterGTrans::createLiteralValidator()
{
    auto *validator = new model::ThreadedStringValidator;
    validator->setFunction(
        std::make_unique<model::GTransValidateFunc>(gtransArchiveFolder(), gtransSystemFolder()));
    return validator;
}

void QVUXParameterGTrans::initCompleter()
{
    // Cutting the connection first makes this run once; otherwise each keystroke would build
    // another completer and model.
    disconnect(lineEdit(), &QLineEdit::textEdited, this, &QVUXParameterGTrans::initCompleter);

    QStringList names;
    for (const GTransFile &file : files())
        names += file.name;

    auto *completer = new QVUXCompleter(lineEdit());
    completer->setCompletions(new QStringListModel(names, this));
    completer->setLearningDictionary(QVUXCompleter::LearningDictionary::GTrans);
    completer->setupLineEdit(lineEdit());
}

void QVUXParameterGTrans::showDialog()
{
    doEditDialog(this);
}

bool QVUXParameterGTrans::doEditDialog(QWidget *parent)
{
    // The dialog is kept between uses, along with its filter text and sorting. dialog_ turns null
    // if the parent that owns it is destroyed, and then a new dialog is built and table_ is
    // replaced with it. table_ is valid only while dialog_ is.
    if (!dialog_)
        createDialog(parent);

    // exec() runs an event loop in which this widget may be destroyed, so no member may be touched
    // afterwards until self has been checked.
    const QPointer self(this);
    if (dialog_->exec() != QDialog::Accepted || !self)
        return false;
    updateSelection(table_->currentIndex());
    return true;
}

void QVUXParameterGTrans::updateSelection(const QModelIndex &index)
{
    // Reading the name through the index itself makes the lookup independent of how the table is
    // sorted or filtered. An invalid index, as when no row is current, yields an empty name.
    const QString name = index.siblingAtColumn(kNameColumn).data().toString();
    // The first file with the name wins, so of two files with the same name in different folders
    // only the earlier one can be picked. With no match the parameter is left unchanged.
    const auto file = std::find_if(files_.cbegin(), files_.cend(),
                                   [&name](const GTransFile &file) { return file.name == name; });
    if (file != files_.cend())
        setToDisplayValue(QDir::toNativeSeparators(file->path));
}

void QVUXParameterGTrans::createDialog(QWidget *parent)
{
    dialog_ = new QVUXDialog(parent);
    // The dialog belongs to the given parent, which may outlive this widget, so it has to be told
    // separately to go when the widget does.
    connect(this, &QObject::destroyed, dialog_, &QObject::deleteLater);
    dialog_->setWindowTitle(tr("Gtrans Translation Files"));
    dialog_->resize(kDialogSize);

    auto *filter = new QVUXLineEdit("filter" + parameter()->name(), dialog_);
    filter->setDefaultText(tr("Search..."));
    auto *label = new QLabel(tr("&Filter:"), dialog_);
    label->setBuddy(filter);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog_);
    table_ = createTable(dialog_, filter);

    auto *row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(filter, 1);
    row->addWidget(buttons);
    auto *layout = new QVBoxLayout(dialog_);
    layout->addWidget(table_);
    layout->addLayout(row);

    connect(buttons, &QDialogButtonBox::accepted, dialog_, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, dialog_, &QDialog::reject);
    // A double click ends the dialog just as OK does, and doEditDialog() then reads the current
    // row.
    connect(table_, &QTableView::doubleClicked, dialog_, &QDialog::accept);
    filter->setFocus();
}

QVUXTableView *QVUXParameterGTrans::createTable(QWidget *dialog, QLineEdit *filter)
{
    QStringList rows;
    // A row for file "a" joining systems "b" and "c" is "a|;;|b|;;|c", in the order of the titles
    // below. The name must stay in column kNameColumn, where updateSelection() looks for it.
    for (const GTransFile &file : files())
        rows +=
            QStringList{file.name, file.sourceSystem, file.destinationSystem}.join(kRowSeparator);
    const QStringList titles{tr("Filename"), tr("Source Coordinate System"),
                             tr("Destination Coordinate System")};

    auto *filtered = new QSortFilterProxyModel(dialog);
    filtered->setSourceModel(new QVUXTableModel(rows, titles, kRowSeparator, filtered));
    filtered->setFilterCaseSensitivity(Qt::CaseInsensitive);
    // The filter text is matched literally, so a dot in a file name is just a dot and not a
    // pattern.
    connect(filter, &QLineEdit::textChanged, filtered,
            &QSortFilterProxyModel::setFilterFixedString);

    QVUXTableView *table = createGalleryView(parameter()->name(), filtered, dialog);
    table->setItemDelegate(new QVUXDelegate(table));
    table->setSortingEnabled(true);
    table->sortByColumn(kNameColumn, Qt::AscendingOrder);
    for (int column = 0; column < titles.size(); ++column)
        table->setColumnWidth(column, kColumnWidth);
    table->setScaleMode(QVUXTableView::ScaleMode::Proportional);
    return table;
}
