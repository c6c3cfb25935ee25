#include "connections/webservices/ServiceFieldGrid.h"

#include "platform/parammodel/validators/SingleStringValidator.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/controls/QVUXToolButton.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

QGroupBox *createFieldGroup(const QString &title, std::initializer_list<ServiceField> fields,
                            QWidget *parent)
{
    auto *group = new QGroupBox(title, parent);
    auto *grid = new QGridLayout(group);
    grid->setColumnStretch(1, 1);
    addFieldRows(*grid, fields);
    return group;
}

void addFieldRows(QGridLayout &grid, std::initializer_list<ServiceField> fields, int firstRow)
{
    int row = firstRow;
    for (const ServiceField &field : fields) {
        auto *label = new QLabel(field.label, grid.parentWidget());
        label->setBuddy(field.field);
        grid.addWidget(label, row, 0, Qt::AlignRight | Qt::AlignVCenter);
        grid.addWidget(field.field, row, 1);
        if (!field.toolTip.isEmpty()) {
            if (auto *edit = qobject_cast<QVUXLineEdit *>(field.field))
                edit->setTooltipHint(field.toolTip);
            else
                field.field->setToolTip(field.toolTip);
        }
        if (field.button)
            grid.addWidget(field.button, row, 2);
        ++row;
    }
}

QVUXLineEdit *createServiceEdit(QWidget *parent, bool required, const QString &name)
{
    auto *edit = new QVUXLineEdit(name, parent);
    if (required)
        edit->setVUXValidator(new ui::param::model::SingleStringValidator(edit));
    return edit;
}

QVUXToolButton *createUrlButton(const QString &name, QWidget *parent)
{
    auto *button = new QVUXToolButton(parent);
    button->setObjectName(name);
    button->setHorizontalEllipsis();
    button->setAccessibleName(name);
    return button;
}
