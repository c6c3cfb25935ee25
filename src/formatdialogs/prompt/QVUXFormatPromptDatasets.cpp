// The dataset field: its pages, and keeping its value in step with the settings form.

#include "formatdialogs/prompt/QVUXFormatPrompt.h"

#include "formatdialogs/prompt/logic/DatasetPages.h"
#include "formatdialogs/prompt/logic/SettingNames.h"
#include "paramform/view/QVUXStackedParameter.h"
#include "paramwidgets/connections/QVUXParameterNamedConnection.h"
#include "paramwidgets/paths/QVUXParameterMultiPath.h"
#include "platform/core/Lists.h"
#include "platform/core/QVUXCore.h"
#include "platform/core/Qapt.h"
#include "platform/formats/FormatProperties.h"
#include "platform/parammodel/Form.h"
#include "platform/widgets/WidgetUtils.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "util/QuotedLists.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QScopedValueRollback>

using namespace ui::param;
using SettingName::kDataset;

namespace {

/// The type of a setting that is itself a whole reader. Its value is a comma list of pairs.
constexpr char kReaderPromptType[] = "READERPROMPT";

/// Where the dataset stands among those pairs, or -1.
int datasetPosition(const QStringList &pairs)
{
    // Names stand at even places, so in [A, x, kDataset, y] the answer is 3. A last name without a
    // value is passed over.
    for (int i = 0; i + 1 < pairs.size(); i += 2) {
        if (pairs[i] == kDataset)
            return i + 1;
    }
    return -1;
}

/// Answers whether that changed the reader.
bool setNestedDataset(model::Parameter &reader, const QString &dataset)
{
    // An empty reader starts with a dataset pair, so the search below finds a place to fill. A
    // reader that has other pairs but no dataset stays unchanged and gives false.
    QStringList pairs =
        reader.value().isEmpty() ? QStringList{kDataset, {}} : reader.value().split(u',');
    // The path is encoded before it joins the comma list, and nestedDataset() decodes it again.
    if (const int position = datasetPosition(pairs); position >= 0)
        pairs[position] = QVUXQaptEncode(dataset);
    const QString value = pairs.join(u',');
    if (value == reader.value())
        return false;
    reader.setValue(value);
    return true;
}

QString nestedDataset(const model::Parameter &reader)
{
    const QStringList pairs = reader.value().split(u',');
    // Without a dataset pair the position is -1, for which value() falls back to its second
    // argument, so the whole text of the reader is taken as the dataset.
    return QVUXQaptDecode(pairs.value(datasetPosition(pairs), reader.value()));
}

/// dataset() gives a path unquoted, so one that comes back may hold commas of its own.
bool isOneSourceDataset(const QString &text)
{
    return QFileInfo::exists(text)
           || (text.count("://") == 1 && text.indexOf("://") < text.indexOf(u','));
}

bool holdsPaths(const QVUXParameter &page)
{
    return page.definition().is<def::FileSettings>();
}

} // namespace

model::Parameter *QVUXFormatPrompt::currentDatasetParameter() const
{
    return datasetStack_->currentParameter()->parameter();
}

QVUXParameterMultiPath *QVUXFormatPrompt::pathPage(const QString &name) const
{
    // Null when the page of that name is of another kind, which mergeSchema() relies on to tell
    // path pages from the rest.
    return qobject_cast<QVUXParameterMultiPath *>(datasetStack_->parameter(name));
}

const model::Parameter *QVUXFormatPrompt::datasetParameter() const
{
    // While the connection is embedded its page holds only that choice, and the dataset is a
    // setting of the form. If the form has no such setting, the page's own parameter is used.
    const Parameter *embedded =
        isOnConnectionPage() && isConnectionExposed() ? setting(kDataset) : nullptr;
    return embedded ? embedded : currentDatasetParameter();
}

QString QVUXFormatPrompt::datasets() const
{
    return datasetParameter()->value();
}

QString QVUXFormatPrompt::dataset() const
{
    // An empty dataset field gives an empty text here, as value() does not require the list to
    // have an item.
    return splitDatasets(datasets()).value(0);
}

QStringList QVUXFormatPrompt::splitDatasets(const QString &datasets) const
{
    // The name of a connection, database or data source is no list, whatever blanks it holds.
    if ((isOnConnectionPage() || formatType_ == DatasetPage::kOdbc) && !datasets.isEmpty())
        return {QVUXDeQuotifyString(datasets)};
    return QVUXPathSplitter(datasets);
}

void QVUXFormatPrompt::setDatasets(const QString &path)
{
    // A path names no saved connection, even if the format was last used with one.
    if (isOnConnectionPage() && namedConnectionFileBased_
        && QDir::isAbsolutePath(QVUXPathSplitter(path).value(0)))
        selectEmbeddedConnection();

    // The page is asked for anew, because choosing the embedded connection above can have moved
    // the stack to a path page. Path pages take the joined list with its quotes, while a
    // connection page takes a single text without them.
    if (!isOnConnectionPage()) {
        datasetStack_->currentParameter()->setToValue(path);
    } else if (namedConnectionFileBased_ || !isConnectionExposed()) {
        datasetStack_->currentParameter()->setToValue(QVUXDeQuotifyString(path));
    } else if (Parameter *database = setting(kDataset)) {
        database->setValue(QVUXDeQuotifyString(path));
        // This branch writes to the form directly and not through a page, so it has to mark the
        // form stale itself.
        invalidateSettingsBox();
    }
}

void QVUXFormatPrompt::setDatasetWithMacros(const QString &dataset)
{
    QStringList datasets = QVUXSplitQuotedList(dataset);
    // A writer or a connection that is not file-based has just one dataset, so an unquoted "a,b"
    // stays whole for it. A reader splits the same text into "a" and "b" unless
    // isOneSourceDataset() recognises it. A quoted item shows that the text was written as a list,
    // and then the split stands.
    const bool takesOne = !isSource_ || (isOnConnectionPage() && !namedConnectionFileBased_);
    const bool hasQuotedItem = dataset.startsWith(u'"') || dataset.contains(",\"");
    if (datasets.size() > 1 && !hasQuotedItem && (takesOne || isOneSourceDataset(dataset)))
        datasets = QStringList{dataset};
    setDatasets(QVUXPathJoiner(datasets + QVUXSplitQuotedList(keywords_.extraDatasets)));
}

void QVUXFormatPrompt::setDatasetHint(const QString &hint)
{
    // The hint goes to the page shown now and does not follow a later change of page.
    QVUXParameter *page = datasetStack_->currentParameter();
    page->lineEdit()->setDefaultText(hint);
    page->setLineEditTooltip(hint, {});
}

bool QVUXFormatPrompt::mergeSchema() const
{
    const QVUXParameterMultiPath *page = pathPage(datasetStack_->currentParameterName());
    return !page || page->mergeSchemas();
}

void QVUXFormatPrompt::setSeparateDestination(bool separate)
{
    // exchange() stores the new value and returns the old one, so a call that changes nothing ends
    // here and leaves the dataset page alone.
    if (std::exchange(separateDestination_, separate) == separate)
        return;
    updateFormatType();
    // On a connection page updateDatasetStack() would clear the picked connection or leave that
    // page. Only formatType_ changes then, and a later switch to the path page uses it.
    if (!isOnConnectionPage())
        updateDatasetStack();
}

void QVUXFormatPrompt::setShowRecreateSourceTree(bool show)
{
    for (const QString &name : QStringList{DatasetPage::kSeparateFile, DatasetPage::kSeparateDir})
        pathPage(name)->setShowRecreateSourceTree(show);
}

void QVUXFormatPrompt::updateFormatType()
{
    formatType_ = DatasetPage::forFormat(format(), isSource_);
    if (formatType_.isEmpty())
        formatType_ = DatasetPage::kFile;
    // Comes after the fallback, so a writer whose format names no page gets the separate twin of
    // the file page as well.
    if (!isSource_ && separateDestination_)
        formatType_ = DatasetPage::separateTwin(formatType_);

    QVUXParameter *page = datasetStack_->parameter(formatType_);
    // Formats share the path pages, so the page's configuration is renewed for each format, even
    // when formatType_ stays the same.
    if (page && holdsPaths(*page))
        page->parameter()->setConfigString(
            DatasetPage::configuration(formatType_, format(), isSource_));
    // A file of such a format is fetched from the web together with the files beside it.
    const bool filePage = formatType_ == DatasetPage::kFile
                          || formatType_ == DatasetPage::kFileOrUrl
                          || formatType_ == DatasetPage::kSeparateFile;
    if (auto *paths = dynamic_cast<QVUXParameterMultiPath *>(page); paths && filePage)
        paths->setDownloadSidecars(model::getFormatProperty(format(), "HAS_SIDECARS") == "YES");
}

void QVUXFormatPrompt::updateDatasetStack()
{
    // Until this function returns, updateDatasetInQuery() and onNamedConnectionChanged() ignore
    // what the pages report. Otherwise the values refilled here would be written to the settings
    // as if the user had typed them.
    const QScopedValueRollback switching(switchingPages_, true);
    const QVUXParameter *previous = datasetStack_->currentParameter();
    const Parameter *connection = connectionSetting();
    if (connection)
        prepareConnectionPage(*connection);

    // A format with a file-based connection comes through here too. Its path page receives the
    // carried dataset first, and the connection page is put in front of it below.
    if (!connection || namedConnectionFileBased_) {
        QVUXParameter *page = datasetStack_->setPageByName(formatType_);
        // A page that stays current keeps its value as it is, without a pass through
        // carriedPath().
        if (page && page != previous)
            carryDataset(*previous, *page);
    }
    if (connection)
        datasetStack_->setPageByName(namedConnectionDatasetStackParameterName());
}

void QVUXFormatPrompt::carryDataset(const QVUXParameter &from, QVUXParameter &to)
{
    // The name of a connection is not a path, so nothing is carried over from a connection page
    // and the new page starts empty.
    const QString value = qobject_cast<const QVUXParameterNamedConnection *>(&from)
                              ? QString()
                              : from.parameter()->value();
    // Only a path page holds a list. The text of another page is one item, even with blanks in it.
    QStringList paths =
        holdsPaths(from) ? QVUXPathSplitter(value) : QStringList{QVUXDeQuotifyString(value)};
    for (QString &path : paths)
        path = DatasetPage::carriedPath(path, formatType_);
    paths.removeAll(QString());
    // A single item goes to a page without paths bare, since the joiner would quote one with
    // blanks: "my db" arrives without quotes. Several items are joined for either kind of page, so
    // that none is lost.
    to.setToValue(holdsPaths(to) || paths.size() > 1 ? QVUXPathJoiner(paths) : paths.value(0));
}

void QVUXFormatPrompt::updateDatasetLabel()
{
    datasetLabel_->setText((isOnConnectionPage() ? tr("Connection") : tr("Dataset")) + u':');
    // The buddy has to follow the page shown, and it is named after the label only once the
    // label's text and buddy are both set.
    datasetLabel_->setBuddy(datasetStack_->currentParameter());
    nameBuddyAfterLabel(*datasetLabel_);
}

void QVUXFormatPrompt::updateDatasetInQuery()
{
    if (!settingsForm_ || switchingPages_)
        return;
    const QString value = datasetStack_->currentValue();
    const QList<Parameter *> readers = settingsForm_->parametersByType(kReaderPromptType);

    bool changed = false;
    const auto store = [&](Parameter &parameter) {
        // Compared before the value is overwritten, because only a real difference may make the
        // settings form stale.
        changed = parameter.value() != value;
        parameter.setValue(value);
    };
    if (isOnConnectionPage()) {
        // While the connection is exposed the page holds no connection name, so nothing is written
        // to the form.
        if (connectionSetting() && !isConnectionExposed())
            store(*connectionSetting());
    } else if (Parameter *dataset = setting(kDataset)) {
        store(*dataset);
    } else if (readers.isEmpty()) {
        // The form has no place for a dataset, so it keeps the value as a default. No old value is
        // compared here, and the form becomes stale each time.
        settingsForm_->setDefaultValue(kDataset, value);
        changed = true;
    } else if (!value.isNull() && value != QVUXCore::kInactiveString) {
        // A null or inactive value leaves the nested readers alone. The |= still calls
        // setNestedDataset() for each reader after one has changed, so all of them get the same
        // dataset.
        for (Parameter *reader : readers)
            changed |= setNestedDataset(*reader, value);
    }
    if (changed)
        invalidateSettingsBox();
}

void QVUXFormatPrompt::updateDatasetFromSettingBox()
{
    if (!settingsForm_)
        return;
    // This is the way back from updateDatasetInQuery(). The connection setting comes first,
    // because on a connection page the field shows the connection and not the dataset.
    if (isOnConnectionPage() && connectionSetting())
        setDatasets(connectionSetting()->value());
    else if (const Parameter *dataset = setting(kDataset))
        setDatasets(dataset->value());

    for (const Parameter *reader : settingsForm_->parametersByType(kReaderPromptType)) {
        // Each call replaces the field's value, so with several readers the last one that is not
        // empty decides. Empty readers are skipped so that they do not clear it.
        if (!reader->value().isEmpty())
            setDatasets(nestedDataset(*reader));
    }
}

void QVUXFormatPrompt::checkForRecurseSubDir(const QString &path)
{
    updateSettingsNetworkAuthentication();
    if (isSource_)
        emit recursingSubDir(path.contains("**"));
}
