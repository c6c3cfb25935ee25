#pragma once

#include "paramform/delegates/QVUXParameterDelegate.h"
#include "vuxprompter_export.h"

#include <QMap>

/// Edits SQL in a table cell with the SQL widget, which gets the delegate's tables and format.
class VUXPROMPTER_EXPORT QVUXSqlParameterDelegate : public QVUXParameterDelegate
{
    Q_OBJECT

public:
    QVUXSqlParameterDelegate(ui::param::def::IUIContext *context,
                             const ui::param::model::Parameter &parameter,
                             const QMap<QString, QStringList> &tableDefs, QObject *parent);

    void setFormat(const QString &format) { format_ = format; }
    void setTableDefs(const QMap<QString, QStringList> &tableDefs) { tableDefs_ = tableDefs; }
    void hideFilter(bool hide) { hideFilter_ = hide; }

    /// The editor never falls back to the format of the definition: the delegate's holds, even
    /// when it is empty.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;

private:
    QMap<QString, QStringList> tableDefs_;
    bool hideFilter_ = false;
    QString format_;
};
