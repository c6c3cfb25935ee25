#pragma once

#include <QString>

#include <initializer_list>

class QGridLayout;
class QGroupBox;
class QVUXLineEdit;
class QVUXToolButton;
class QWidget;

/// One row of a pane's group: a label, its field and, for a URL, the button that opens it in an
/// editor.
struct ServiceField
{
    QString label;
    QWidget *field;
    QString toolTip = {};
    QVUXToolButton *button = nullptr;
};

/// A titled group of fields, labels aligned right.
QGroupBox *createFieldGroup(const QString &title, std::initializer_list<ServiceField> fields,
                            QWidget *parent);
/// Adds the rows to a grid, from @p firstRow on.
void addFieldRows(QGridLayout &grid, std::initializer_list<ServiceField> fields, int firstRow = 0);

/// A line edit of a service field. With @p required it carries a validator, which by default
/// refuses the empty text.
QVUXLineEdit *createServiceEdit(QWidget *parent, bool required, const QString &name = {});
/// The "..." button beside a URL field.
QVUXToolButton *createUrlButton(const QString &name, QWidget *parent);
