#pragma once

#include "platform/widgets/delegates/QVUXChoiceDelegate.h"
#include "vuxprompter_export.h"

class QStandardItemModel;

/// Edits the component column of a point-cloud table: a combo box of the system's component
/// names, in which a user may also type a name of their own. A cell shows the name and keeps the
/// stored value under ItemRole::ComponentValue.
///
///     auto *components = new QVUXPCComponentDelegate({}, table);
///     table->setItemDelegateForColumn(1, components);
class VUXPROMPTER_EXPORT QVUXPCComponentDelegate : public QVUXChoiceDelegate
{
    Q_OBJECT

public:
    enum Option : unsigned {
        ExcludeXYZ = 1,
        ExcludeEmpty = 2,
        ExpressionValues = 4, ///< values read "@Component(name)"
    };

    /// The role under which a cell keeps its component's value.
    static constexpr int kValueRole = Qt::UserRole + 1;

    struct ComponentChoices
    {
        explicit ComponentChoices(unsigned options);
        void add(const QString &name);
        QString valueFor(const QString &name) const;

        QStringList values;
        QStringList labels; ///< the bare names, in the order of the values
        unsigned options;
    };

    QVUXPCComponentDelegate(unsigned options, QObject *parent);
    ~QVUXPCComponentDelegate() override;

    const ComponentChoices &componentChoices() const { return choices_; }

    /// The value under which a component of that name, listed or not, is stored.
    QString componentValue(const QString &name) const;
    /// The index of the first choice after the first whose value no cell of \a column holds under
    /// the value role, or -1.
    int firstUnusedComponent(const QStandardItemModel *model, int column) const;

private:
    ComponentChoices choices_;
};
