#pragma once

#include "featuretypes/attributes/QVUXAttributeTableModel.h"

/// The attributes that a feature type defines for itself, with their types, values and
/// exposure. Names are made legal for the format as they are typed, and a change of format
/// converts every row's type to the new format's types.
class VUXPROMPTER_EXPORT QVUXUserAttributeTableModel : public QVUXAttributeTableModel
{
    Q_OBJECT
public:
    QVUXUserAttributeTableModel(const VUXFormat *format, VUXSchema *schema,
                                AttributeTypeEditContext context, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool removeRows(int row, int count, const QModelIndex &parent = {}) override;

    bool setFormat(const VUXFormat *format) override;
    /// Converts every row's type from the previous format to the current one. A type without a
    /// counterpart becomes the default type, and conversionFailures() lists it.
    void update() override;
    void updateFromInputSchema() override;
    virtual void updateFromSchema();
    /// At least one named attribute must stay exposed, when the rule is on.
    bool valid(QString &message) const override;

    void setRequireOneExposedAttribute(bool require);
    bool requireOneExposedAttribute() const { return requireOneExposed_; }

    /// "- name [type]" for each attribute that the last update() gave the default type.
    QStringList conversionFailures() const { return conversionFailures_; }
    /// The lines that report \a failures to a host's message log.
    static QStringList conversionReport(const VUXFormat &from, const VUXFormat &to,
                                        const QStringList &failures);

    /// \a name made legal and unique for \a format, apart from \a namesInUse.
    static QString makeLegalAttributeName(const VUXFormat *format, const QString &name,
                                          const QSet<QString> &namesInUse);
    /// Legal names for \a names that differ from each other and from \a namesInUse.
    static QHash<QString, QString> makeLegalAttributeNames(const VUXFormat *format,
                                                           const QStringList &names,
                                                           const QSet<QString> &namesInUse,
                                                           bool excludeOwnName);

public slots:
    /// Adds a blank row after \a index's row once that row has a name.
    void appendRow(const QModelIndex &index);

protected:
    /// For a model that reads its rows in its own way: the header only.
    QVUXUserAttributeTableModel(const VUXFormat *format, VUXSchema *schema,
                                const QString &attributeType, AttributeTypeEditContext context,
                                QObject *parent);

    void setupHeader() override;
    void setupModelData() override;
    void insertAttributesIntoModel();
    AttributeTableRow rowFor(const QString &name, const AttributeType &type,
                             const QString &typeName) const;
    void noteWidth(const AttributeTableRow &row);

private:
    void addAttribute(const QString &name, const QString &typeText,
                      const std::optional<AttributeType> &type);
    void renameRow(AttributeTableRow *row, const QString &typed);
    QString widthToolTip(const AttributeTableRow *row) const;

    bool requireOneExposed_ = false;
    QStringList conversionFailures_;
    QStringList previousTypeTexts_; ///< each row's type in the previous format's terms
    QHash<const AttributeTableRow *, QString> refusedNames_;
    QHash<const AttributeTableRow *, QString> unreadableTypes_;
};
