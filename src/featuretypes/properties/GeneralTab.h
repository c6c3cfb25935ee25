#pragma once

#include "featuretypes/properties/FeatureTypeChanges.h"
#include "vuxprompter_export.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

class FeatureTypeProperties;
class QLabel;
class QStackedWidget;
class QVUXQueryView;
class VUXFormat;
class VUXSchema;

namespace ui::param::def {
class IUIContext;
}
namespace ui::param::model {
class Form;
class ValidateFields;
} // namespace ui::param::model

/// The first page of the feature type editor: the feature type's own settings, which a reader's
/// or writer's page adds on top, and below them the form of the format's feature type parameters.
class VUXPROMPTER_EXPORT GeneralTab : public QWidget
{
    Q_OBJECT

public:
    GeneralTab(VUXFormat *format, VUXSchema *schema, ui::param::def::IUIContext *context,
               QWidget *parent);
    ~GeneralTab() override;

    /// The form of the page's own settings; only a writer's page has one.
    virtual ui::param::model::Form *generalQuery() const { return nullptr; }
    /// The form of the format's feature type parameters, or null when the format has none.
    virtual ui::param::model::Form *parameterQuery() const;
    /// Reloads the parameter values from the feature type.
    virtual void refreshFromSchema();
    /// Gives the attribute lists and SQL editors of the parameters what they refer to.
    virtual void updateParameterAttributes(const QStringList &attributes, const QString &table);
    /// Records the parameters of \a schema that the form holds, or those in \a names.
    virtual void collectParameterChanges(VUXSchema *schema, const QSet<QString> *names,
                                         QList<FeatureTypeParamInfo> *changes,
                                         PromptReturn *results);
    virtual void conserveHorizontalSpace();

    /// "owner.table" into its parts; a name without a dot, or one that starts with it, stays.
    static void splitQualifiedName(QString &name, QString &qualifier);
    /// The feature type's name with its qualifier, as the parameters refer to it.
    virtual QString qualifiedName() const = 0;

    ui::param::model::ValidateFields *validateFields() const { return validateFields_; }
    void setFocusParameter(const QString &name) { focusParameter_ = name; }
    VUXFormat *format() const { return format_; }
    VUXSchema *schema() const { return schema_; }

signals:
    void parameterChanged();

protected:
    void updateLabels();
    std::unique_ptr<ui::param::model::Form> createParameterQuery(VUXFormat *format);
    QVUXQueryView *createParameterView(ui::param::model::Form &form);
    /// Replaces the parameter form and view by those of \a format.
    void rebuildParameterView(VUXFormat *format);
    QVUXQueryView *parameterView() const;
    bool insideQueryView() const;
    static void stopScrolling(QVUXQueryView *view);

    VUXFormat *format_;
    VUXSchema *schema_;
    ui::param::def::IUIContext *context_;
    FeatureTypeProperties *owner_;
    ui::param::model::ValidateFields *validateFields_;
    QLabel *nameLabel_ = nullptr;
    QLabel *qualifierLabel_ = nullptr;
    QString focusParameter_;
    QStringList sqlConfigParameters_;
    QStringList attrListParameters_;
    QStackedWidget *stack_;
    bool conserveSpace_ = false;

private:
    void installParameterView(VUXFormat *format);
    QString configureSqlEditor(const QString &line, const QString &name);

    std::unique_ptr<ui::param::model::Form> parameterForm_;
};
