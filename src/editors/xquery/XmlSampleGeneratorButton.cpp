#include "editors/xquery/XmlSampleGeneratorButton.h"

#include "editors/xquery/XsdSampler.h"
#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/QVUXQueryDialog.h"
#include "platform/connections/network/WebReply.h"
#include "platform/core/QVUXLogManager.h"
#include "platform/core/Qapt.h"
#include "platform/parammodel/Form.h"
#include "platform/widgets/codeeditor/QVUXCodeDialog.h"
#include "platform/widgets/dialogs/QVUXDialog.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"
#include "platform/widgets/dialogs/QVUXProgressDialog.h"
#include "platform/widgets/dialogs/ScopedDialog.h"
#include "platform/widgets/selection/QVUXSelectionWidget.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QThread>
#include <QVBoxLayout>

#include <atomic>
#include <memory>

using ui::param::model::Form;

namespace {

constexpr char kSchemaLocation[] = "SCHEMA_LOCATION";
constexpr char kPathToElement[] = "PATH_TO_ELEMENT";
constexpr char kNamesToExclude[] = "NAMES_TO_EXCLUDE";
constexpr char kOptionalAttributes[] = "GENERATE_OPTIONAL_ATTRIBUTES";
constexpr char kOptionalElements[] = "GENERATE_OPTIONAL_ELEMENTS";
constexpr char kSubstitutions[] = "SUBSTITUTION_GROUP_OPTIONS";
constexpr char kChoices[] = "CHOICE_OPTIONS";
constexpr char kComments[] = "GENERATE_COMMENTS";

constexpr char kMultipleTopLevel[] = "multiple_top_level_elements";
constexpr char kAbstractPath[] = "abstract_path_result";

struct Choice
{
    const char *display;
    const char *value;
};

constexpr Choice kYesNo[] = {{QT_TRANSLATE_NOOP("XmlSampleGeneratorButton", "Yes"), "YES"},
                             {QT_TRANSLATE_NOOP("XmlSampleGeneratorButton", "No"), "NO"}};
constexpr Choice kMembers[] = {
    {QT_TRANSLATE_NOOP("XmlSampleGeneratorButton", "Generate first member only"), "FIRST"},
    {QT_TRANSLATE_NOOP("XmlSampleGeneratorButton", "Generate all members"), "ALL"},
    {QT_TRANSLATE_NOOP("XmlSampleGeneratorButton", "Generate no members"), "NONE"}};
constexpr Choice kOptions[] = {
    {QT_TRANSLATE_NOOP("XmlSampleGeneratorButton", "Generate first options only"), "FIRST"},
    {QT_TRANSLATE_NOOP("XmlSampleGeneratorButton", "Generate all options"), "ALL"},
    {QT_TRANSLATE_NOOP("XmlSampleGeneratorButton", "Generate no options"), "NONE"}};

struct Option
{
    const char *name;
    const char *prompt;
    const Choice *choices;
    int choiceCount;
    const char *defaultValue;
};

constexpr Option kGeneratorOptions[] = {
    {kOptionalAttributes,
     QT_TRANSLATE_NOOP("XmlSampleGeneratorButton", "Generate Optional Attributes"), kYesNo, 2,
     "YES"},
    {kOptionalElements, QT_TRANSLATE_NOOP("XmlSampleGeneratorButton", "Generate Optional Elements"),
     kYesNo, 2, "YES"},
    {kSubstitutions, QT_TRANSLATE_NOOP("XmlSampleGeneratorButton", "Abstract Substitution Groups"),
     kMembers, 3, "FIRST"},
    {kChoices, QT_TRANSLATE_NOOP("XmlSampleGeneratorButton", "Schema Choice Elements"), kOptions, 3,
     "FIRST"},
    {kComments, QT_TRANSLATE_NOOP("XmlSampleGeneratorButton", "Annotate XML with Comments"), kYesNo,
     2, "YES"},
};

QString translated(const char *text)
{
    return XmlSampleGeneratorButton::tr(text);
}

QString choiceList(const Option &option)
{
    QStringList pairs;
    for (int index = 0; index < option.choiceCount; ++index) {
        const Choice &choice = option.choices[index];
        pairs.append(QVUXQaptEncode(translated(choice.display)) + ','
                     + QLatin1String(choice.value));
    }
    return pairs.join('%');
}

XmlSampleOptions::Members membersOf(const QString &value)
{
    if (value == "ALL")
        return XmlSampleOptions::Members::All;
    if (value == "NONE")
        return XmlSampleOptions::Members::None;
    return XmlSampleOptions::Members::First;
}

XmlSampleOptions optionsFrom(const Form &form)
{
    const auto value = [&form](const char *name) {
        const auto *parameter = form.parameterByName(QLatin1String(name));
        return parameter ? parameter->value() : QString();
    };
    static const QRegularExpression separators("[,\\s]+");
    return {.schemaLocation = value(kSchemaLocation),
            .pathToElement = value(kPathToElement),
            .namesToExclude = value(kNamesToExclude).split(separators, Qt::SkipEmptyParts),
            .optionalAttributes = value(kOptionalAttributes) != "NO",
            .optionalElements = value(kOptionalElements) != "NO",
            .substitutions = membersOf(value(kSubstitutions)),
            .choices = membersOf(value(kChoices)),
            .comments = value(kComments) != "NO"};
}

constexpr qint64 kMaxDownloadSize = 64 * 1024 * 1024;
constexpr int kTransferTimeout = 60 * 1000;
constexpr int kMaxRedirects = 5;
constexpr unsigned long kWorkerPollMs = 20;

/// Reads schemas from the network while a progress dialog offers to cancel. Once cancelled, it
/// reads nothing more.
class SchemaDownloads
{
public:
    explicit SchemaDownloads(QWidget *parent)
        : parent_(parent)
    {}

    bool cancelled() const { return cancelled_; }

    std::optional<QByteArray> operator()(const QUrl &url, QString &error)
    {
        if (cancelled_)
            return std::nullopt;
        WebReply download({.url = url,
                           .redirects = network::Redirects::NoLessSafe,
                           .maxRedirects = kMaxRedirects,
                           .transferTimeoutMs = kTransferTimeout});
        WebReply *reply = &download;

        bool tooLarge = false;
        QObject::connect(reply, &WebReply::downloadProgress, reply,
                         [reply, &tooLarge](qint64 received, qint64) {
                             if (received > kMaxDownloadSize) {
                                 tooLarge = true;
                                 reply->abort();
                             }
                         });
        const QPointer progress = new QVUXProgressDialog(
            translated(QT_TRANSLATE_NOOP("XmlSampleGeneratorButton", "Read Schema")),
            translated(QT_TRANSLATE_NOOP("XmlSampleGeneratorButton", "Reading %1..."))
                .arg(url.toDisplayString()),
            parent_);
        QObject::connect(reply, &WebReply::finished, progress, &QDialog::accept);
        const bool finished = progress->exec() == QDialog::Accepted;
        delete progress;
        if (!finished) {
            cancelled_ = true;
            return std::nullopt;
        }
        if (tooLarge || reply->failure() != network::Failure::None) {
            error = tooLarge
                        ? QStringLiteral("The schema is too large: %1").arg(url.toDisplayString())
                        : QStringLiteral("%1: %2").arg(url.toDisplayString(), reply->errorString());
            return std::nullopt;
        }
        return reply->readAll();
    }

private:
    QPointer<QWidget> parent_;
    bool cancelled_ = false;
};

XmlSampleGeneratorButton::Sampler &sampler()
{
    static XmlSampleGeneratorButton::Sampler chosen;
    return chosen;
}

/// A sample made on a worker thread while the window stays live and offers to cancel. What the
/// worker needs from the network it asks the GUI thread for.
struct Generation
{
    explicit Generation(QWidget *parent)
        : downloads(parent)
    {}

    std::atomic_bool cancelled = false;
    SchemaDownloads downloads;
    XmlSample sample;
};

/// Runs the sampler off the GUI thread. Null when the user cancelled; the work has then ended
/// too, as the sampler stops at its next step once it is asked to.
std::unique_ptr<Generation> generateOffTheGuiThread(const XmlSampleOptions &options,
                                                    QWidget *parent)
{
    auto generation = std::make_unique<Generation>(parent);
    Generation *state = generation.get();
    QObject relay;
    const XsdSampler::Fetch fetch = [state, &relay](const QUrl &url, QString &error) {
        std::optional<QByteArray> document;
        QMetaObject::invokeMethod(
            &relay,
            [&] {
                if (!state->cancelled)
                    document = state->downloads(url, error);
            },
            Qt::BlockingQueuedConnection);
        return document;
    };
    const XsdSampler::Stop stop = [state] { return state->cancelled.load(); };
    const XmlSampleGeneratorButton::Sampler generate =
        sampler() ? sampler() : XmlSampleGeneratorButton::Sampler(&XsdSampler::generate);
    const std::unique_ptr<QThread> worker(QThread::create([state, options, fetch, stop, generate] {
        state->sample = generate(options, fetch, stop);
    }));

    const QPointer progress = new QVUXProgressDialog(
        translated(QT_TRANSLATE_NOOP("XmlSampleGeneratorButton", "Generate XML")),
        translated(QT_TRANSLATE_NOOP("XmlSampleGeneratorButton", "Generating a sample of %1..."))
            .arg(options.schemaLocation),
        parent);
    QObject::connect(worker.get(), &QThread::finished, progress, &QDialog::accept);
    worker->start();
    const bool finished = progress->exec() == QDialog::Accepted;
    delete progress;
    if (!finished)
        generation->cancelled = true;
    // A fetch under way waits for this thread, which answers it while it waits in turn.
    while (!worker->wait(kWorkerPollMs))
        QCoreApplication::sendPostedEvents(&relay);
    if (!finished)
        return nullptr;
    return generation;
}

/// Replaces the editor's text so that the user can undo it.
void replaceText(QVUXCodeEditor &editor, const QString &text)
{
    QTextCursor cursor = editor.textEdit()->textCursor();
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
    editor.textEdit()->setTextCursor(cursor);
}

} // namespace

XmlSampleGeneratorButton::XmlSampleGeneratorButton(QWidget *parent)
    : QVUXPushButton("GenerateXmlSample", tr("Generate..."), parent)
{
    connect(this, &QPushButton::clicked, this, &XmlSampleGeneratorButton::onClicked);
}

void XmlSampleGeneratorButton::onClicked()
{
    const QPointer<QVUXCodeDialog> dialog = qobject_cast<QVUXCodeDialog *>(window());
    if (!dialog)
        return;
    const QPointer guard(this);

    QString path;
    for (;;) {
        const XmlSampleResult result = generateSample(dialog, rememberedValues_, path);
        if (!guard || !dialog || result.accepted != 1)
            return;
        switch (result.outcome) {
        case XmlSampleResult::Generated:
            replaceText(*dialog->codeEditor(), result.sampleText);
            return;
        case XmlSampleResult::Failed:
            QVUXMessageBox::showInformation(dialog, tr("An error occurred while generating XML."),
                                            tr("Refer to the translation log for more details."),
                                            {});
            return;
        case XmlSampleResult::FurtherInput:
            path = choosePath(dialog, result.errorCode, result.elementNames, result.elementPaths);
            if (!guard || !dialog)
                return;
            rememberedValues_ = result.parameterValues;
            break;
        default:
            return;
        }
    }
}

XmlSampleResult XmlSampleGeneratorButton::generateSample(QWidget *codeDialog,
                                                         const Values &remembered,
                                                         const QString &elementPath)
{
    QStringList lines;
    buildParameterLines(remembered, elementPath, lines);
    Form form(lines);

    XmlSampleResult result;
    {
        const ScopedDialog<QVUXQueryDialog> dialog(form, codeDialog);
        dialog->setWindowIcon(QVUXParameter::icon(QVUXParameter::Icon::TextEditor));
        dialog->setWindowTitle(tr("XMLTemplateGenerator Parameters"));
        if (!dialog.accepted())
            return result;
    }
    result.accepted = 1;

    const std::unique_ptr<Generation> generation =
        generateOffTheGuiThread(optionsFrom(form), codeDialog);
    if (!generation || generation->downloads.cancelled()) {
        result.accepted = 0;
        return result;
    }
    const XmlSample &sample = generation->sample;
    switch (sample.outcome) {
    case XmlSample::Outcome::Generated:
        result.outcome = XmlSampleResult::Generated;
        result.sampleText = sample.text;
        break;
    case XmlSample::Outcome::NeedsPath:
        result.outcome = XmlSampleResult::FurtherInput;
        result.elementNames = sample.elementNames;
        result.elementPaths = sample.elementPaths;
        result.errorCode = sample.errorCode;
        result.parameterValues = form.toDict(Form::DisabledValues::Kept);
        break;
    case XmlSample::Outcome::Failed:
        QVUXLogManager::instance()->logError(
            tr("The XML sample could not be generated: %1").arg(sample.failure));
        break;
    case XmlSample::Outcome::Cancelled:
        result.accepted = 0;
        break;
    }
    return result;
}

void XmlSampleGeneratorButton::setSampler(Sampler chosen)
{
    sampler() = std::move(chosen);
}

void XmlSampleGeneratorButton::buildParameterLines(const Values &remembered,
                                                   const QString &elementPath, QStringList &lines)
{
    lines.append(QStringLiteral("GUI NAMEDGROUP SCHEMA_GROUP "
                                "SCHEMA_LOCATION%PATH_TO_ELEMENT%NAMES_TO_EXCLUDE ")
                 + tr("Schema"));
    if (remembered.contains(kSchemaLocation))
        lines.append(QStringLiteral("DEFAULT_VALUE SCHEMA_LOCATION ")
                     + remembered.value(kSchemaLocation));
    lines.append(QStringLiteral("GUI FILE_OR_URL SCHEMA_LOCATION XSD_Files|*.xsd|All_Files|* ")
                 + tr("Schema Location"));
    if (!elementPath.isEmpty())
        lines.append(QStringLiteral("DEFAULT_VALUE PATH_TO_ELEMENT ") + elementPath);
    lines.append(QStringLiteral("GUI OPTIONAL WHOLE_LINE TEXT_OR_ATTR PATH_TO_ELEMENT ")
                 + tr("Path to Element:"));
    if (remembered.contains(kNamesToExclude))
        lines.append(QStringLiteral("DEFAULT_VALUE NAMES_TO_EXCLUDE ")
                     + remembered.value(kNamesToExclude));
    lines.append(QStringLiteral("GUI OPTIONAL WHOLE_LINE TEXT_OR_ATTR NAMES_TO_EXCLUDE ")
                 + tr("Names to Exclude"));
    lines.append(QStringLiteral("GUI NAMEDGROUP GENERATOR_OPTIONS_GROUP "
                                "GENERATE_OPTIONAL_ATTRIBUTES%GENERATE_OPTIONAL_ELEMENTS%"
                                "SUBSTITUTION_GROUP_OPTIONS%CHOICE_OPTIONS%GENERATE_COMMENTS ")
                 + tr("XML Generation"));
    for (const Option &option : kGeneratorOptions) {
        const QString name = QLatin1String(option.name);
        lines.append(QStringLiteral("DEFAULT_VALUE ") + name + ' '
                     + remembered.value(name, QLatin1String(option.defaultValue)));
        lines.append(QStringLiteral("GUI LOOKUP_CHOICE ") + name + ' ' + choiceList(option) + ' '
                     + translated(option.prompt));
    }
}

QString XmlSampleGeneratorButton::choosePath(QWidget *parent, const QString &errorCode,
                                             const QStringList &names, const QStringList &paths)
{
    const QString name = chooseElement(parent, errorCode, names);
    if (name.isEmpty() || names.isEmpty())
        return {};
    const int index = names.indexOf(name);
    return index >= 0 && index < paths.size() ? paths[index] : QString();
}

QString XmlSampleGeneratorButton::chooseElement(QWidget *parent, const QString &errorCode,
                                                const QStringList &names)
{
    const ScopedDialog<QVUXDialog> dialog(parent);
    auto *list =
        new QVUXSelectionWidget({.singleSelection = true, .keepOrder = true}, dialog.get());
    list->setItems(names);

    QString message;
    if (errorCode == QLatin1String(kMultipleTopLevel))
        message = tr("This schema has more than one top level element.<br/>Please select one of "
                     "the following elements to generate:");
    else if (errorCode == QLatin1String(kAbstractPath))
        message = tr("The given path resulted was resolved to an abstract element.<br/>Please "
                     "select one of the following concrete substitutions:");
    else
        message = tr("Please select one of the following elements to generate:");
    auto *label = new QLabel(
        QStringLiteral("<b>%1</b><br/><br/>%2").arg(tr("Further path input is required."), message),
        dialog.get());
    label->setBuddy(list);

    auto *layout = new QVBoxLayout(dialog.get());
    layout->addWidget(label);
    layout->addWidget(list);
    auto *row = new QHBoxLayout;
    dialog->addHelpButton(row);
    auto *buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog.get());
    row->addWidget(buttons);
    layout->addLayout(row);
    connect(buttons, &QDialogButtonBox::accepted, dialog.get(), &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, dialog.get(), &QDialog::reject);

    dialog->setWindowTitle(tr("Select an Element to Generate"));
    if (!dialog.accepted())
        return {};
    const QStringList selection = list->selection();
    return selection.isEmpty() ? QString() : selection.first();
}
