#include "platform/widgets/formats/FormatCompleter.h"

#include "platform/formats/FormatUtil.h"
#include "platform/formats/QVUXFormatModel.h"
#include "platform/widgets/ItemRole.h"
#include "platform/widgets/completion/QVUXCompleter.h"

#include <QIdentityProxyModel>
#include <QLineEdit>

namespace {

/// Tells in the first column, the only one that a completer looks at, what finds a row.
class FormatCatalogue : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto text = [&](int column) {
            return index.siblingAtColumn(column).data().toString();
        };
        if (role == QVUXFormatModel::FilterRole)
            return QString(text(QVUXFormatModel::ShortNameColumn) + ' '
                           + text(QVUXFormatModel::ExtensionsColumn));
        if (role == ItemRole::AlwaysOffered)
            return text(QVUXFormatModel::ShortNameColumn)
                   == ui::param::model::FormatUtil::browseEntryText();
        return QIdentityProxyModel::data(index, role);
    }
};

} // namespace

QCompleter *addFormatCompleter(QLineEdit *lineEdit, QVUXFormatModel *model)
{
    auto *completer = new QVUXCompleter(model);
    auto *catalogue = new FormatCatalogue(completer);
    catalogue->setSourceModel(model);
    completer->setCompletions(catalogue, QVUXFormatModel::FilterRole);
    completer->setupLineEdit(lineEdit);
    // Within a combo box it is the box that has the focus and gets the keys.
    if (lineEdit->focusProxy())
        completer->setWidget(lineEdit->focusProxy());
    return completer;
}
