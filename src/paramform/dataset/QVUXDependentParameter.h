#pragma once

#include "paramform/parameter/QVUXParameter.h"
#include "vuxprompter_export.h"

namespace ui::param::def {
struct ParameterOrConstant;
struct ReaderValueSettings;
} // namespace ui::param::def

/// Base of the widgets whose choices depend on a reader. It finds that reader's format, dataset and
/// directives, each of which the definition gives as a constant or by naming another parameter.
class VUXPROMPTER_EXPORT QVUXDependentParameter : public QVUXParameter
{
    Q_OBJECT

public:
    enum class ResolveOption {
        Unpack = 0x1, ///< Replace references to user parameters by their values.
        Ask = 0x2,    ///< Ask the user for values that a reader prompt leaves open.
    };
    Q_DECLARE_FLAGS(ResolveOptions, ResolveOption)

protected:
    QVUXDependentParameter(ui::param::model::Parameter &parameter, QWidget *parent);

    /// Looks in the widget's own form, and then in that of the widget that owns the form.
    ui::param::model::Parameter *findModelParameter(const QString &name) const;

    /// The value of the parameter \a name, which becomes \a sourceName if it is there and enabled.
    /// A name that is no parameter is looked up in the database connection that the parameter
    /// \a sourceName holds. "DATASET" is the current dataset, and "X_DECODE" the decoded value of
    /// X.
    QString resolveDependencyValue(const QString &name, QString &sourceName);

    /// The constant, or the value of the parameter.
    QString resolvedText(const ui::param::def::ParameterOrConstant &value, QString sourceName = {});

    /// Appends the dataset to \a directives, and then alternating names and values. \a sourceName
    /// becomes the name of the parameter that gave the dataset.
    bool resolveReaderValueSettings(const ui::param::def::ReaderValueSettings &settings,
                                    QStringList &directives, QString &sourceName,
                                    ResolveOptions options);

    /// The format that the settings gave when they were last resolved; null if they gave none.
    QString resolvedFormat() const { return format_; }

private:
    QString currentDataset() const;
    /// Takes the format, the dataset and the directives from the reader prompt parameter \a name.
    bool resolveReaderPromptParameter(const QString &name, QStringList &directives,
                                      QString &dataset, bool ask);
    QString connectionValue(const QString &connectionParameter, const QString &name);

    QString format_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(QVUXDependentParameter::ResolveOptions)
