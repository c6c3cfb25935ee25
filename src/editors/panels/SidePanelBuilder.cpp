#include "editors/panels/SidePanelBuilder.h"

#include "editors/QVUXParameterTextEdit.h"
#include "editors/panels/AttributeTemplates.h"
#include "editors/panels/QVUXAttributeAccordionItem.h"
#include "editors/panels/QVUXAttributeTreeAccordionItem.h"
#include "editors/panels/QVUXParameterAccordianItem.h"
#include "editors/sql/SqlTableAccordionItem.h"
#include "editors/xquery/XQueryAttributeAccordionItem.h"
#include "platform/core/QVUXLocalizer.h"
#include "platform/parammodel/Form.h"
#include "util/Icons.h"

#include <QStandardItemModel>

#include <algorithm>

using namespace ui::param;

namespace {

using Reader = SidePanelBuilder::Reader;
using ContentsType = QVUXCodeEditor::ContentsType;
using Editor = def::TextSettings::Editor;
using Tree = QVUXAttributeTreeAccordionItem;

constexpr int kCurrentAttributeSortKey = 1;

struct FunctionList
{
    Reader::Category category;
    const char *name;
    const char *title;
    const char *helpContext;
};

constexpr FunctionList kFunctionLists[] = {
    {Reader::Category::Feature, "vuxFuncs",
     QT_TRANSLATE_NOOP("QVUXParameterAccordianItem", "VUX Feature Functions"),
     "lmh_text_editor_vux_feature_functions"},
    {Reader::Category::String, "vuxStrFuncs",
     QT_TRANSLATE_NOOP("QVUXParameterAccordianItem", "String Functions"),
     "lmh_text_editor_string_functions"},
    {Reader::Category::Math, "vuxIntFuncs",
     QT_TRANSLATE_NOOP("QVUXParameterAccordianItem", "Math Functions"),
     "lmh_text_editor_math_functions"},
    {Reader::Category::DateTime, "vuxDateFuncs",
     QT_TRANSLATE_NOOP("QVUXParameterAccordianItem", "Date/Time Functions"),
     "lmh_text_editor_datetime_functions"},
};

QVUXListViewAccordionItem *createList(const QString &name, const QString &title,
                                      const QString &helpContext = {})
{
    auto *section = new QVUXListViewAccordionItem(name);
    section->setTitle(title);
    section->setHelpContext(helpContext);
    return section;
}

TextInsertion insertionOf(const Reader::Function &function)
{
    if (function.parameters.isEmpty())
        return TextInsertion::plain(function.insertText);
    return TextInsertion::selecting(
        function.insertText, Reader::parameterUserReplaceString(function.parameters.first()));
}

QStandardItem *createBranch(const QString &text)
{
    return Tree::createItem({}, text, {}, Completion::NotOffered);
}

QStandardItem *createLeaf(const QString &text, const QString &insertTemplate,
                          const QString &attribute)
{
    return Tree::createItem(QVUXParameter::icon(QVUXParameter::Icon::AttributeValue), text,
                            attributeInsertion(insertTemplate, attribute), Completion::Offered);
}

} // namespace

SidePanelBuilder::SidePanelBuilder(QVUXCodeEditor *editor, model::Parameter *parameter,
                                   Reader::VuxParameterType parameterType,
                                   const QString &attributeTemplate)
    : editor_(editor)
    , parameter_(parameter)
    , parameterType_(parameterType)
    , attributeTemplate_(attributeTemplate)
{}

Editor SidePanelBuilder::editorKind(const model::Parameter &parameter)
{
    const auto *settings = parameter.definition().settingsIf<def::TextSettings>();
    return settings ? settings->editor : Editor::Text;
}

void SidePanelBuilder::build(const QList<QVUXAccordionItem *> &widgetItems)
{
    const ContentsType contents = editor_->contentsType();
    const bool offersFunctions = offersAttributes() && contents != ContentsType::Python;

    // The database's tables come before everything else.
    QList<QVUXAccordionItem *> items = widgetItems;
    if (!items.isEmpty() && qobject_cast<SqlTableAccordionItem *>(items.first()))
        editor_->addAccordionItem(items.takeFirst());

    if (offersAttributes()) {
        QVUXAccordionItem *attributes = createAttributeSection();
        if (offersFunctions && contents != ContentsType::Sql)
            addCurrentAttribute(attributes);
        editor_->addAccordionItem(attributes);
    }
    for (QVUXAccordionItem *item : qAsConst(items))
        editor_->addAccordionItem(item);
    addParameterSections();
    if (!isArithmetic()
        && (contents == ContentsType::Default || contents == ContentsType::Expression))
        addSpecialCharacters();
    if (offersFunctions)
        addFunctions();
    if (isArithmetic())
        addOperators();
}

bool SidePanelBuilder::offersAttributes() const
{
    return editorKind(*parameter_) == Editor::XQuery
           || editor_->contentsType() == ContentsType::Python
           || parameter_->supportsAttributeReference();
}

QVUXAccordionItem *SidePanelBuilder::createAttributeSection() const
{
    if (editorKind(*parameter_) == Editor::XQuery) {
        const auto *text = parameter_->definition().settingsIf<def::TextSettings>();
        const bool braces = !text->editorSettingsAs<def::XQueryEditorSettings>().noBraces;
        return new XQueryAttributeAccordionItem(parameter_, braces, editor_);
    }
    const def::ExpressionSettings &expression = parameter_->definition().expressionSettings;
    if (expression.priorFeatures && expression.subsequentFeatures)
        return createNeighbourTree();
    if (editorKind(*parameter_) == Editor::Raster)
        return createRasterTree();

    auto *list = new QVUXAttributeAccordionItem(parameter_, attributeTemplate_, editor_);
    list->refreshList();
    return list;
}

Tree *SidePanelBuilder::createAttributeTree() const
{
    auto *tree = new Tree(parameter_, editor_);
    tree->setTitle(QObject::tr("VUX Feature Attributes"));
    tree->setEmptyListString(QObject::tr("No Attributes Available"));
    return tree;
}

QVUXAccordionItem *SidePanelBuilder::createNeighbourTree() const
{
    Tree *tree = createAttributeTree();
    const QStringList names = QVUXParameterTextEdit::extractOriginalAttributeNames(*parameter_);
    for (const QString &name : names)
        tree->appendItem(createLeaf(name, attributeTemplate_, name), true);

    for (const QString &prefix :
         QVUXParameterTextEdit::extractMultiFeaturePrefixList(*parameter_)) {
        QStandardItem *branch = createBranch(prefix);
        for (const QString &name : names)
            branch->appendRow(createLeaf(name, attributeTemplate_, prefix + '.' + name));
        tree->appendItem(branch, false);
    }
    tree->collapseBranches();
    return tree;
}

QVUXAccordionItem *SidePanelBuilder::createRasterTree() const
{
    QMap<QString, QStandardItem *> branches;
    for (const QString &name : parameter_->getAttributes()) {
        const QString input = name.section(':', 0, 0);
        const QString attribute = name.section(':', 1);
        if (input.isEmpty() || attribute.isEmpty())
            continue;
        QStandardItem *&branch = branches[input];
        if (!branch)
            branch = createBranch(input);
        branch->appendRow(createLeaf(attribute, attributeTemplate_, name));
    }

    Tree *tree = createAttributeTree();
    for (QStandardItem *branch : qAsConst(branches))
        tree->appendItem(branch, false);
    return tree;
}

void SidePanelBuilder::addCurrentAttribute(QVUXAccordionItem *attributeSection) const
{
    const QVector<Reader::Function> functions = availableFunctions();
    const auto function =
        std::ranges::find(functions, QString("CurrentAttribute"), &Reader::Function::name);
    if (function == functions.end())
        return;

    const QIcon icon = getIcon(":/images/set_to_function_return.png");
    if (auto *tree = qobject_cast<Tree *>(attributeSection)) {
        QStandardItem *item = Tree::createItem(icon, QObject::tr("Current Attribute"),
                                               insertionOf(*function), Completion::NotOffered);
        item->setData(kCurrentAttributeSortKey, AccordionRole::SortKey);
        tree->appendItem(item, false);
    } else if (auto *list = qobject_cast<QVUXAttributeAccordionItem *>(attributeSection)) {
        list->addCurrentAttributeItem(icon, function->name, insertionOf(*function),
                                      function->description)
            ->setData(kCurrentAttributeSortKey, AccordionRole::SortKey);
    }
}

void SidePanelBuilder::addParameterSections()
{
    using Section = QVUXParameterAccordianItem;
    if (!parameter_->supportsValueType(def::SupportedValueType::UserParameter)
        || !parameter_->query()->uiContext())
        return;
    editor_->addAccordionItem(new Section(parameter_, Section::Kind::UserParameters, editor_));
    if (!isArithmetic())
        editor_->addAccordionItem(new Section(parameter_, Section::Kind::Macros, editor_));
}

void SidePanelBuilder::addSpecialCharacters()
{
    auto *section = createList("chars", QObject::tr("Special Characters"));
    for (const Reader::SpecialCharacter &special : Reader::getReader().specialCharacters()) {
        const QString name = parameter_->supportsLocalization()
                                 ? QVUXLocalizer::localize(special.name)
                                 : special.name;
        section->addItem({}, name, TextInsertion::plain(QString(special.character)),
                         special.description);
    }
    addUnlessEmpty(section);
}

void SidePanelBuilder::addFunctions()
{
    const QVector<Reader::Function> functions = availableFunctions();
    for (const FunctionList &list : kFunctionLists) {
        auto *section =
            createList(QString::fromLatin1(list.name), QVUXParameterAccordianItem::tr(list.title),
                       QString::fromLatin1(list.helpContext));
        for (const Reader::Function &function : functions) {
            if (function.category == list.category && suitsValue(function))
                section->addItem({}, function.name, insertionOf(function), function.description);
        }
        addUnlessEmpty(section);
    }
}

void SidePanelBuilder::addOperators()
{
    auto *section =
        createList("mathOps", QObject::tr("Math Operators"), "lmh_text_editor_math_operators");
    for (const Reader::Operator &entry : Reader::getReader().operators()) {
        if (!(entry.exclusions & exclusions())) {
            section->addItem({}, entry.text, TextInsertion::plain(entry.insertText),
                             entry.description, Completion::NotOffered);
        }
    }
    addUnlessEmpty(section);
}

void SidePanelBuilder::addUnlessEmpty(QVUXListViewAccordionItem *section)
{
    if (section->model()->rowCount() > 0)
        editor_->addAccordionItem(section);
    else
        delete section;
}

bool SidePanelBuilder::isArithmetic() const
{
    return parameterType_ != Reader::VuxParameterType::Text;
}

Reader::Exclusions SidePanelBuilder::exclusions() const
{
    if (editorKind(*parameter_) == Editor::PointCloud)
        return Reader::PointCloudExpression;
    if (editorKind(*parameter_) == Editor::Raster)
        return Reader::RasterExpression;
    const def::IUIContext *context = parameter_->query()->uiContext();
    if (context && !context->supportsFeatureFunctions())
        return Reader::WithoutFeatureFunctions;
    return {};
}

QVector<Reader::Function> SidePanelBuilder::availableFunctions() const
{
    QVector<Reader::Function> functions;
    for (const Reader::Function &function : Reader::getReader().functions()) {
        if (!function.hidden && !(function.exclusions & exclusions()))
            functions.append(function);
    }
    return functions;
}

bool SidePanelBuilder::suitsValue(const Reader::Function &function) const
{
    if (!isArithmetic() || function.category == Reader::Category::Math)
        return true;
    return function.category != Reader::Category::DateTime
           && function.kind != Reader::VuxParameterType::Text;
}
