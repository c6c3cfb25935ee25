#include "editors/script/TextEditR.h"

#include "editors/script/RQueryAccordionItem.h"
#include "editors/script/RScriptFiles.h"
#include "editors/script/RTableAccordionItem.h"
#include "paramform/parameter/QVUXParameterFactory.h"
#include "platform/core/Paths.h"

#include <QDir>
#include <QFile>

namespace {

const QVUXParameterRegistration<TextEditR> registration{"TEXT_EDIT_RSTATS"};

constexpr char kConfigFolder[] = "transformers/config/R/";
constexpr char kFunctionFile[] = "functions.txt";
constexpr char kHelpFolder[] = "transformers/config/R/help_contexts/";
constexpr char kHelpFile[] = "/HELP.txt";

} // namespace

TextEditR::TextEditR(ui::param::model::Parameter &parameter, QWidget *parent)
    : QVUXParameterTextEdit(parameter, parent, false)
{
    setupUi();
    configureLineEdit();
}

void TextEditR::setTableDefs(TableDefinitions definitions)
{
    tableDefs_ = std::move(definitions);
    if (tablePanel_)
        tablePanel_->addDefinitions(tableDefs_);
}

void TextEditR::updateTableWidget(const TableDefinitions &definitions)
{
    tableDefs_ = definitions;
    if (tablePanel_) {
        tablePanel_->clear();
        tablePanel_->addDefinitions(tableDefs_);
    }
}

void TextEditR::getAccordionItems(QList<QVUXAccordionItem *> &items)
{
    auto *panel = new RTableAccordionItem(this);
    tablePanel_ = panel;
    items.append(panel);
    appendFunctionPanels(items);
    if (!tableDefs_.isEmpty())
        setTableDefs(TableDefinitions(tableDefs_));
}

void TextEditR::getHelpLinks(HelpLinks &links)
{
    const QDir folder(QVUXVuxHome() + kHelpFolder);
    QFile file(folder.path() + kHelpFile);
    if (file.exists())
        populateHelpLinks(folder, file, links);
}

bool TextEditR::populateHelpLinks(const QDir &, QFile &file, HelpLinks &links)
{
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    links.append(readRHelpLinks(file));
    file.close();
    return true;
}

void TextEditR::appendFunctionPanels(QList<QVUXAccordionItem *> &items)
{
    const QDir config(QVUXVuxHome() + kConfigFolder);
    // In name order, so that the panels keep their places from one run to the next.
    for (const QString &name : config.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir folder(config.filePath(name));
        QFile file(folder.filePath(kFunctionFile));
        if (file.exists()) {
            items.append(
                new RQueryAccordionItem(folder, &file, parameter()->supportsLocalization(), this));
        }
    }
}
