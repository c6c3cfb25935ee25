/*
 * Reads an attribute's distinct values from a list of caches, one command at a time. The
 * constructor starts the first read, and each finished command adds its values to a set and starts
 * the next. When no cache is left, the set becomes the rows in one reset and readingFinished is
 * emitted; until then the model has no rows.
 */
#include "platform/widgets/completion/QVUXCachedDataModel.h"

#include "platform/commands/QVUXCommandDispatcher.h"
#include "platform/commands/QVUXReadUniqueAttributesCommand.h"
#include "platform/paramdef/ValueTypes.h"
#include "platform/widgets/ItemRole.h"

namespace {

// " @Value(POP) " gives "POP"; any other text comes back as it was given, surrounding blanks
// included.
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
{
    // With no caches this finishes at once, before a caller can connect to readingFinished, so
    // isDone() has to be asked.
    readNextCache();
}

QVUXCachedDataModel::~QVUXCachedDataModel()
{
    if (command_) {
        // Disconnected first, so that a finished signal raised by aborting can't reach an object
        // under destruction.
        command_->disconnect(this);
        command_->abort();
    }
}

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

void QVUXCachedDataModel::readNextCache()
{
    if (unread_.isEmpty()) {
        // Cleared before the reset, so isDone() is already true for whoever hears of the new rows.
        command_.reset();
        beginResetModel();
        values_ = std::exchange(collected_, {}).values();
        endResetModel();
        emit readingFinished();
        return;
    }

    const auto cache = unread_.takeFirst();
    command_ = QSharedPointer<QVUXReadUniqueAttributesCommand>::create();
    command_->setFormat(cache.format);
    command_->setDataset(cache.dataset);
    command_->setAttributeNames({attribute_});
    connect(command_.data(), &QVUXCommand::finished, this, &QVUXCachedDataModel::collectValues);
    QVUXCommandDispatcher::instance()->postCommand(command_);
}

void QVUXCachedDataModel::collectValues()
{
    for (const QStringList &row : command_->attributeValues()) {
        // value(0) gives an empty string for an empty row, so first() is reached only when there
        // is one.
        if (!row.value(0).isEmpty())
            collected_.insert(row.first());
    }
    readNextCache();
}
