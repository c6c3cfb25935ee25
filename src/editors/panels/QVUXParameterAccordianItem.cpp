#include "editors/panels/QVUXParameterAccordianItem.h"

#include "editors/panels/QVUXParameterProxyModel.h"
#include "paramform/parameter/QVUXBuiltInMacros.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/ValueText.h"
#include "platform/widgets/codeeditor/lexers/QVUXLexerVUXExpression.h"

#include <QListView>
#include <QStandardItemModel>

using namespace ui::param;
using Icon = QVUXParameter::Icon;

QVUXParameterAccordianItem::QVUXParameterAccordianItem(model::Parameter *parameter, Kind kind,
                                                       QVUXCodeEditor *codeEditor)
    : QVUXListViewAccordionItem("userPPs", codeEditor,
                                new QVUXParameterProxyModel(createEntryText()))
    , parameter_(parameter)
    , kind_(kind)
    , codeEditor_(codeEditor)
{
    if (kind_ == Kind::UserParameters) {
        setTitle(tr("User Parameters"));
        setEmptyListString(tr("No user parameters available."));
    } else {
        setTitle(tr("VUX Parameters"));
        setEmptyListString(tr("No VUX Server parameters available."));
    }
    refreshList();

    connect(listView(), &QListView::clicked, this, &QVUXParameterAccordianItem::onSingleClicked);
    connect(parameter_->query(), &model::Form::userParametersOrAttributesChanged, this,
            &QVUXParameterAccordianItem::refreshList);
}

void QVUXParameterAccordianItem::refreshList()
{
    model()->setRowCount(0);
    if (kind_ == Kind::UserParameters)
        addUserParameters();
    else
        addMacros();

    codeEditor_->expressionLexer()->setValidGlobalParameters(
        parameter_->query()->userParameterNames() + QVUXBuiltInMacros::instance().allMacroNames());
}

void QVUXParameterAccordianItem::onDoubleClicked(const QModelIndex &index)
{
    if (isCreateEntry(index))
        createUserParameter();
    else
        QVUXListViewAccordionItem::onDoubleClicked(index);
}

void QVUXParameterAccordianItem::onSingleClicked(const QModelIndex &index)
{
    if (isCreateEntry(index))
        createUserParameter();
}

QString QVUXParameterAccordianItem::createEntryText()
{
    return tr("<Create User Parameter...>");
}

void QVUXParameterAccordianItem::addMacros()
{
    const QVUXBuiltInMacros &macros = QVUXBuiltInMacros::instance();
    for (const QString &name : macros.macroNames())
        addEntry(Icon::PrivateParameter, name);
    for (const QString &name : macros.serverMacroNames())
        addEntry(Icon::ServerParameter, name);
}

void QVUXParameterAccordianItem::addUserParameters()
{
    const model::Form *form = parameter_->query();
    const QSet<QString> withoutValue = form->noValueUserParameters();
    const QSet<QString> hidden = form->hiddenUserParameters();
    for (const QString &name : form->userParameterNames()) {
        if (!withoutValue.contains(name))
            addEntry(hidden.contains(name) ? Icon::PrivateParameter : Icon::PublishedParameter,
                     name);
    }

    if (parameter_->allowCreateUserParameter() && model::Form::canPromptNewParameter()) {
        addItem(QVUXParameter::icon(Icon::PublishedParameter), createEntryText(), {},
                tr("Click to create a new user parameter"), Completion::NotOffered);
    }
}

void QVUXParameterAccordianItem::addEntry(Icon icon, const QString &name)
{
    addItem(QVUXParameter::icon(icon), name, TextInsertion::plain(referenceTo(name)),
            QVUXBuiltInMacros::instance().description(name));
}

QString QVUXParameterAccordianItem::referenceTo(const QString &name) const
{
    switch (codeEditor_->contentsType()) {
    case QVUXCodeEditor::ContentsType::Python:
        return "VUX_MacroValues['" + name + "']";
    case QVUXCodeEditor::ContentsType::Tcl:
        return "$::VUX_MacroValues(" + name + ')';
    default:
        return model::userParameterReference(name);
    }
}

bool QVUXParameterAccordianItem::isCreateEntry(const QModelIndex &index) const
{
    return index.data().toString() == createEntryText();
}

void QVUXParameterAccordianItem::createUserParameter()
{
    model::Form *form = parameter_->query();
    model::Form scratchForm(form->uiContext());
    const QString type =
        parameter_->supportsAttributeReference() ? QString("STRING_OR_ATTR") : QString("STRING");
    const model::Parameter *pattern = scratchForm.addFromGuiType(
        def::guitype::Type(type, {}, parameter_->name(), {}, parameter_->captionNoColon()));

    const QPointer self(this);
    const QString name = form->promptNewParameter(*pattern, this);
    if (!self)
        return;

    listView()->clearSelection();
    for (const QStandardItem *item : model()->findItems(name, Qt::MatchExactly))
        insertEntry(item->index());
}
