/*
 * Lists a form's parameters in a two-column table, with the caption as a model item and the editor
 * as an index widget over the value cell. Setting a form or the ignored names rebuilds all rows:
 * the old editors are detached from the validator and the table, then one row is appended for each
 * parameter that gets a widget. The editors' validators are gathered in one shared validator, and
 * their value changes leave as dataChanged().
 */
#include "paramform/view/QVUXQueryTableView.h"

#include "paramform/parameter/QVUXParameter.h"
#include "paramform/parameter/QVUXParameterFactory.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/validators/ValidateFields.h"
#include "platform/widgets/WidgetUtils.h"
#include "platform/widgets/tables/QVUXTableView.h"

#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QVBoxLayout>

using namespace ui::param;

namespace {

enum Column { CaptionColumn, ValueColumn };

QStandardItem *createCaptionItem(const model::Parameter &parameter)
{
    const QString caption = parameter.captionNoColon();
    auto *item = new QStandardItem(caption);
    item->setToolTip(caption + " (" + parameter.name() + ")");
    QFont font = item->font();
    font.setBold(true);
    item->setFont(font);
    return item;
}

} // namespace

QVUXQueryTableView::QVUXQueryTableView(QWidget *parent)
    : QWidget(parent)
    , validator_(new model::ValidateFields(this))
    , table_(new QVUXTableView(this))
    , model_(new QStandardItemModel(this))
{
    // The two labels also give the model its two columns. Rows are appended with a caption item
    // alone, and their value cells have valid indexes only because the second column exists.
    model_->setHorizontalHeaderLabels({tr("Parameter"), tr("Value")});

    table_->setModel(model_);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setShowGrid(false);
    table_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    // Tab goes from editor to editor, not from cell to cell, and takes the rows along.
    table_->setTabKeyNavigation(false);
    table_->setFocusPolicy(Qt::NoFocus);
    // The focused widget may lie deep inside an editor, so its top left corner is mapped to the
    // viewport to find the row. When the focus leaves the application, the new widget is null and
    // nothing scrolls.
    connect(qApp, &QApplication::focusChanged, table_, [table = table_](QWidget *, QWidget *now) {
        if (table->viewport()->isAncestorOf(now))
            table->scrollTo(table->indexAt(now->mapTo(table->viewport(), QPoint())));
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(table_);
}

void QVUXQueryTableView::setQuery(model::Form *form)
{
    form_ = form;
    reset();
}

void QVUXQueryTableView::setIgnoredParameters(const QStringList &names)
{
    ignoredParameters_ = names;
    if (form_)
        reset();
}

void QVUXQueryTableView::reset()
{
    removeRows();
    if (!form_)
        return;

    for (model::Parameter *parameter : form_->parameters()) {
        // Groups get no row of their own; their members are parameters of the form too and appear
        // as plain rows.
        if (parameter->type() != "GROUP" && !ignoredParameters_.contains(parameter->name()))
            appendRow(*parameter);
    }
    table_->resizeColumnsToContents({CaptionColumn});
}

void QVUXQueryTableView::removeRows()
{
    for (int row = 0; row < model_->rowCount(); ++row) {
        const QModelIndex cell = model_->index(row, ValueColumn);
        if (auto *widget = qobject_cast<QVUXParameter *>(table_->indexWidget(cell))) {
            // Taken out first, so that an editor about to go no longer counts towards the
            // validity. Qt deletes a replaced index widget, possibly later, hence the
            // disconnecting and hiding.
            validator_->remove(widget->getValidator());
            widget->disconnect(this);
            widget->hide();
        }
        table_->setIndexWidget(cell, nullptr);
    }
    // Keeps the columns and their header, which clear() would remove.
    model_->setRowCount(0);
}

void QVUXQueryTableView::appendRow(model::Parameter &parameter)
{
    QVUXParameter *widget = QVUXParameterFactory::createParameter(&parameter, table_);
    // Checked before the model is touched, so a parameter without a widget leaves no empty row.
    if (!widget)
        return;

    connect(widget, &QVUXParameter::valueChanged, this, &QVUXQueryTableView::dataChanged);
    connect(form_, &model::Form::userParametersOrAttributesChanged, widget,
            &QVUXParameter::updateParametersOrAttributes, Qt::UniqueConnection);
    validator_->add(widget->getValidator());

    widget->layoutParameters();
    // No label stands beside the editors, so they are announced by the caption of their row.
    nameInputsAfterText(*widget, parameter.captionNoColon());
    widget->setContentsMargins(1, 1, 1, 1);
    widget->layout()->setSpacing(2);
    model_->appendRow(createCaptionItem(parameter));
    // The row must exist before its index can take a widget. The new row is the last: with three
    // rows now, its index is 2.
    table_->setIndexWidget(model_->index(model_->rowCount() - 1, ValueColumn), widget);
}
