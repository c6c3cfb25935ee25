/*
 * Builds and coordinates the tabs that edit one feature type: a general tab for the reader or
 * writer side, user attributes when the format supports them, and format attributes. Construction
 * settles the lookup tables and the current format before it creates the tabs, because each tab is
 * built from that format. Later format changes go through one slot that updates, adds or removes
 * tabs and then announces the change. Without a format or a schema no tab is created, so the
 * methods test the tab pointers before using them. Independently of the tabs, the code also turns
 * a proposed feature type name into one the format accepts.
 */
#include "featuretypes/properties/FeatureTypeProperties.h"

#include "platform/formats/FormatUtil.h"

#include "featuretypes/properties/GeneralTabDestination.h"
#include "featuretypes/properties/GeneralTabNames.h"
#include "featuretypes/properties/GeneralTabSource.h"
#include "featuretypes/tabs/FormatAttributesTab.h"
#include "featuretypes/tabs/UserAttributesTab.h"
#include "paramform/parameter/QVUXParameter.h"
#include "platform/core/Names.h"
#include "platform/core/Paths.h"
#include "platform/core/QVUXLogManager.h"
#include "platform/core/QVUXResourceManager.h"
#include "platform/core/Session.h"
#include "platform/core/Strings.h"
#include "platform/paramdef/IUIContext.h"
#include "platform/parammodel/validators/ValidateFields.h"
#include "platform/schema/AttributeNameLegalizer.h"
#include "platform/schema/VUXFormat.h"
#include "platform/schema/VUXSchema.h"

#include <QRegularExpression>
#include <QTabWidget>
#include <QVBoxLayout>

namespace model = ui::param::model;

namespace {

constexpr char kGeneralIcon[] = ":/images/format_parameter.png";
constexpr char kWriterIcon[] = ":/images/writer_feat_type.png";
constexpr char kMissingIcon[] = ":/images/parameter_missing.png";
constexpr char kAttributeIcon[] = ":/images/attribute_source.png";
/// A script that keeps giving taken names is given up on.
constexpr int kMaximumValidationRounds = 1000;

// A rule other than the two known cases leaves the letters unrestricted.
QVUXNameCase nameCase(unsigned rule)
{
    if (rule == AttributeNameLegalizer::CaseUpper)
        return QVUXNameCase::Upper;
    if (rule == AttributeNameLegalizer::CaseLower)
        return QVUXNameCase::Lower;
    return QVUXNameCase::Any;
}

} // namespace

FeatureTypeProperties::FeatureTypeProperties(VUXSchema *schema,
                                             const QList<VUXSchema *> &otherSchemas,
                                             const QList<VUXFormat *> &formats,
                                             const QList<VUXFormat *> &readers, bool isReader,
                                             ui::param::def::IUIContext *context,
                                             IVUXSession *session, QWidget *parent)
    : QWidget(parent)
    , schema_(schema)
    , session_(session)
    , otherSchemas_(otherSchemas)
    , formats_(formats)
    , readers_(readers)
    , context_(context)
    , isReader_(isReader)
{
    initialize();
}

// No other feature types are passed here, so validateFeatureTypeName finds no taken names and
// schema() can only return the edited one.
FeatureTypeProperties::FeatureTypeProperties(VUXSchema *schema, VUXFormat *format, bool isReader,
                                             ui::param::def::IUIContext *context,
                                             IVUXSession *session, QWidget *parent)
    : QWidget(parent)
    , schema_(schema)
    , session_(session)
    , formats_{format}
    , context_(context)
    , isReader_(isReader)
{
    if (context_) {
        readers_ = context_->createReaderFormats();
        // Set only on this path; readers handed to the other constructor stay with the caller.
        ownsReaders_ = true;
    }
    initialize();
}

// Qt would delete the child tab widget only in the QWidget destructor, after this body has already
// deleted the readers. The explicit delete brings it forward, and also takes the widget off the
// parent's child list, so it is not deleted twice.
FeatureTypeProperties::~FeatureTypeProperties()
{
    // The tabs refer to the formats, so they go first.
    delete tabWidget_;
    if (ownsReaders_)
        qDeleteAll(readers_);
}

void FeatureTypeProperties::initialize()
{
    // Nulls go first, since the loops below and the later use of formats_.first() dereference the
    // entries.
    formats_.removeAll(nullptr);
    readers_.removeAll(nullptr);
    for (VUXFormat *format : std::as_const(formats_)) {
        formatsByKeyword_.insert(format->keyword(), format);
        formatsByDescription_.insert(format->description(), format);
    }
    for (VUXFormat *reader : std::as_const(readers_)) {
        readersByKeyword_.insert(reader->keyword(), reader);
        // Both kinds share the table of descriptions, and a reader replaces a format with the same
        // description. The keyword tables are separate, so one keyword can name a format and a
        // reader at once.
        formatsByDescription_.insert(reader->description(), reader);
    }
    // A feature type of a format that the editor does not know is edited with the first one.
    format_ = schema_ ? format(schema_->getKeyword()) : nullptr;
    if (!format_ && !formats_.isEmpty())
        format_ = formats_.first();
    hasParameters_ = format_ && !format_->deflineParameters().isEmpty();
    hasUserAttrs_ = format_ && format_->supportsDeflineAttrs();
    setupUi();
}

void FeatureTypeProperties::setupUi()
{
    // Created before the early return below, so the methods that use tabWidget_ without a test
    // work on an empty editor too.
    tabWidget_ = new QTabWidget(this);
    tabWidget_->setTabShape(QTabWidget::Rounded);
    tabWidget_->setUsesScrollButtons(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabWidget_);
    if (!format_ || !schema_)
        return;

    // The general tab is added first and keeps index 0, which updateGeneralTabIcon and the
    // insertion at index 1 in onFormatChange rely on.
    GeneralTab *general = nullptr;
    if (isReader_) {
        sourceTab_ = new GeneralTabSource(format_, schema_, context_, this);
        general = sourceTab_;
        tabWidget_->addTab(sourceTab_, QVUXResourceManager::getIcon(kGeneralIcon),
                           tr("Parameters"));
    } else {
        destTab_ = new GeneralTabDestination(format_, schema_, context_, this);
        general = destTab_;
        tabWidget_->addTab(destTab_, QVUXResourceManager::getIcon(kWriterIcon), tr("Parameters"));
        connect(destTab_, &GeneralTabDestination::formatChanged, this,
                &FeatureTypeProperties::onFormatChange);
    }
    connect(general->validateFields(), &model::Validator::validChanged, this,
            &FeatureTypeProperties::updateGeneralTabIcon);
    // validChanged reports only later changes, so the starting state is read once by hand.
    updateGeneralTabIcon(general->validateFields()->isValid());
    connect(general, &GeneralTab::parameterChanged, this, &FeatureTypeProperties::parameterChanged);

    if (hasUserAttrs_)
        addUserAttributesTab(tabWidget_->count());
    formatAttrsTab_ = new FormatAttributesTab(format_, schema_, this);
    tabWidget_->addTab(formatAttrsTab_, QVUXResourceManager::getIcon(kAttributeIcon),
                       tr("Format Attributes"));
    connect(formatAttrsTab_, &FormatAttributesTab::parameterChanged, this,
            &FeatureTypeProperties::parameterChanged);
    // Connected last: QTabWidget emits currentChanged when its first tab is added, and onTabChange
    // would then run on a half-built editor and mark the parameters as edited.
    connect(tabWidget_, &QTabWidget::currentChanged, this, &FeatureTypeProperties::onTabChange);
}

void FeatureTypeProperties::addUserAttributesTab(int index)
{
    userAttrsTab_ = new UserAttributesTab(format_, schema_, context_, this);
    tabWidget_->insertTab(index, userAttrsTab_, QVUXResourceManager::getIcon(kAttributeIcon),
                          tr("User Attributes"));
    connect(userAttrsTab_, &UserAttributesTab::parameterChanged, this,
            &FeatureTypeProperties::parameterChanged);
}

GeneralTab *FeatureTypeProperties::generalTab() const
{
    if (sourceTab_)
        return sourceTab_;
    return destTab_;
}

// Gives null for an unknown keyword, which initialize uses to fall back to the first format.
// Readers are not searched.
VUXFormat *FeatureTypeProperties::format(const QString &keyword) const
{
    return formatsByKeyword_.value(keyword);
}

VUXFormat *FeatureTypeProperties::formatFromDescription(const QString &description) const
{
    return formatsByDescription_.value(description);
}

QString FeatureTypeProperties::keyword() const
{
    return format_ ? format_->keyword() : QString();
}

VUXSchema *FeatureTypeProperties::schema(const QString &keyword) const
{
    if (schema_ && schema_->getKeyword() == keyword)
        return schema_;
    // The edited feature type takes precedence; among the others the first with the keyword is
    // returned.
    for (VUXSchema *other : otherSchemas_) {
        if (other->getKeyword() == keyword)
            return other;
    }
    return nullptr;
}

QStringList FeatureTypeProperties::userAttributes() const
{
    return userAttrsTab_ ? userAttrsTab_->userAttributes() : QStringList();
}

QStringList FeatureTypeProperties::formatAttributes() const
{
    return formatAttrsTab_ ? formatAttrsTab_->exposedAttributes() : QStringList();
}

QStringList FeatureTypeProperties::attributes() const
{
    // The sort runs over the joined list, so user and format attributes end up mixed by name, not
    // in two blocks.
    QStringList all = userAttributes() + formatAttributes();
    QVUXSortStringList(all, QVUXSortOrder::CaseInsensitive);
    return all;
}

// A tab that does not exist counts as valid, so an editor without tabs is valid. The format
// attributes tab has no say.
bool FeatureTypeProperties::valid() const
{
    const GeneralTab *general = generalTab();
    if (general && !general->validateFields()->isValid())
        return false;
    // The table says itself what is wrong with it.
    return !userAttrsTab_ || userAttrsTab_->valid();
}

model::ValidateFields *FeatureTypeProperties::validatedFields() const
{
    const GeneralTab *general = generalTab();
    return general ? general->validateFields() : nullptr;
}

int FeatureTypeProperties::currentTabIndex() const
{
    return tabWidget_->currentIndex();
}

void FeatureTypeProperties::setIndex(int index)
{
    tabWidget_->setCurrentIndex(index);
}

QList<model::Form *> FeatureTypeProperties::parameterQueries() const
{
    if (!destTab_)
        return {};
    return {destTab_->generalQuery(), destTab_->parameterQuery()};
}

QVUXParameter *FeatureTypeProperties::writerFeatureTypeNameParameter() const
{
    return destTab_ ? destTab_->nameWidget() : nullptr;
}

QVUXParameter *FeatureTypeProperties::writerFeatureTypeQualifierParameter() const
{
    return destTab_ ? destTab_->qualifierWidget() : nullptr;
}

// Answers from a tab other than the asking one, so that a tab learns its counterpart's state and
// not its own. The writer's general tab is preferred: the user attributes tab gets its answer from
// there, and the general tab gets its answer from the user attributes tab.
bool FeatureTypeProperties::dynamicSchema(QWidget *askingTab) const
{
    if (destTab_ && destTab_ != askingTab)
        return destTab_->dynamicSchemaChecked();
    if (userAttrsTab_ && userAttrsTab_ != askingTab)
        return userAttrsTab_->dynamicChosen();
    return false;
}

QVUXStringPairList FeatureTypeProperties::helpContexts() const
{
    QVUXStringPairList contexts;
    if (context_) {
        if (const auto topic = context_->getHelpTopic())
            contexts.append({topic->topic, topic->title});
    }
    // Being static, both titles are translated once, at the first call, and keep that language
    // afterwards.
    static const QString readerTitle = tr("How to Edit Reader Feature Type Parameters");
    static const QString writerTitle = tr("How to Edit Writer Feature Type Parameters");
    using HelpType = ui::param::model::FormatUtil::HelpContentType;
    // The format decides the side when there is one; isReader_ is only the fallback. A reader's
    // user attributes tab, for example, yields the general page "lmh_reader_ftprops_user".
    const bool reader = format_ ? format_->isSource() : isReader_;
    const QString title = reader ? readerTitle : writerTitle;
    const QString side = reader ? "lmh_reader_ftprops" : "lmh_writer_ftprops";
    // The format's own page comes before the general one.
    const auto formatPage = [this](HelpType type, const QString &pageTitle) {
        const QString name = format_ ? format_->format() : QString();
        return QVUXStringPair(ui::param::model::FormatUtil::instance()->helpContext(name, type),
                              pageTitle);
    };
    QWidget *current = tabWidget_->currentWidget();
    if (current && current == generalTab()) {
        contexts.append(formatPage(
            reader ? HelpType::ReaderFeatureTypeParameters : HelpType::WriterFeatureTypeParameters,
            tr("Format %1 Feature Type Parameters").arg(reader ? tr("Reader") : tr("Writer"))));
        contexts.append({side, title});
    } else if (current && current == userAttrsTab_) {
        contexts.append(formatPage(HelpType::UserAttributes, tr("Format User Attributes")));
        contexts.append({side + "_user", title});
    } else if (current && current == formatAttrsTab_) {
        contexts.append(formatPage(HelpType::FormatAttributes,
                                   tr("Format Attributes (Feature Representation)")));
        contexts.append({side + "_format", title});
    }
    return contexts;
}

// The first source of rules that applies decides: expression, fixed list, script, then the
// format's character, case, length and reserved word rules. The result can be empty when a fixed
// list has no free name left.
QString FeatureTypeProperties::validateFeatureTypeName(const VUXFormat *format,
                                                       const QString &name) const
{
    if (!format)
        return name.trimmed();
    QSet<QString> taken;
    for (const VUXSchema *other : otherSchemas_) {
        // Names collide only within the same keyword; the same name under another writer is no
        // conflict.
        if (other->getKeyword() == format->keyword())
            taken.insert(other->getName());
    }
    const QString candidate = name.trimmed();
    // Tested before any rule, since the rules could alter the text of the expression.
    if (QVUXIsVariableExpression(candidate))
        return candidate;

    const QStringList allowed = format->allowedFeatureTypes();
    if (!allowed.isEmpty()) {
        if (allowed.contains(candidate) && !taken.contains(candidate))
            return candidate;
        // An unknown or taken name gives way to the first free one. With "points" and "lines"
        // allowed and "points" taken, both "points" and "roads" become "lines".
        for (const QString &free : allowed) {
            if (!taken.contains(free))
                return free;
        }
        return {};
    }
    // A rejected script name comes back as an empty path, so the built-in rules below take over.
    if (const QString script = validationScriptPath(format->featTypeValidationScript());
        !script.isEmpty())
        return runValidationScript(script, candidate, taken);

    QVUXNameRules rules;
    rules.invalidCharacters = format->featureTypeInvalidChars();
    rules.letterCase = nameCase(format->featureTypeCase());
    const QStringList reserved = format->featureTypeReservedWords();
    rules.reservedWords = QSet<QString>(reserved.begin(), reserved.end());
    rules.maxLength = format->featureTypeMaxLength();
    rules.maxLengthIncludesPrefix = format->featureTypeMaxLengthIncludesPrefix();
    return QVUXValidObjectName(candidate, rules, taken, "_");
}

QString FeatureTypeProperties::validationScriptPath(const QString &script)
{
    if (script.isEmpty())
        return {};
    // A format file may be a user's own: its script stays a plain file of the metafile folder.
    static const QRegularExpression unsafe(R"([/\\{}\[\]]|\.\.)");
    if (script.contains(unsafe)) {
        QVUXLogManager::instance()->logWarning(
            tr("The feature type name validation script '%1' was not run: it names no file of "
               "the metafile folder.")
                .arg(script));
        return {};
    }
    // The parts are joined without a separator, so the home path must end with one.
    return QVUXVuxHome() + "metafile/" + script;
}

// Alternates between the script and the search for an unused name until a name satisfies both. If
// "road" is taken and the script returns it unchanged, round 0 replaces it with a new name and
// round 1 gives that name to the script, because it may break the script's own rules.
QString FeatureTypeProperties::runValidationScript(const QString &script, const QString &name,
                                                   const QSet<QString> &taken) const
{
    IVUXSession *session = session_ ? session_ : QVUXGetSession();
    IVUXMacroEvaluator *evaluator = session ? session->createMacroEvaluator() : nullptr;
    // The evaluator is null without a session as well, so this one test also guarantees the
    // session used for the release below.
    if (!evaluator)
        return name;
    QString result = name;
    for (int round = 0; round < kMaximumValidationRounds; ++round) {
        // The last argument is true in the first round only. An empty answer keeps the current
        // name.
        const QString answer = evaluator->validateName(script, result, round == 0);
        if (!answer.isEmpty())
            result = answer;
        if (!taken.contains(result))
            break;
        result = QVUXFindNewName(result, taken, 0, "_");
    }
    // The loop is left only by break or by its limit, so the evaluator always gets back to the
    // session that created it.
    session->releaseMacroEvaluator(evaluator);
    return result;
}

void FeatureTypeProperties::editAttribute(const QString &name, bool formatAttribute)
{
    if (formatAttribute && formatAttrsTab_) {
        formatAttrsTab_->setAttributeToEdit(name);
        // Only remembered here; showEvent brings the tab to the front the next time the editor is
        // shown.
        tabToShow_ = formatAttrsTab_;
    } else if (userAttrsTab_) {
        userAttrsTab_->setAttributeToEdit(name);
        tabToShow_ = userAttrsTab_;
    }
}

void FeatureTypeProperties::editParameter(const QString &name)
{
    if (GeneralTab *general = generalTab()) {
        general->setFocusParameter(name);
        tabToShow_ = general;
    }
}

// The asking tab is left out because it already has the new source and would otherwise be handed
// its own change.
void FeatureTypeProperties::setSchemaSource(AttributeSource source, QWidget *askingTab)
{
    if (destTab_ && destTab_ != askingTab)
        destTab_->setSchemaSource(source);
    if (userAttrsTab_ && userAttrsTab_ != askingTab)
        userAttrsTab_->setSchemaSource(source);
    if (formatAttrsTab_ && formatAttrsTab_ != askingTab)
        formatAttrsTab_->setSchemaSource(source);
}

void FeatureTypeProperties::resizeUserAttributeTableColumnsToContents()
{
    if (userAttrsTab_)
        userAttrsTab_->resizeTableColumns();
}

void FeatureTypeProperties::conserveHorizontalSpace()
{
    if (GeneralTab *general = generalTab())
        general->conserveHorizontalSpace();
}

void FeatureTypeProperties::updateHelp()
{
    emit helpContextChanged(helpContexts());
}

void FeatureTypeProperties::updateGeneralTabIcon(bool valid)
{
    tabWidget_->setTabIcon(
        0, QVUXResourceManager::getIcon(QString::fromLatin1(valid ? kGeneralIcon : kMissingIcon)));
}

void FeatureTypeProperties::onTabChange()
{
    // Moving to the general tab marks the parameters as edited, and the attribute names are
    // refreshed since they may have changed on the user attributes tab meanwhile.
    if (tabWidget_->currentWidget() == generalTab() && schema_) {
        schema_->setDeflineParmsEdited(true);
        refreshFormatParameters();
    }
    updateHelp();
}

void FeatureTypeProperties::refreshFormatParameters()
{
    GeneralTab *general = generalTab();
    if (!general)
        return;
    QStringList names = userAttributes();
    QVUXSortStringList(names, QVUXSortOrder::CaseInsensitive);
    general->updateParameterAttributes(names, general->qualifiedName());
}

void FeatureTypeProperties::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (tabToShow_) {
        // The exchange clears the request, so a later hide and show keeps whichever tab the user
        // has chosen since.
        tabWidget_->setCurrentWidget(std::exchange(tabToShow_, nullptr));
    }
    // Needed even after the tab switch above: currentChanged is not emitted when the requested tab
    // is already current, and onTabChange refreshes only for the general tab.
    refreshFormatParameters();
    updateHelp();
}

void FeatureTypeProperties::onFormatChange(VUXFormat *newFormat)
{
    // Formats are compared by keyword, so another object with the current keyword changes nothing
    // and emits no signal.
    if (!newFormat || (format_ && newFormat->keyword() == format_->keyword()))
        return;
    format_ = newFormat;
    hasParameters_ = !format_->deflineParameters().isEmpty();
    hasUserAttrs_ = format_->supportsDeflineAttrs();
    if (destTab_) {
        destTab_->changeFormat(format_);
        // Set by hand, so the icon is right even if the format change emitted no validChanged.
        updateGeneralTabIcon(destTab_->validateFields()->isValid());
    }
    // Support before and after the change gives the cases: the tab is kept and switched, removed,
    // created, or, with support in neither format, left absent.
    if (userAttrsTab_ && hasUserAttrs_) {
        userAttrsTab_->changeFormat(format_);
    } else if (userAttrsTab_) {
        // removeTab takes the page out without deleting it, hence the delete. The member is
        // already null when the destructor runs, so nothing reaches the tab through it.
        tabWidget_->removeTab(tabWidget_->indexOf(userAttrsTab_));
        delete std::exchange(userAttrsTab_, nullptr);
    } else if (hasUserAttrs_) {
        // Index 1 puts the tab between the general and the format attributes tab, the same place
        // as in setupUi.
        addUserAttributesTab(1);
    }
    if (formatAttrsTab_)
        formatAttrsTab_->changeFormat(format_);
    // Runs once the attribute tabs stand at the new format or are gone.
    if (destTab_)
        destTab_->updateAttributeLists();
    emit formatChanged();
}

void FeatureTypeProperties::setFormats(const QList<VUXFormat *> &newFormats)
{
    if (newFormats.isEmpty())
        return;
    formats_ = newFormats;
    formats_.removeAll(nullptr);
    for (VUXFormat *format : std::as_const(formats_)) {
        formatsByKeyword_.insert(format->keyword(), format);
        formatsByDescription_.insert(format->description(), format);
    }
    if (isReader_ || !destTab_)
        return;
    destTab_->setFormats(formats_);
    // The first format becomes current even if the present one is also in the list: editing with B
    // and receiving A, B switches to A. The list is tested again because it may have held nothing
    // but nulls.
    if (!formats_.isEmpty())
        onFormatChange(formats_.first());
}

void FeatureTypeProperties::notifyMergeEnabled(bool enabled)
{
    // A merged feature type reads all attributes; the choice comes back when merging stops.
    if (!userAttrsTab_)
        return;
    // The test is for a saved choice being present, not for its value, so a saved false counts
    // too. Starting from true, the first call saves true and sets false; a repeated call is
    // ignored, or it would overwrite the saved true with the forced false. Switching merging off
    // restores true and empties the store.
    if (enabled && !savedAttrsToRead_) {
        savedAttrsToRead_ = userAttrsTab_->exposedAttributesChosen();
        userAttrsTab_->setExposedAttributesChosen(false);
    } else if (!enabled && savedAttrsToRead_) {
        userAttrsTab_->setExposedAttributesChosen(*std::exchange(savedAttrsToRead_, std::nullopt));
    }
}
