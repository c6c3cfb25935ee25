/*
 * Presents a domain's entries as code and description pairs, below the name and field type that
 * QVUXDomainDlg handles.
 */
#pragma once

#include "featuretypes/domains/QVUXDomainDlg.h"

class QStandardItemModel;

/// A domain of codes, each with a description.
class VUXPROMPTER_EXPORT QVUXCodedDomainDlg : public QVUXDomainDlg
{
    Q_OBJECT
public:
    QVUXCodedDomainDlg(const QStringList &values, const VUXFormat *format, VUXSchema *schema,
                       bool editable, QWidget *parent = nullptr);

    QStringList tableData() const override;
    void setTableData(const QStringList &entries) override;

private:
    void setupUi(QStringList &entries) override;

    // Holds the entries themselves; the view reaches them through a proxy.
    QStandardItemModel *model_;
};
