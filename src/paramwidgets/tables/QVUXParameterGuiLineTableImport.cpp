// The Import button, which appends rows that the import wizard read from data.

#include "formatdialogs/import/QVUXAttributeFilterWizard.h"
#include "paramwidgets/tables/ParameterTableDataHandler.h"
#include "paramwidgets/tables/ParameterTableWidget.h"
#include "paramwidgets/tables/QVUXParameterGuiLineTable.h"
#include "platform/core/QVUXCore.h"
#include "platform/core/Qapt.h"
#include "platform/core/Strings.h"
#include "platform/parammodel/Form.h"
#include "platform/widgets/controls/QVUXPushButton.h"
#include "platform/widgets/tables/QVUXTableWidget.h"

#include <QMenu>
#include <QSet>
#include <QStandardItemModel>

#include <algorithm>

using namespace ui::param;
using Source = QVUXAttributeFilterWizard::Source;

namespace {

// Caches and datasets have separate settings for importing names and values, and the source
// decides which pair the wizard gets.
QVUXAttributeFilterWizard *createImportWizard(const def::TableSettings &settings, Source source,
                                              const QStringList &headings, const model::Form &form,
                                              QWidget *parent)
{
    const bool caches = source == Source::FeatureCaches;
    def::IUIContext *context = form.uiContext();
    auto *wizard = new QVUXAttributeFilterWizard(
        headings, caches ? settings.cacheImportNames : settings.datasetImportNames,
        caches ? settings.cacheImportValues : settings.datasetImportValues, true, context, source,
        parent);
    if (context)
        wizard->setHelpContext(context->getHelpContext(form));

    // The related parameter's value becomes the default attribute, unless it is a variable
    // expression and so not itself an attribute name.
    if (const model::Parameter *related =
            form.parameterByName(settings.defaultAttributeParameter)) {
        const QString attribute = form.unpackValue(related->displayValueString());
        if (!QVUXIsVariableExpression(attribute))
            wizard->setDefaultAttribute(attribute);
    }
    return wizard;
}

} // namespace

void QVUXParameterGuiLineTable::setupImportButton()
{
    // Deleting the old button lets this run again without leaving a second one, and takes the
    // menu, its child, with it. The member stays null when import is off.
    delete std::exchange(importButton_, nullptr);
    if (!settings().importEnabled)
        return;
    importButton_ = new QVUXPushButton("imp", tr("Import..."), this);
    importButton_->setAutoDefault(false);
    table_->tableWidget()->addButton(importButton_);

    using Self = QVUXParameterGuiLineTable;
    const bool fromCaches = settings().cacheImportNames || settings().cacheImportValues;
    const bool fromDataset = settings().datasetImportNames || settings().datasetImportValues;
    // With one source there is nothing to choose, so a click opens its wizard directly. The
    // dataset is also taken when neither source has a setting.
    if (!fromCaches || !fromDataset) {
        connect(importButton_, &QPushButton::clicked, this,
                fromCaches ? &Self::onImportFromFeatureCaches : &Self::onImportFromDataset);
        return;
    }

    auto *menu = new QMenu(importButton_);
    // The caches are looked up now and not when the menu opens, so the entry keeps this state
    // until the button is set up again.
    menu->addAction(tr("From Feature Cache..."), this, &Self::onImportFromFeatureCaches)
        ->setEnabled(!parameter()->availableFeatureCaches().isEmpty());
    menu->addAction(tr("From Dataset..."), this, &Self::onImportFromDataset);
    importButton_->setMenu(menu);
    importButton_->setText(tr("Import"));
}

void QVUXParameterGuiLineTable::onImportFromDataset()
{
    doImport(createImportWizard(settings(), Source::Dataset, getHeaderNames(),
                                *parameter()->query(), table_));
}

void QVUXParameterGuiLineTable::onImportFromFeatureCaches()
{
    doImport(createImportWizard(settings(), Source::FeatureCaches, getHeaderNames(),
                                *parameter()->query(), table_));
}

// Hidden columns are left out, as they are in appendRows(), so that names and imported cells refer
// to the same columns.
QStringList QVUXParameterGuiLineTable::getHeaderNames() const
{
    QStringList names;
    for (int column = 0; column < dataColumnCount(); ++column) {
        if (!settings().hideColumn(column))
            names.append(handler_->model()->headerData(column, Qt::Horizontal).toString());
    }
    return names;
}

void QVUXParameterGuiLineTable::doImport(const QPointer<QVUXAttributeFilterWizard> &wizard)
{
    ImportSource &last = lastImport_;
    wizard->setDefaultDataset(last.format, last.dataset, last.settings);
    // exec() runs an event loop in which the wizard can be destroyed along with its parent. The
    // QPointer is then null, so it must be tested after exec() and before any use, and the delete
    // below does nothing.
    if (wizard->exec() == QDialog::Accepted && wizard) {
        if (!wizard->isImportingFromCaches())
            wizard->getSelectedDataset(last.format, last.dataset, last.settings);
        appendRows(rowsToImport(*wizard));
    }
    delete wizard;
}

QList<QStringList>
QVUXParameterGuiLineTable::rowsToImport(const QVUXAttributeFilterWizard &wizard) const
{
    // Filled for cache imports only: a one-cell row whose text already stands in the first column
    // is then skipped. Longer rows are not compared.
    QSet<QString> present;
    if (wizard.isImportingFromCaches()) {
        for (int row = 0; row < handler_->rowCount(); ++row)
            present.insert(handler_->model()->index(row, 0).data().toString());
    }

    QList<QStringList> rows;
    for (QStringList row : wizard.importedValues()) {
        if (row.size() == 1 && present.contains(row.first()))
            continue;
        // Null markers become empty cells, and a row left with no text is dropped: "a" and null is
        // kept as "a" and empty, while null and null goes. With importEmptyValues set, the markers
        // stay.
        if (!settings().importEmptyValues) {
            std::replace(row.begin(), row.end(), QString(QVUXCore::kVUXNullValueString), QString());
            if (row.join(QString()).isEmpty())
                continue;
        }
        rows.append(row);
    }
    return rows;
}

void QVUXParameterGuiLineTable::appendTableData(const QStringList &cells)
{
    const int shown = int(std::count_if(
        settings().columns.begin(), settings().columns.end(),
        [&, column = 0](const auto &) mutable { return !settings().hideColumn(column++); }));
    // A step of 0 would keep the loop below from ending.
    if (shown == 0)
        return;
    QList<QStringList> rows;
    // With 2 shown columns, 5 cells make rows of 2, 2 and 1; appendRows() reads the missing cell
    // as empty.
    for (int start = 0; start < cells.size(); start += shown)
        rows << cells.mid(start, shown);
    appendRows(rows);
}

void QVUXParameterGuiLineTable::appendRows(const QList<QStringList> &rows)
{
    if (rows.isEmpty() || dataColumnCount() == 0)
        return;

    QStringList cells = settings().getValueParts(value());
    for (const QStringList &row : rows) {
        // A row brings cells for the visible columns in display order, but is stored with one cell
        // per data column in stored order. With columnDisplayOrder 2, 0, 1 and the middle column
        // hidden, the cells a and b are stored as empty, b, a.
        QVector<QString> stored(dataColumnCount());
        for (int column = 0, next = 0; column < dataColumnCount(); ++column) {
            if (settings().hideColumn(column))
                continue;
            const QString text = row.value(next++);
            const bool plain = columnDefinition(column).literalType == def::LiteralType::Plain;
            stored[settings().columnDisplayOrder.at(column)] = plain ? text : QVUXQaptEncode(text);
        }
        cells += stored.toList();
    }
    // The value is set once, with all the rows in it, and the table is then refreshed from the
    // parameter.
    setTableValue(settings().getValueFromParts(cells));
    updateFromParameter();
}
