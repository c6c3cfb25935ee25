#pragma once

#include "featuretypes/attributes/QVUXAttributeTableModel.h"

/// The format attributes of one feature type: the attributes that the format itself supplies,
/// with their types, and whether the feature type exposes each. Only Exposed changes.
class VUXPROMPTER_EXPORT QVUXFormatAttributeTableModel : public QVUXAttributeTableModel
{
    Q_OBJECT
public:
    QVUXFormatAttributeTableModel(const VUXFormat *format, VUXSchema *schema,
                                  QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    /// Rebuilds the type dictionary for a new format; the rows follow in update().
    bool setFormat(const VUXFormat *format) override;
    /// Reads the rows again from the format and the schema.
    void update() override;
    /// Exposes exactly the attributes that arrive at the port, if any do.
    void updateFromInputSchema() override;

protected:
    void setupHeader() override;
    void setupModelData() override;
};
