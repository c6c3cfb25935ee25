/*
 * Lets the user edit the grid files and the fallback of one transformation, and gives the result
 * back to the caller. The constructor builds the table and the fallback form, setGridFiles() loads
 * the rows with full paths, and gridFiles() and fallbackXform() read the edited values back with
 * paths shortened again. Once the rows are loaded, a change in the table runs
 * onGridTableChanged(), which fills in blank type and direction cells. OK depends on the table and
 * the fallback form together, so both report to updateOkButton().
 */
#include "settings/grids/QVUXGridFileDialog.h"

#include "paramform/delegates/QVUXParameterDelegate.h"
#include "paramform/view/QVUXQueryView.h"
#include "paramwidgets/tables/ParameterTableDataHandler.h"
#include "paramwidgets/tables/ParameterTableWidget.h"
#include "platform/core/Lists.h"
#include "platform/core/Paths.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/Parameter.h"
#include "platform/parammodel/validators/ValidateFields.h"
#include "platform/widgets/tables/QVUXTableView.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace model = ui::param::model;
namespace guitype = ui::param::def::guitype;

namespace {

// These are positions in the handler's rows, so they must stay in step with the header labels and
// with the list of parameter names in createGridTable().
enum Column { FileColumn = 0, DirectionColumn = 1, TypeColumn = 2 };

constexpr int kFileColumnWidth = 300;
constexpr int kDirectionColumnWidth = 70;
constexpr int kTypeColumnWidth = 90;
constexpr int kButtonSpacing = 10;

QString reprojectFolder()
{
    // The folder name is appended as it stands, so the home path has to end with a separator.
    return QVUXVuxHome() + "Reproject";
}

} // namespace

// The raw pointers refer to objects in the dialog's Qt parent tree, which deletes them; only the
// fallback form is owned here.
struct QVUXGridFileDialog::Private
{
    QList<GridType> gridTypes;
    ParameterTableWidget *table = nullptr;
    ParameterTableDataHandler *handler = nullptr;
    QPushButton *ok = nullptr;
    std::unique_ptr<model::Form> fallbackForm;
    // True while onGridTableChanged() writes cells itself, so that the changes it causes do not
    // start it again.
    bool filling = false;
};

QVUXGridFileDialog::QVUXGridFileDialog(const QString &transformation,
                                       const QStringList &transformations, const QString &fallback,
                                       const QList<GridType> &gridTypes, QWidget *parent)
    : QVUXDialog(parent)
    , d_(std::make_unique<Private>())
{
    d_->gridTypes = gridTypes;
    setupUi(transformation, transformations, fallback);
}

// Defined here because the unique_ptr can only delete Private where that type is complete.
QVUXGridFileDialog::~QVUXGridFileDialog() = default;

// The order matters: updateOkButton() dereferences the table's handler and the OK button, so it
// can run only after both have been created.
void QVUXGridFileDialog::setupUi(const QString &transformation, const QStringList &transformations,
                                 const QString &fallback)
{
    setWindowTitle(tr("Maintain Grid transformation %1").arg(transformation));

    auto *files = new QGroupBox(tr("Grid Files"), this);
    auto *filesLayout = new QVBoxLayout(files);
    filesLayout->addWidget(createGridTable());

    QWidget *fallbackView = createFallbackView(transformations, fallback);

    auto *buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    d_->ok = buttons->button(QDialogButtonBox::Ok);
    d_->ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(files);
    layout->addWidget(fallbackView);
    layout->addSpacing(kButtonSpacing);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(buttons);
    layout->addLayout(buttonRow);
    updateOkButton();
}

QWidget *QVUXGridFileDialog::createGridTable()
{
    d_->handler =
        new ParameterTableDataHandler({tr("Grid File"), tr("Direction"), tr("Type")}, this);
    d_->handler->setRequiresAtLeastOneRow(true, FileColumn);

    const QStringList directionLabels = {tr("Forward"), tr("Reverse")};
    // The labels are translated but the cells hold FORWARD or REVERSE, so gridFiles() can compare
    // values whatever the language.
    const model::Parameter::Lookups directions = {{directionLabels[0], kForward},
                                                  {directionLabels[1], kReverse}};

    QStringList filters;
    for (const GridType &type : std::as_const(d_->gridTypes)) {
        // Each type adds a label and a pattern, joined by '|' further down. A description "Shift
        // grid" with the extension "gsb" gives "Shift grid (*.gsb)|*.gsb". Both arguments go into
        // one arg() call, so a "%2" inside a description is not replaced.
        filters << QStringLiteral("%1 (*.%2)").arg(type.description, type.extension)
                << QStringLiteral("*.%1").arg(type.extension);
    }
    filters << tr("All Files (*)") << "*";

    QStringList typeNames;
    for (const GridType &type : std::as_const(d_->gridTypes))
        typeNames << type.name;

    // The delegates keep copies of these, so the form lives only while they are made.
    model::Form columns;
    columns.addParameter("FILENAME_MUSTEXIST", "GRID_FILE", tr("Grid Shift File"),
                         filters.join('|'));
    model::Parameter *direction = columns.addParameter("LOOKUP_CHOICE", "DIRECTION", "Direction",
                                                       QVUXListToString(directionLabels, "%"));
    direction->setLookups(directions);
    columns.addParameter("CHOICE", "GRID_TYPE", "Grid Type", QVUXListToString(typeNames, "%"));

    // The position in this list is the column number the delegate is set for, so the order has to
    // match Column.
    const QStringList names = {"GRID_FILE", "DIRECTION", "GRID_TYPE"};
    for (int column = 0; column < names.size(); ++column) {
        auto *delegate =
            new QVUXParameterDelegate(nullptr, *columns.parameterByName(names[column]), this);
        delegate->setShowCellIcon(false);
        d_->handler->addDelegate(column, delegate);
    }

    d_->table = new ParameterTableWidget("Grid_File", this);
    d_->table->setDataHandler(d_->handler);
    d_->table->setSingleClickEditEnabled(true);
    d_->table->setMinimumColumnSize(FileColumn, kFileColumnWidth);
    d_->table->setMinimumColumnSize(DirectionColumn, kDirectionColumnWidth);
    d_->table->setMinimumColumnSize(TypeColumn, kTypeColumnWidth);
    QVUXTableView *view = d_->table->tableView();
    view->horizontalHeader()->setStretchLastSection(false);
    view->setScaleMode(QVUXTableView::ScaleMode::StretchColumn);
    view->setStretchColumn(FileColumn);
    // Cutting long paths on the left keeps the file name at their end readable.
    view->setTextElideMode(Qt::ElideLeft);
    return d_->table;
}

QWidget *QVUXGridFileDialog::createFallbackView(const QStringList &transformations,
                                                const QString &fallback)
{
    d_->fallbackForm = std::make_unique<model::Form>();
    d_->fallbackForm->addParameter("NAMEDGROUP", "FALLBACK_GROUP", tr("Fallback"),
                                   kFallbackParameter);
    // The parameter is optional, so a transformation can go without a fallback. The value is set
    // before the validator is connected, while the OK button does not exist yet.
    d_->fallbackForm
        ->addParameter("CHOICE", kFallbackParameter, tr("Transformation"),
                       transformations.join('%'), guitype::Flag::Optional)
        ->setValue(fallback);

    // The view works on the form kept in Private, which is also where fallbackXform() reads the
    // choice.
    auto *view = new QVUXQueryView(*d_->fallbackForm, this);
    view->setHorizontalScroll(Qt::ScrollBarAlwaysOff);
    view->setVerticalScroll(Qt::ScrollBarAlwaysOff);
    // With both scroll bars off, anything beyond the view's edge could not be reached, so the view
    // may not shrink below its size hint.
    view->setMinimumHeight(view->sizeHint().height());
    setValidatedFields(view->validator());
    // OK needs the table to be valid as well, so it follows both rather than the form alone.
    connect(view->validator(), &model::Validator::validChanged, this,
            &QVUXGridFileDialog::updateOkButton);
    return view;
}

// Call this before showing the dialog, even with an empty list, as the table's change signal is
// connected only here. The signal is cut while the rows load, because a row whose path is set but
// whose type is not would otherwise be filled in by onGridTableChanged() halfway. OK is therefore
// updated by hand afterwards.
void QVUXGridFileDialog::setGridFiles(const QList<GridFile> &files)
{
    disconnect(d_->handler, &ParameterTableDataHandler::dataChanged, this,
               &QVUXGridFileDialog::onGridTableChanged);
    for (int row = 0; row < files.size(); ++row) {
        const GridFile &file = files[row];
        d_->handler->setData(row, FileColumn, toFullPath(file.path));
        d_->handler->setData(row, DirectionColumn, file.forward ? kForward : kReverse);
        d_->handler->setData(row, TypeColumn, file.type);
    }
    updateOkButton();
    connect(d_->handler, &ParameterTableDataHandler::dataChanged, this,
            &QVUXGridFileDialog::onGridTableChanged);
}

QList<QVUXGridFileDialog::GridFile> QVUXGridFileDialog::gridFiles() const
{
    QList<GridFile> files;
    for (const QStringList &row : d_->handler->data()) {
        // The fields are given by position: path, forward, type. Any direction other than FORWARD
        // counts as reverse, and a cell missing from a short row reads as empty.
        files.append({toRelativePath(QVUXPathOfValue(row.value(FileColumn))),
                      row.value(DirectionColumn) == kForward, row.value(TypeColumn)});
    }
    return files;
}

QString QVUXGridFileDialog::fallbackXform() const
{
    return d_->fallbackForm->parameterByName(kFallbackParameter)->value();
}

void QVUXGridFileDialog::onGridTableChanged()
{
    // Filling in a cell changes the table again.
    if (d_->filling)
        return;
    // The guard resets the flag on leaving the function. Nested calls return before
    // updateOkButton(), which the outer call runs once at the end.
    const QScopedValueRollback guard(d_->filling, true);
    // This is a snapshot, so the tests below see the cells as they were before this call filled
    // any in.
    const QList<QStringList> rows = d_->handler->data();
    for (int row = 0; row < rows.size(); ++row) {
        const QString file = QVUXPathOfValue(rows[row].value(FileColumn));
        if (file.isEmpty())
            continue;
        // Only a blank type is derived, so a type the user chose stays even if the extension
        // suggests another. The suffix is the part after the last dot: "area.v2.gsb" gives "gsb",
        // and a type with that extension is entered. With no match the cell stays blank.
        if (rows[row].value(TypeColumn).isEmpty()) {
            const QString suffix = QFileInfo(file).suffix();
            for (const GridType &type : std::as_const(d_->gridTypes)) {
                if (type.extension == suffix)
                    d_->handler->setData(row, TypeColumn, type.name);
            }
        }
        if (rows[row].value(DirectionColumn).isEmpty())
            d_->handler->setData(row, DirectionColumn, kForward);
    }
    updateOkButton();
}

void QVUXGridFileDialog::updateOkButton()
{
    ui::param::model::ValidateFields *fields = validatedFields();
    // Without validated fields the table alone decides.
    d_->ok->setEnabled(d_->handler->isValid() && (!fields || fields->isValid()));
}

QString QVUXGridFileDialog::toFullPath(const QString &path)
{
    if (!QDir::isRelativePath(path))
        return path;
    // For example, "./ca/a.gsb" becomes the home folder's "Reproject/./ca/a.gsb", and
    // canonicalFilePath() then removes the "./" and resolves links.
    return QDir::toNativeSeparators(
        QFileInfo(QVUXVuxHome() + "Reproject/" + path).canonicalFilePath());
}

QString QVUXGridFileDialog::toRelativePath(const QString &path)
{
    // An empty cell has to stay empty; the steps below would turn it into "./".
    if (path.isEmpty())
        return path;
    const QString relative = QDir(reprojectFolder()).relativeFilePath(path);
    // "Reproject/ca/a.gsb" in the home folder gives "ca/a.gsb" and is returned as "./ca/a.gsb". A
    // file beside the folder gives "../a.gsb" and keeps its full path. On Windows a file on
    // another drive has no relative form, which the first test catches.
    if (QDir::isRelativePath(relative) && !relative.startsWith(".."))
        return QDir::toNativeSeparators("./" + relative);
    return path;
}
