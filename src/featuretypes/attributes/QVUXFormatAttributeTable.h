#pragma once

#include "featuretypes/attributes/QVUXAttributeTable.h"

/// The attributes that a format supplies on every feature, with a tick for each that the
/// feature type exposes.
class VUXPROMPTER_EXPORT QVUXFormatAttributeTable : public QVUXAttributeTable
{
    Q_OBJECT
public:
    QVUXFormatAttributeTable(const VUXFormat *format, VUXSchema *schema, QWidget *parent = nullptr);

    bool setFormat(const VUXFormat *format) override;
    void updateFromSchema() override;
    void updateFromInputSchema() override;

protected:
    void setupModel() override;
    void setupView() override;
};
