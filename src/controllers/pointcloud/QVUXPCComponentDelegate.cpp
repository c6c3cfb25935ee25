/*
 * Builds parallel lists of stored values and shown labels and hands them to the base choice
 * delegate, which offers them in the cell editor. The option bits are applied once, at
 * construction, and decide which names are listed and whether values are wrapped as expressions.
 * Code that fills a table can then ask for the first listed component that a column does not hold
 * yet, by comparing the values kept under kValueRole.
 */
#include "controllers/pointcloud/QVUXPCComponentDelegate.h"

#include <QStandardItemModel>

QVUXPCComponentDelegate::ComponentChoices::ComponentChoices(unsigned options)
    : options(options)
{
    if (!(options & ExcludeEmpty))
        add({});
    if (!(options & ExcludeXYZ)) {
        for (const char *axis : {"x", "y", "z"})
            add(QString::fromLatin1(axis));
    }
    for (const char *name :
         {"intensity", "color_red", "color_green", "color_blue", "classification", "return",
          "number_of_returns", "angle", "flight_line", "scan_direction", "point_source_id",
          "posix_time", "user_data", "gps_time", "gps_week", "flight_line_edge", "normal_x",
          "normal_y", "normal_z"})
        add(QString::fromLatin1(name));
}

void QVUXPCComponentDelegate::ComponentChoices::add(const QString &name)
{
    values << valueFor(name);
    labels << name;
}

QString QVUXPCComponentDelegate::ComponentChoices::valueFor(const QString &name) const
{
    // With ExpressionValues "x" is stored as "@Component(x)", and the empty name as
    // "@Component()", so the empty entry's value is then not an empty string.
    return options & ExpressionValues ? QString("@Component(%1)").arg(name) : name;
}

QVUXPCComponentDelegate::QVUXPCComponentDelegate(unsigned options, QObject *parent)
    : QVUXChoiceDelegate(parent)
    , choices_(options)
{
    setChoices(choices_.values, choices_.labels);
    setValueRole(kValueRole);
    setEditable(true);
}

QVUXPCComponentDelegate::~QVUXPCComponentDelegate() = default;

QString QVUXPCComponentDelegate::componentValue(const QString &name) const
{
    return choices_.valueFor(name);
}

int QVUXPCComponentDelegate::firstUnusedComponent(const QStandardItemModel *model, int column) const
{
    for (int choice = 1; choice < choices_.values.size(); ++choice) {
        const QVariant value = choices_.values.at(choice);
        if (value.toString().isEmpty())
            continue;
        bool used = false;
        // Whole values are compared, so a cell holding plain "x" does not use up "@Component(x)".
        // A row without an item in the column counts as not using the choice.
        for (int row = 0; row < model->rowCount() && !used; ++row) {
            const QStandardItem *item = model->item(row, column);
            used = item && item->data(kValueRole) == value;
        }
        if (!used)
            return choice;
    }
    return -1;
}
