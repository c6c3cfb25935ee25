/*
 * Builds the form of a format's feature type parameters, shows it on a tab and reads the edits
 * back. Definition lines are rewritten, seeded with the schema's values or the defaults and parsed
 * into a form, which a view then displays as the current page of a stack. While building, two name
 * lists record which parameters need attributes or a table pushed to them later, so they describe
 * only the form built last. Collecting changes walks the format's definitions again to pair each
 * old value with the new one.
 */
#include "featuretypes/properties/GeneralTab.h"

#include "featuretypes/properties/FeatureTypeProperties.h"
#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/QVUXQueryView.h"
#include "platform/core/Lists.h"
#include "platform/core/Passwords.h"
#include "platform/core/QVUXCore.h"
#include "platform/core/QVUXResourceManager.h"
#include "platform/core/Qapt.h"
#include "platform/formats/FeatureTypeNames.h"
#include "platform/formats/QVUXFormatMetafile.h"
#include "platform/paramdef/IUIContext.h"
#include "platform/paramdef/Parser.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/validators/ValidateFields.h"
#include "platform/schema/VUXFormat.h"
#include "platform/schema/VUXSchema.h"
#include "platform/widgets/controls/QVUXLineEdit.h"

#include <QLabel>
#include <QRegularExpression>
#include <QStackedWidget>

namespace model = ui::param::model;
namespace def = ui::param::def;

namespace {

constexpr char kWhereBuilderParameter[] = "vux_where_builder_clause";

QString withoutMarkers(QString line)
{
    // The single space left behind lets the next marker still match: "GUI DISABLED_ONLY FORCE_DEFS
    // TEXT" becomes "GUI FORCE_DEFS TEXT" and then "GUI TEXT".
    for (const char *marker : {" DISABLED_ONLY ", " FORCE_DEFS ", " ALWAYS_ENABLED "})
        line.replace(QLatin1String(marker), QLatin1String(" "));
    return line;
}

/// Turns "GUI DISABLE name ..." into an active choice whose two placeholders name the switch and
/// the parameters that each of its values turns off.
QString toActiveChoiceLine(const QString &line)
{
    // Section 3 is the first word after the name: "GUI DISABLE sw Use it" gives "GUI ACTIVECHOICE
    // %1 %2 Use it".
    const QString rest = withoutMarkers(line).section(u' ', 3, -1, QString::SectionSkipEmpty);
    return QStringLiteral("GUI ACTIVECHOICE %1 %2 ") + rest;
}

/// The name of the parameter that a feature type setting's line defines; a switch line
/// ("GUI DISABLE name prompt") is not yet one that parses.
QString settingName(const QString &line)
{
    if (line.contains(" DISABLE "))
        return line.section(u' ', 2, 2, QString::SectionSkipEmpty);
    // A line that does not parse gives an empty name, and createParameterQuery() leaves such a
    // parameter out.
    const std::optional<def::Parameter> parsed = def::parseGuiLine(withoutMarkers(line));
    return parsed ? parsed->name : QString();
}

/// The connection parameters for an SQL editor's configuration, where they stay for as long as
/// the form lives: passwords go in their encrypted form, which the dataset reader decrypts.
QString protectedConnectionParameters(const def::IUIContext::Connection &connection)
{
    QSet<QString> passwords;
    const def::Form form =
        def::parseForm(QVUXFormatMetafile::instance(connection.format).connectionLines());
    for (const def::Parameter &setting : form.parameters) {
        if (setting.is<def::PasswordSettings>())
            passwords.insert(setting.name);
    }
    QStringList pairs = QVUXStringToList(connection.parameters, ",");
    // Values sit at odd positions behind their names: in HOST,db,PASSWORD,x the round at i = 3
    // tests PASSWORD and rewrites x. A value already protected is skipped so that it is not
    // encrypted twice.
    for (int i = 1; i < pairs.size(); i += 2) {
        if (passwords.contains(pairs.at(i - 1)) && !QVUXIsProtectedPassword(pairs.at(i)))
            pairs[i] = QVUXProtectPassword(pairs.at(i));
    }
    return QVUXListToString(pairs, ",");
}

} // namespace

GeneralTab::GeneralTab(VUXFormat *format, VUXSchema *schema, def::IUIContext *context,
                       QWidget *parent)
    : QWidget(parent)
    , format_(format)
    , schema_(schema)
    , context_(context)
    , owner_(qobject_cast<FeatureTypeProperties *>(parent))
    , validateFields_(new model::ValidateFields(this))
    , stack_(new QStackedWidget(this))
{
    installParameterView(format_);
}

GeneralTab::~GeneralTab() = default;

void GeneralTab::installParameterView(VUXFormat *format)
{
    // The assignment destroys the previous form, to which an old view may still refer;
    // rebuildParameterView() therefore deletes that view before coming here.
    parameterForm_ = createParameterQuery(format);
    // An empty form gets no page, so parameterView() returns null and its callers must test for
    // that.
    if (!parameterForm_ || parameterForm_->empty())
        return;
    QVUXQueryView *view = createParameterView(*parameterForm_);
    if (conserveSpace_) {
        view->conserveHorizontalSpace();
        stopScrolling(view);
    } else if (insideQueryView()) {
        stopScrolling(view);
    }
    // A stack makes only its first page current by itself, which is why the old view must be gone
    // for parameterView() to find this one.
    stack_->addWidget(view);
    validateFields_->add(view->validator());
    connect(view, &QVUXQueryView::parameterChanged, this, &GeneralTab::parameterChanged);
}

void GeneralTab::rebuildParameterView(VUXFormat *format)
{
    if (QVUXQueryView *old = parameterView()) {
        disconnect(old, nullptr, this, nullptr);
        // The validator leaves validateFields_ while the view still exists. removeWidget() does
        // not delete the page, so that is done by hand.
        validateFields_->remove(old->validator());
        stack_->removeWidget(old);
        delete old;
    }
    installParameterView(format);
}

bool GeneralTab::insideQueryView() const
{
    // The editor may itself sit inside a larger query view. Its ancestors tell, and the inner
    // view's own scroll bars are then turned off; a null owner_ gives false.
    for (QObject *object = owner_; object; object = object->parent()) {
        if (qobject_cast<QVUXQueryView *>(object))
            return true;
    }
    return false;
}

void GeneralTab::stopScrolling(QVUXQueryView *view)
{
    view->setHorizontalScroll(Qt::ScrollBarAlwaysOff);
    view->setVerticalScroll(Qt::ScrollBarAlwaysOff);
    view->updateLimitHeight();
}

QVUXQueryView *GeneralTab::parameterView() const
{
    return qobject_cast<QVUXQueryView *>(stack_->currentWidget());
}

model::Form *GeneralTab::parameterQuery() const
{
    QVUXQueryView *view = parameterView();
    return view ? view->query() : nullptr;
}

QString GeneralTab::configureSqlEditor(const QString &line, const QString &name)
{
    // The name is escaped so that it matches literally, and the group captures the word after it,
    // which holds the editor's configuration. The connection is appended to that word: MODE,x
    // becomes MODE,x;FORMAT,...;DATASET,... with the parameters last if there are some.
    const QRegularExpression pattern("TEXT_EDIT_SQL_CFG\\S* " + QRegularExpression::escape(name)
                                     + " (\\S+) ");
    const QRegularExpressionMatch match = pattern.match(line);
    if (!match.hasMatch())
        return line;
    const def::IUIContext::Connection connection =
        context_ ? context_->getConnection() : def::IUIContext::Connection{};
    // Without a connection format the name stays out of sqlConfigParameters_, so
    // updateParameterAttributes() later adds no start table to this editor.
    if (connection.format.isEmpty())
        return line;

    QStringList parts{QVUXListToQaptEncodedPartsString({"FORMAT", connection.format}, ","),
                      QVUXListToQaptEncodedPartsString({"DATASET", connection.dataset}, ",")};
    if (!connection.parameters.isEmpty())
        parts << QVUXListToQaptEncodedPartsString(
            {"CONNECTION_PARAMS", protectedConnectionParameters(connection)}, ",");
    sqlConfigParameters_ << name;
    QString rewritten = line;
    rewritten.replace(match.capturedStart(1), match.capturedLength(1),
                      match.captured(1) + ";" + parts.join(u';'));
    return rewritten;
}

std::unique_ptr<model::Form> GeneralTab::createParameterQuery(VUXFormat *format)
{
    sqlConfigParameters_.clear();
    attrListParameters_.clear();
    if (!format)
        return std::make_unique<model::Form>(context_);

    const bool postgisWriter =
        !format->isSource() && format->format().compare("postgis", Qt::CaseInsensitive) == 0;
    // The schema's values are used only for its own format; for another one, as after a switch of
    // writer, the defaults are taken.
    const bool ownValues = schema_ && schema_->getKeyword() == format->keyword();

    QStringList lines;
    QStringList enabledOnYes;
    QStringList enabledOnNo;
    QString switchName;
    int switchIndex = -1;
    const QStringList definitions = format->deflineParameters();
    for (int i = 0; i + 1 < definitions.size(); i += 2) {
        QString line = definitions.at(i).trimmed();
        const QString name = settingName(line);
        if (name.isEmpty())
            continue;
        const QString defaultValue = definitions.at(i + 1);
        QString value = ownValues ? schema_->getDeflineParmValue(name) : defaultValue;
        if (value == QLatin1String(QVUXCore::kInactiveString))
            value = defaultValue;

        line = configureSqlEditor(line, name);
        if (postgisWriter && name == "postgis_srid" && line.contains(" FLOAT ")
            && value == "INHERIT_FROM_WRITER")
            value.clear();
        if (line.contains(" DISABLE ")) {
            line = toActiveChoiceLine(line);
            switchName = name;
            // Each parameter adds two lines, the default and then the GUI line, so with 4 lines
            // present the switch's GUI line lands at index 5.
            switchIndex = int(lines.size()) + 1;
        }
        // The markers decide which list a name joins, so they are read before withoutMarkers()
        // removes them below.
        if (line.contains(" DISABLED_ONLY "))
            enabledOnNo << name;
        else if (!line.contains(" ALWAYS_ENABLED "))
            enabledOnYes << name;
        if (line.contains(" ATTRLIST_COMMAS " + name + " "))
            attrListParameters_ << name;
        line = withoutMarkers(line);
        lines << "DEFAULT_MACRO " + name + " " + value << line;
    }
    if (switchIndex >= 0) {
        // Done after the loop because parameters defined after the switch belong in the lists too.
        // One arg() call fills both placeholders in a single pass, so text put in for %1 is not
        // searched for %2.
        lines[switchIndex] = lines.at(switchIndex)
                                 .arg(switchName, "Yes," + enabledOnYes.join(u',') + "%No,"
                                                      + enabledOnNo.join(u','));
    }
    auto form = std::make_unique<model::Form>(context_);
    form->parseGuiLines(lines);
    return form;
}

QVUXQueryView *GeneralTab::createParameterView(model::Form &form)
{
    auto *view = new QVUXQueryView(form, this);
    view->setBackgroundRole(QVUXResourceManager::darkMode() ? QPalette::Mid : QPalette::Base);
    if (QVUXParameter *where = view->parameterNamed(kWhereBuilderParameter)) {
        if (where->lineEdit())
            where->lineEdit()->setDefaultText(tr("Select attribute or enter WHERE clause"));
    }
    if (conserveSpace_) {
        view->conserveHorizontalSpace();
        stopScrolling(view);
    }
    return view;
}

void GeneralTab::conserveHorizontalSpace()
{
    if (QVUXQueryView *view = parameterView()) {
        view->conserveHorizontalSpace();
        stopScrolling(view);
    }
    // The flag makes installParameterView() do the same for views built later.
    conserveSpace_ = true;
}

void GeneralTab::updateLabels()
{
    QString qualifier;
    const QString name = QVUXLocalizedFeatureTypeNameAndQualifierLabel(
        format_ ? format_->format() : QString(), &qualifier);
    if (nameLabel_)
        nameLabel_->setText(name);
    if (qualifierLabel_)
        qualifierLabel_->setText(qualifier);
}

void GeneralTab::splitQualifiedName(QString &name, QString &qualifier)
{
    // Only the first dot splits: public.roads.old gives public and roads.old. With no dot, or with
    // one at the start as in .roads, both strings stay as they are.
    const int dot = name.indexOf(u'.');
    if (dot > 0) {
        qualifier = name.left(dot);
        name = name.mid(dot + 1);
    }
}

void GeneralTab::updateParameterAttributes(const QStringList &attributes, const QString &table)
{
    QVUXQueryView *view = parameterView();
    if (!view)
        return;
    for (const QString &name : std::as_const(attrListParameters_)) {
        if (QVUXParameter *widget = view->parameterNamed(name)) {
            widget->parameter()->setAttributes(attributes);
            widget->updateParametersOrAttributes();
        }
    }
    // Matches a START_TABLE part at the end of the configuration, so that a new table replaces the
    // previous one instead of piling up: a text ending in ;START_TABLE,roads ends in
    // ;START_TABLE,rivers afterwards. An empty table only removes the part.
    static const QRegularExpression startTable(R"((\;START_TABLE\,\S+)$)");
    for (const QString &name : std::as_const(sqlConfigParameters_)) {
        QVUXParameter *widget = view->parameterNamed(name);
        if (!widget)
            continue;
        model::Parameter *parameter = widget->parameter();
        QString config = parameter->configString();
        config.remove(startTable);
        if (!table.isEmpty())
            config += ";START_TABLE," + QVUXQaptEncode(table);
        parameter->setConfigString(config);
        widget->updateFromParameterConfig();
        if (parameter->supportsAttributeReference() && schema_) {
            parameter->setAttributes(schema_->getFanoutAttrList());
            widget->updateParametersOrAttributes();
        }
    }
}

void GeneralTab::refreshFromSchema()
{
    QVUXQueryView *view = parameterView();
    if (!view || !schema_)
        return;
    const model::Form::Values values = view->query()->toDict(model::Form::DisabledValues::Kept);
    for (model::Parameter *parameter : view->query()->parameters()) {
        if (!values.contains(parameter->name()))
            continue;
        parameter->setValue(schema_->getDeflineParmValue(parameter->name()));
        if (QVUXParameter *widget = view->parameterNamed(parameter->name()))
            widget->updateFromParameter();
    }
    updateParameterAttributes(owner_ ? owner_->attributes() : QStringList(), schema_->getName());
}

// Appends one entry for each defined parameter the form holds, in definition order and even if its
// value is unchanged. A null names applies no filter, and a null results skips the values and
// created parameters; changes must not be null.
void GeneralTab::collectParameterChanges(VUXSchema *schema, const QSet<QString> *names,
                                         QList<FeatureTypeParamInfo> *changes,
                                         PromptReturn *results)
{
    VUXFormat *format = owner_ ? owner_->format(schema->getKeyword()) : format_;
    model::Form *form = parameterQuery();
    if (!format || !form)
        return;
    const model::Form::Values values = form->toDict(model::Form::DisabledValues::Inactive);
    const QStringList lines = form->toStringList();
    const QList<def::PublishedParameter> created = form->createdParameters();

    const QStringList definitions = format->deflineParameters();
    for (int i = 0; i + 1 < definitions.size(); i += 2) {
        const QString name = settingName(definitions.at(i));
        if (!values.contains(name) || (names && !names->contains(name)))
            continue;
        const QString oldValue = schema->getDeflineParmValue(name);
        QString newValue = values.value(name);
        // A switched-off parameter arrives as the inactive marker and keeps its old value, so
        // turning it off does not lose what was set; a WHOLE_LINE parameter takes the marker
        // itself.
        if (newValue == QLatin1String(QVUXCore::kInactiveString)
            && !definitions.at(i).contains(" WHOLE_LINE "))
            newValue = oldValue;
        changes->append({name, oldValue, newValue});
    }
    if (!results)
        return;
    for (int i = 1; i < lines.size(); i += 2)
        results->values.insert(lines.at(i - 1), lines.at(i));
    const QString joined = lines.join(u'\n');
    for (const def::PublishedParameter &parameter : created) {
        // A parameter created in the form counts only while some line still refers to it, as
        // $(TABLE) does for TABLE; one whose reference was edited out is dropped.
        if (joined.contains("$(" + parameter.name + ")"))
            results->createdParameters.append(parameter);
    }
}
