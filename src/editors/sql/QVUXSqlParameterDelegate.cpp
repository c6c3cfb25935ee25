/*
 * Builds the cell editor through the base delegate and then hands the delegate's tables, filter
 * setting and format to it. The values are applied when an editor is created, so a later change
 * through a setter reaches the next editor and not an open one.
 */
#include "editors/sql/QVUXSqlParameterDelegate.h"

#include "editors/sql/TextEditSql.h"

QVUXSqlParameterDelegate::QVUXSqlParameterDelegate(ui::param::def::IUIContext *context,
                                                   const ui::param::model::Parameter &parameter,
                                                   const QMap<QString, QStringList> &tableDefs,
                                                   QObject *parent)
    : QVUXParameterDelegate(context, parameter, parent)
    , tableDefs_(tableDefs)
{}

QWidget *QVUXSqlParameterDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                                const QModelIndex &index) const
{
    QWidget *editor = QVUXParameterDelegate::createEditor(parent, option, index);
    // Null when the base class made some other kind of widget, which is then returned unchanged.
    if (auto *sql = qobject_cast<TextEditSql *>(editor)) {
        sql->setTableDefs(tableDefs_);
        sql->hideFilter(hideFilter_);
        sql->setFormat(format_);
    }
    return editor;
}
