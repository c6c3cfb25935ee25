/*
 * Builds one group for each target column and collects the user's picks in one of two ways:
 * several attribute names per column, or one attribute per column to take values from. Both
 * controls exist for each column, and setPicksNames() decides which one shows. offerNames() goes
 * with nameRows(), and offerValueAttributes() with valueAttributes(); results follow the order of
 * the constructor's column names.
 */
#include "formatdialogs/import/QVUXAttrPickPage.h"

#include "platform/core/Strings.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "platform/widgets/controls/QVUXLabel.h"
#include "platform/widgets/selection/QVUXSelectionWidget.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QScrollArea>

QVUXAttrPickPage::QVUXAttrPickPage(const QStringList &columnNames, QWidget *parent)
    : QWizardPage(parent)
{
    setTitle(tr("Select Attributes"));

    auto *groups = new QWidget;
    groupLayout_ = new QVBoxLayout(groups);
    groupLayout_->setContentsMargins({});
    for (const QString &name : columnNames)
        groupLayout_->addWidget(createColumn(name));

    // The lists of a few columns would push the wizard's buttons off a small screen.
    auto *scrollArea = new QScrollArea(this);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setFocusPolicy(Qt::NoFocus);
    scrollArea->setWidgetResizable(true);
    // The scroll area takes ownership of the widget, which was created without a parent.
    scrollArea->setWidget(groups);
    (new QVBoxLayout(this))->addWidget(scrollArea);
}

QWidget *QVUXAttrPickPage::createColumn(const QString &name)
{
    auto *group = new QGroupBox(this);
    // The group owns these widgets; the entry in columns_ only points to them. For a column "Name"
    // the object names are "NameAttrPickLabel", "qcmbName" and "aNameTree".
    const Column column{new QVUXLabel(name + "AttrPickLabel", QVUXMakePrompt(name), group),
                        new QVUXComboBox("qcmb" + name, group),
                        new QVUXSelectionWidget({.keepOrder = true}, group)};
    column.tree->setObjectName("a" + name + "Tree");
    columns_.append(column);

    auto *row = new QHBoxLayout(group);
    row->addWidget(column.label);
    row->addWidget(column.comboBox, 1);
    row->addWidget(column.tree, 1);
    return group;
}

// Call this before the page is shown, since createColumn() hides neither control.
void QVUXAttrPickPage::setPicksNames(bool names)
{
    const bool single = columns_.size() == 1;
    if (names) {
        setSubTitle(single ? tr("Select the attribute names to import.")
                           : tr("For each column, select the attribute names to import."));
    } else {
        setSubTitle(single ? tr("Select the attribute to import values from.")
                           : tr("For each column you wish to import data into, select the "
                                "attribute to import values from."));
    }

    for (const Column &column : std::as_const(columns_)) {
        column.tree->setVisible(names);
        column.comboBox->setVisible(!names);
        column.label->setBuddy(names ? static_cast<QWidget *>(column.tree) : column.comboBox);
        column.label->setAlignment(Qt::AlignLeft | (names ? Qt::AlignTop : Qt::AlignVCenter));
    }
    // Lists may fill the height of the page, while single-line boxes are kept together at the top.
    groupLayout_->setAlignment(names ? Qt::Alignment() : Qt::AlignTop);
}

void QVUXAttrPickPage::offerNames(const QStringList &names, const QList<QIcon> &icons)
{
    for (const Column &column : std::as_const(columns_)) {
        // Read before setItems() replaces the items, then applied to the new ones.
        const QStringList selected = column.tree->selection();
        column.tree->setItems(names, icons);
        column.tree->setSelection(selected);
    }
}

QList<QStringList> QVUXAttrPickPage::nameRows() const
{
    // Turns the selections from one list per column into rows. With a, b, c selected for the first
    // column and x for the second, the rows are (a, x), (b, empty) and (c, empty).
    const QStringList emptyRow = QVector<QString>(columns_.size()).toList();
    QList<QStringList> rows;
    for (int column = 0; column < columns_.size(); ++column) {
        const QStringList names = columns_[column].tree->selection();
        for (int row = 0; row < names.size(); ++row) {
            // The row number rises by one at a time, so it is never more than one past the end and
            // a single append is enough.
            if (row == rows.size())
                rows.append(emptyRow);
            rows[row][column] = names[row];
        }
    }
    return rows;
}

void QVUXAttrPickPage::offerValueAttributes(QStringList names, const QString &preferred)
{
    // With several columns, a blank first entry lets the user leave one out.
    if (columns_.size() > 1)
        names.prepend({});
    for (const Column &column : std::as_const(columns_)) {
        column.comboBox->clear();
        column.comboBox->addItems(names);
        // An absent preferred name gives -1, raised to 0: the blank entry for several columns, the
        // first attribute for one.
        column.comboBox->setCurrentIndex(std::max(0, names.indexOf(preferred)));
    }
}

QStringList QVUXAttrPickPage::valueAttributes() const
{
    QStringList names;
    // Blank choices stay in as empty strings, so that each index still matches its column.
    for (const Column &column : columns_)
        names.append(column.comboBox->currentText());
    return names;
}

void QVUXAttrPickPage::showEvent(QShowEvent *event)
{
    // Each group has its own layout, so only a shared minimum label width lines up the controls
    // across groups.
    int widest = 0;
    for (const Column &column : std::as_const(columns_))
        widest = std::max(widest, column.label->sizeHint().width());
    for (const Column &column : std::as_const(columns_))
        column.label->setMinimumWidth(widest);
    QWizardPage::showEvent(event);
}
