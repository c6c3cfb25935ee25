#pragma once

#include "featuretypes/FeatureTypeTabOwner.h"
#include "featuretypes/properties/FeatureTypeChanges.h"
#include "platform/widgets/dialogs/QVUXHelpAssistant.h"
#include "vuxprompter_export.h"

#include <QHash>
#include <QSet>
#include <QWidget>
#include <optional>

class FormatAttributesTab;
class GeneralTab;
class GeneralTabDestination;
class GeneralTabSource;
class UserAttributesTab;
class IVUXSession;
class QTabWidget;
class QVUXParameter;
class VUXFormat;
class VUXSchema;

namespace ui::param::def {
class IUIContext;
}
namespace ui::param::model {
class Form;
class ValidateFields;
} // namespace ui::param::model

/// Shows and edits one feature type of a reader or a writer on tabs, and reports what changed,
/// as change records for the dialog around it or as a value dictionary for a host that embeds it.
///
///     FeatureTypeProperties editor(&schema, others, writers, readers, false, context, session);
///     const QHash<QString, QString> state = editor.value();
class VUXPROMPTER_EXPORT FeatureTypeProperties : public QWidget, public FeatureTypeTabOwner
{
    Q_OBJECT

public:
    using Values = QHash<QString, QString>;

    FeatureTypeProperties(VUXSchema *schema, const QList<VUXSchema *> &otherSchemas,
                          const QList<VUXFormat *> &formats, const QList<VUXFormat *> &readers,
                          bool isReader, ui::param::def::IUIContext *context, IVUXSession *session,
                          QWidget *parent = nullptr);
    /// Edits with the one format; the readers come from \a context and are deleted with the editor.
    FeatureTypeProperties(VUXSchema *schema, VUXFormat *format, bool isReader,
                          ui::param::def::IUIContext *context, IVUXSession *session,
                          QWidget *parent = nullptr);
    ~FeatureTypeProperties() override;

    VUXFormat *format(const QString &keyword) const override;
    VUXFormat *reader(const QString &keyword) const { return readersByKeyword_.value(keyword); }
    VUXFormat *formatFromDescription(const QString &description) const;
    QList<VUXFormat *> formats() const { return formats_; }
    QList<VUXFormat *> readers() const { return readers_; }
    /// The format that the editor edits with now; null when it has none.
    VUXFormat *currentFormat() const { return format_; }
    QString keyword() const;
    /// The edited feature type or another of that reader or writer.
    VUXSchema *schema(const QString &keyword) const;
    QList<VUXSchema *> otherSchemas() const { return otherSchemas_; }
    bool isReader() const { return isReader_; }

    QStringList userAttributes() const;
    QStringList formatAttributes() const;
    /// User attributes, then format attributes, sorted.
    QStringList attributes() const;

    bool valid() const;
    ui::param::model::ValidateFields *validatedFields() const;
    int currentTabIndex() const;
    void setIndex(int index);
    QList<ui::param::model::Form *> parameterQueries() const;
    QVUXParameter *writerFeatureTypeNameParameter() const;
    QVUXParameter *writerFeatureTypeQualifierParameter() const;
    bool dynamicSchema(QWidget *askingTab) const override;
    QVUXStringPairList helpContexts() const;

    /// The records gathered so far; whoever takes them owns them.
    FeatureTypeChangeList &getChanges() { return changes_; }
    /// The present state as "ftp_" keys. Gathering anew, it leaves exactly one record.
    Values value();
    /// Writes \a values into the feature type and shows them.
    void setValue(const Values &values);

    /// \a name made legal for \a format: allowed, not taken by another feature type, and within
    /// the format's naming rules. An expression passes unchanged.
    QString validateFeatureTypeName(const VUXFormat *format, const QString &name) const;

    void editAttribute(const QString &name, bool formatAttribute);
    void editParameter(const QString &name);
    void setSchemaSource(AttributeSource source, QWidget *askingTab) override;
    void conserveHorizontalSpace();
    void resizeUserAttributeTableColumnsToContents();
    void updateHelp();

    GeneralTab *generalTab() const;
    UserAttributesTab *userAttributesTab() const { return userAttrsTab_; }
    FormatAttributesTab *formatAttributesTab() const { return formatAttrsTab_; }
    QTabWidget *tabWidget() const { return tabWidget_; }

signals:
    void parameterChanged();
    void helpContextChanged(const QVUXStringPairList &helpContexts);
    void formatChanged();

public slots:
    void setFormats(const QList<VUXFormat *> &newFormats);
    void onFormatChange(VUXFormat *newFormat);
    /// Gathers the edited feature type and, when chosen, the others ("Apply to...").
    void applyChanges();
    /// Asks which other feature types, and which of their properties, change too.
    void applyToAll();
    void notifyMergeEnabled(bool enabled);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void initialize();
    void setupUi();
    void updateGeneralTabIcon(bool valid);
    void onTabChange();
    void refreshFormatParameters();
    std::shared_ptr<FeatureTypePropsInfo> gather(Values *values);
    void gatherGeneral(FeatureTypePropsInfo &record, Values *values);
    void gatherParameters(FeatureTypePropsInfo &record, Values *values);
    void gatherAttributes(FeatureTypePropsInfo &record, Values *values);
    void addUserAttributesTab(int index);
    /// The script's path in the home folder; empty for none, or for a name that leaves it.
    static QString validationScriptPath(const QString &script);
    QString runValidationScript(const QString &script, const QString &name,
                                const QSet<QString> &taken) const;

    QTabWidget *tabWidget_ = nullptr;
    GeneralTabSource *sourceTab_ = nullptr;
    GeneralTabDestination *destTab_ = nullptr;
    UserAttributesTab *userAttrsTab_ = nullptr;
    FormatAttributesTab *formatAttrsTab_ = nullptr;
    VUXSchema *schema_;
    VUXFormat *format_ = nullptr;
    IVUXSession *session_;
    QList<VUXSchema *> otherSchemas_;
    QList<VUXFormat *> formats_;
    QList<VUXFormat *> readers_;
    ui::param::def::IUIContext *context_;
    bool ownsReaders_ = false;
    bool isReader_;
    QHash<QString, VUXFormat *> formatsByKeyword_;
    QHash<QString, VUXFormat *> readersByKeyword_;
    QHash<QString, VUXFormat *> formatsByDescription_;
    bool hasParameters_ = false;
    bool hasUserAttrs_ = false;
    /// While merging is on, what was chosen to read before it: "Exposed Attributes" or not.
    std::optional<bool> savedAttrsToRead_;
    FeatureTypeChangeList changes_;
    QWidget *tabToShow_ = nullptr;

    // The choices of "Apply to...", kept until the next one or OK.
    int applyMask_ = 0;
    QStringList applyAttrsToAdd_;
    QStringList applyAttrsToDelete_;
    QStringList applyFormatAttrsToExpose_;
    QStringList applyFormatAttrsToRemove_;
    QSet<QString> applyParameters_;
    QStringList applyFeatureTypes_;
};
