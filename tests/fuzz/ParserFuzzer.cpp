/*
 * Parses the input as a form and aborts when a parameter's GUI type, unless it is the default
 * macro type, does not come back equal from its own written line. Tables are also tried with a
 * value, and a copy of each checked parameter takes the whole input as its configuration.
 */
#include "platform/core/QVUXLogManager.h"
#include "platform/paramdef/Parser.h"

#include <cstdint>
#include <cstdlib>

using namespace ui::param::def;

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

void checkWritingBack(const guitype::Type &type)
{
    const std::optional<Parameter> again = parseGuiLine(type.toGuiLine());
    require(again && again->guiType() == type);
}

void checkTable(const TableSettings &table, const QString &value)
{
    require(!table.columns.isEmpty() && table.columnDisplayOrder.size() == table.columns.size());
    // The first pass may change the value's spelling, so the result is not compared with the
    // input; a second pass must leave it alone.
    const QString written = table.getValueFromParts(table.getValueParts(value));
    require(table.getValueFromParts(table.getValueParts(written)) == written);
    table.fromDisplayString(table.toDisplayString(value));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // With a listener, the skipped lines of nested forms stay off the console.
    static const auto listener =
        QObject::connect(QVUXLogManager::instance(), &QVUXLogManager::lineLogged, [] {});

    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    const QStringList lines = text.split('\n');
    QList<ParseError> errors;
    for (const Parameter &parameter : parseForm(lines, &errors).parameters) {
        if (parameter.type == kDefaultMacroType)
            continue;
        checkWritingBack(parameter.guiType());
        // The form's last line doubles as the table's value; split() gives one string even for
        // empty input, so last() is valid.
        if (const auto *table = parameter.settingsIf<TableSettings>())
            checkTable(*table, lines.last());

        Parameter changed = parameter;
        changed.setConfig(text);
        checkWritingBack(changed.guiType());
    }
    return 0;
}
