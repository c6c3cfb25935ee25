#include "editors/gquery/QVUXGQueryOpDelegate.h"

#include "platform/widgets/ItemRole.h"
#include "platform/widgets/models/ProxyChain.h"

using namespace gquery;

QVUXGQueryOpDelegate::QVUXGQueryOpDelegate(std::function<TestType(int row)> testType,
                                           QObject *parent)
    : QVUXChoiceDelegate(parent)
    , testType_(std::move(testType))
{
    setValueRole(ItemRole::ComparisonOp);
    setEditable(false);
}

QWidget *QVUXGQueryOpDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                            const QModelIndex &index) const
{
    const QModelIndex cell = toBaseIndex(index);
    const QStringList &values =
        GQueryVocabulary::opChoiceValues(testType_(cell.isValid() ? cell.row() : index.row()));
    QStringList displays;
    for (const QString &value : values)
        displays.append(GQueryVocabulary::opDisplayText(value));
    setChoicesInternal(values, displays);
    return QVUXChoiceDelegate::createEditor(parent, option, index);
}

QString QVUXGQueryOpDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    return GQueryVocabulary::opDisplayText(QVUXChoiceDelegate::displayText(value, locale));
}
