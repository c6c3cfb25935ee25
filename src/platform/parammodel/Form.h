#pragma once

#include "platform/paramdef/Form.h"
#include "platform/paramdef/IUIContext.h"
#include "platform/paramdef/PublishedParameter.h"
#include "platform/parammodel/Parameter.h"
#include "vuxplatform_export.h"

#include <QHash>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace ui::param::model {

class ParameterList;

/// The parameters of one dialog, in order, with their values and what those may refer to.
///
///     Form form(QStringList{"DEFAULT_MACRO SIZE 10", "GUI INT SIZE Size:"});
///     QVUXQueryDialog(form).exec();
///     const QString size = form.parameterByName("SIZE")->value();
///
/// A parameter lives as long as its form, even once removed or replaced: a widget may still show
/// it.
class VUXPLATFORM_EXPORT Form : public QObject
{
    Q_OBJECT

public:
    using Values = QHash<QString, QString>;
    /// Pairs of help topic and title.
    using HelpContexts = QList<QPair<QString, QString>>;
    /// Lets the user define a user parameter modelled on the given parameter; nothing if cancelled.
    using NewParameterPrompt =
        std::function<std::optional<def::PublishedParameter>(const Parameter &, QWidget *parent)>;

    enum class DisabledValues {
        Inactive, ///< A disabled parameter gives the inactive string: the values to act on.
        Kept,     ///< It gives the value that it holds: the values to restore the form from.
    };
    enum class PortDirection { Input, Output };

    explicit Form(def::IUIContext *context = nullptr, QObject *parent = nullptr);
    /// A line that does not parse is logged and skipped.
    explicit Form(const QStringList &lines, def::IUIContext *context = nullptr,
                  QObject *parent = nullptr);
    explicit Form(def::Form definition, def::IUIContext *context = nullptr,
                  QObject *parent = nullptr);
    ~Form() override;

    /// The host's context; may be null. Not owned.
    def::IUIContext *uiContext() const { return context_; }

    // Adding parameters. A name that the form holds already is defined anew and keeps its value.

    /// Null if the line defines no parameter.
    Parameter *parseGuiLine(const QString &line);
    void parseGuiLines(const QStringList &lines);
    /// Supports \a valueTypes, and attributes if the type does; the context has no say.
    Parameter *addParameter(const QString &type, const QString &name, const QString &prompt,
                            const QString &config = {}, def::guitype::Flags flags = {},
                            ValueTypes valueTypes = ValueType::Literal);
    /// Supports the kinds of value that the context offers, as a parsed line does.
    Parameter *addFromGuiType(const def::guitype::Type &guiType);
    /// Adds a copy, value and all, of a parameter of any form, and learns what that form's values
    /// may refer to. The copy takes the place of a namesake.
    Parameter *addParameter(const Parameter &original);
    /// Adds an empty copy that holds one branch of the original's conditional value: it can stop
    /// the translation, cannot be conditional itself, and is stored encoded.
    Parameter *addBranchOf(const Parameter &original);

    bool removeParameter(const QString &name, Qt::CaseSensitivity sensitivity = Qt::CaseSensitive);
    void removeAllParameters();
    /// Groups follow the new name. False if the old name is unknown, or the new one empty or taken.
    bool renameParameter(const QString &oldName, const QString &newName);

    /// Between these, which nest, the parameters hold back their signals.
    void beginBatchUpdate();
    void endBatchUpdate();

    // Finding parameters

    Parameter *parameterByName(const QString &name,
                               Qt::CaseSensitivity sensitivity = Qt::CaseSensitive) const;
    QList<Parameter *> parameters() const;
    QList<Parameter *> parametersByType(const QString &keyword) const;
    QList<Parameter *> visibleParameters() const;
    bool hasVisibleParameters() const;
    QStringList parameterNames() const;
    /// The names of the parameters that are in no group.
    QStringList rootParameterNames() const;
    Parameter *groupContainingParameter(const QString &name) const;
    int count() const;
    bool empty() const { return count() == 0; }

    // Values

    /// Names and output values in turn, in form order, each on one line. A plain text's line breaks
    /// become blanks; a table or a conditional value that has any is encoded, and can be set so.
    QStringList toStringList() const;
    /// The stored values by name. Like toStringList(), it gives no password in the clear.
    Values toDict(DisabledValues disabled = DisabledValues::Inactive) const;
    /// The values exactly as held, for setValues() to undo an edit with.
    Values toInternalDict() const;
    /// Ignores unknown names, and the inactive string, which says nothing of a parameter's value.
    void setValues(const Values &values);
    /// Also becomes the value, unless that was set to something else than the last default.
    /// For an unknown name it is kept in a DEFAULT_MACRO parameter until the name is defined.
    void setDefaultValue(const QString &name, const QString &value);
    /// Lookups for every parameter, behind its own.
    const Parameter::Lookups &lookups() const { return lookups_; }
    void setLookups(const Parameter::Lookups &lookups);

    /// The value with its `$(name)` references replaced as far as they are known. Does not decode.
    QString unpackValue(const QString &value) const;
    /// An HTML table of the enabled parameters' captions and values, passwords masked.
    QString toolTip() const;

    // User parameters and attributes

    /// The host's, then those that were created here or in a connected form.
    const QList<def::PublishedParameter> &userParameters() const { return userParameters_; }
    QStringList userParameterNames() const;
    /// The private ones.
    QSet<QString> hiddenUserParameters() const;
    /// Those that only structure a prompt, such as groups and messages.
    QSet<QString> noValueUserParameters() const;
    /// The user parameters that the host has yet to learn of.
    const QList<def::PublishedParameter> &createdParameters() const { return createdParameters_; }
    void addCreatedParameter(const def::PublishedParameter &parameter);
    /// For when the host has taken them over; they remain user parameters.
    void clearCreatedParameters();

    /// The name of the user parameter that the user then defined; empty if none.
    QString promptNewParameter(const Parameter &parameter, QWidget *parent);
    /// Installed by the dialog library; an empty function removes it.
    static void setNewParameterPrompt(NewParameterPrompt prompt);
    static bool canPromptNewParameter();

    const QStringList &getAttributes() const { return attributes_; }
    void setAttributes(const QStringList &attributes);

    /// Takes over the other form's user parameters, and its attributes if this one has none of its
    /// own.
    void updateUserParametersOrAttributesFromQuery(const Form &other);
    /// Keeps doing so, in both directions, for as long as both forms live.
    void connectQueries(Form &other);
    /// Connects a sub-form to the form around it, whose values its references may then name too.
    void setOuterQuery(Form *outer);
    Form *outerQuery() const { return outer_; }

    /// Old name to new name.
    QHash<QString, QString> renamedPorts(PortDirection direction) const;
    void setRenamedPorts(PortDirection direction, const QHash<QString, QString> &names);

    // How the form is shown

    const QString &title() const { return header_.title; }
    void setTitle(const QString &title) { header_.title = title; }
    const QString &controllerName() const { return header_.controllerName; }
    /// The .ui file.
    const QString &layoutName() const { return header_.layoutName; }
    /// The DefaultManager context of the form's presets.
    const QString &contextName() const { return header_.contextName; }
    void setContextName(const QString &name) { header_.contextName = name; }
    /// The sub-parameter that a table cell shows in place of the whole form.
    const QString &defaultParameterName() const { return header_.defaultParameterName; }
    /// Whether the form may be accepted with invalid values.
    bool allowInvalidValues() const { return header_.allowInvalidValues; }
    void setAllowInvalidValues(bool allow) { header_.allowInvalidValues = allow; }
    /// Whether the widgets serve as the editors of table cells.
    bool isCellMode() const { return cellMode_; }
    void setCellMode(bool cellMode) { cellMode_ = cellMode; }

    /// The form's own, or else the one that the context names for it.
    HelpContexts helpContexts() const;
    void setHelpContexts(const HelpContexts &contexts) { helpContexts_ = contexts; }
    QString primaryHelpContext() const;

    /// The form as it now stands, without its values.
    def::Form definition() const;

signals:
    void userParametersOrAttributesChanged(const ui::param::model::Form *form);

private:
    friend class Parameter;

    struct HeldSignal
    {
        Parameter *sender;
        void (Parameter::*signal)();

        bool operator==(const HeldSignal &) const = default;
    };

    void addDefinitions(def::Form definition);
    Parameter *addOffered(def::Parameter definition);
    Parameter *define(def::Parameter definition);
    QList<Parameter *> namedParameters() const;
    void follow(const Form *other);
    std::optional<QString> referencedValue(const QString &name) const;

    def::IUIContext *context_;
    std::unique_ptr<ParameterList> parameters_;
    def::Form header_; ///< All of the definition but its parameters.
    HelpContexts helpContexts_;
    Parameter::Lookups lookups_;
    QList<def::PublishedParameter> userParameters_;
    QList<def::PublishedParameter> createdParameters_;
    QStringList attributes_;
    QHash<QString, QString> renamedInputs_;
    QHash<QString, QString> renamedOutputs_;
    QPointer<Form> outer_;
    QList<HeldSignal> heldSignals_;
    int batchDepth_ = 0;
    bool attributesAreBorrowed_ = false;
    bool cellMode_ = false;
};

} // namespace ui::param::model
