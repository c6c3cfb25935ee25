/*
 * Presents a domain's entries as two text fields, whose texts are the minimum and the maximum in
 * that order.
 */
#pragma once

#include "featuretypes/domains/QVUXDomainDlg.h"

/// A domain of values between a minimum and a maximum.
class VUXPROMPTER_EXPORT QVUXRangeDomainDlg : public QVUXDomainDlg
{
    Q_OBJECT
public:
    QVUXRangeDomainDlg(const QStringList &values, const VUXFormat *format, VUXSchema *schema,
                       bool editable, QWidget *parent = nullptr);

    QStringList tableData() const override;
    void setTableData(const QStringList &entries) override;

private:
    void setupUi(QStringList &entries) override;

    // Both fields are null until setupUi() runs in this class's constructor, after the base class
    // is complete.
    QVUXLineEdit *minimum_ = nullptr;
    QVUXLineEdit *maximum_ = nullptr;
};
