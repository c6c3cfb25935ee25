#include "platform/widgets/completion/QVUXCachedDataModel.h"

#include "platform/paramdef/ValueTypes.h"
#include "platform/widgets/ItemRole.h"

namespace {

QString attributeOf(const QString &expression)
{
    const QLatin1String opening("@Value(");
    const QString text = expression.trimmed();
    return text.startsWith(opening) && text.endsWith(')') ? text.mid(opening.size()).chopped(1)
                                                          : expression;
}

} // namespace

QVUXCachedDataModel::QVUXCachedDataModel(const FeatureCaches &caches, const QString &expression,
                                         QObject *parent)
    : QAbstractListModel(parent)
    , unread_(caches)
    , attribute_(attributeOf(expression))
{}

QVUXCachedDataModel::~QVUXCachedDataModel() = default;

bool QVUXCachedDataModel::isDone() const
{
    return !command_;
}

int QVUXCachedDataModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : values_.size();
}

QVariant QVUXCachedDataModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return values_[index.row()];
    if (role == ItemRole::ValueKind)
        return static_cast<int>(ui::param::def::ValueType::Literal);
    return {};
}
