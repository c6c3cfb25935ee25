#include "editors/xquery/TextEditXQuery.h"

#include "editors/xquery/ISubTemplateCallback.h"
#include "editors/xquery/XQueryAccordionItem.h"
#include "editors/xquery/XQueryText.h"
#include "editors/xquery/XmlSampleGeneratorButton.h"
#include "paramform/parameter/QVUXParameterFactory.h"

#include <QIcon>

namespace {

const QVUXParameterRegistration<TextEditXQuery> registration{"TEXT_EDIT_XQUERY"};

using Settings = ui::param::def::XQueryEditorSettings;

bool anySet(const Settings &settings)
{
    return settings.queryFunctions || settings.processFunctions || settings.updateFunctions
           || settings.sampleGenerator || settings.noBraces || settings.geometryFunctions
           || settings.jsonAttributes;
}

int optionsOf(const Settings &settings)
{
    using enum XQueryAccordionItem::Option;
    int options = 0;
    if (settings.queryFunctions)
        options |= QueryFunctions;
    if (settings.processFunctions)
        options |= ProcessFunctions;
    if (settings.updateFunctions)
        options |= UpdateFunctions;
    if (settings.noBraces)
        options |= NoBraces;
    if (settings.jsonAttributes)
        options |= JsonAttributes;
    return options;
}

QVUXListViewAccordionItem *templateList(const QString &name, const QString &title, QWidget *parent)
{
    auto *list = new QVUXListViewAccordionItem(name, parent);
    list->setTitle(title);
    return list;
}

} // namespace

TextEditXQuery::TextEditXQuery(ui::param::model::Parameter &parameter, QWidget *parent)
    : QVUXParameterTextEdit(parameter, parent, false)
{
    // Built here rather than in the base, so that an inline editor gets this class's language
    // and buttons.
    setupUi();
    configureLineEdit();
}

void TextEditXQuery::setSubTemplatesCallback(ISubTemplateCallback *callback)
{
    subTemplatesCallback_ = callback;
}

void TextEditXQuery::getAccordionItems(QList<QVUXAccordionItem *> &items)
{
    const Settings flags = settings();
    if (subTemplatesCallback_ && flags.processFunctions)
        appendSubTemplates(items);
    if (subTemplatesCallback_)
        appendGeometryTemplates(items);
    if (!anySet(flags))
        return;
    items.append(new XQueryAccordionItem(optionsOf(flags)));
    if (flags.geometryFunctions) {
        items.append(
            new XQueryAccordionItem(optionsOf(flags) | XQueryAccordionItem::GeometryFunctions));
    }
}

QVUXParameterTextEdit::ContentsType TextEditXQuery::toContentsType(Editor) const
{
    return settings().jsonAttributes ? ContentsType::JavaScript : ContentsType::Xml;
}

QList<QAbstractButton *> TextEditXQuery::customEditorButtons() const
{
    QList<QAbstractButton *> buttons = QVUXParameterTextEdit::customEditorButtons();
    if (settings().sampleGenerator)
        buttons.append(new XmlSampleGeneratorButton);
    return buttons;
}

Settings TextEditXQuery::settings() const
{
    return textSettings().editorSettingsAs<Settings>();
}

void TextEditXQuery::appendSubTemplates(QList<QVUXAccordionItem *> &items)
{
    const QStringList names = subTemplatesCallback_->subTemplateNames();
    if (names.isEmpty())
        return;
    const bool braces = !settings().noBraces;
    auto *list = templateList("subTemplates", tr("Sub Templates"), this);
    for (const QString &name : names) {
        const QString call =
            QString(R"(vux:process-features("%1"))").arg(xqueryStringContent(name));
        list->addItem({}, name, TextInsertion::plain(wrappedCall(call, 0, braces).text));
    }
    items.append(list);
}

void TextEditXQuery::appendGeometryTemplates(QList<QVUXAccordionItem *> &items)
{
    const QStringList names = subTemplatesCallback_->geometryTemplateNames();
    if (names.isEmpty())
        return;
    auto *list = templateList("geomTemplates", tr("Geometry Templates"), this);
    for (const QString &name : names)
        list->addItem({}, name, TextInsertion::plain(name));
    items.append(list);
}
