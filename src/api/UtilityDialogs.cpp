/*
 * Wraps the library's small dialogs in plain functions that a host can call with a native window
 * handle or a widget. The functions that take a handle put a QVUXNativeWidget around it, which
 * stays on the stack until the modal dialog has returned, and then turn the outcome into 0 or 1
 * where there is one to report. The functions share no state except the options page that was last
 * in front, which lasts as long as the library stays loaded.
 */
#include "api/UtilityDialogs.h"

#include "formatdialogs/about/QVUXAbout.h"
#include "formatdialogs/about/QVUXAboutInfoBox.h"
#include "formatdialogs/about/QVUXUpdateChecker.h"
#include "platform/core/Connect.h"
#include "platform/core/QVUXNativeWidget.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "platform/core/QVUXString.h"
#include "platform/widgets/LinkOpener.h"
#include "platform/widgets/codeeditor/QVUXCodeDialog.h"
#include "platform/widgets/dialogs/QVUXHelpAssistant.h"
#include "platform/widgets/dialogs/ScopedDialog.h"
#include "platform/widgets/selection/QVUXSelectionDialog.h"
#include "platform/widgets/selection/QVUXSelectionWidget.h"
#include "settings/OptionsDialogBuilder.h"
#include "settings/framework/OptionsDialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QUrlQuery>

int selectionDialog(const IVUXStringArray &items, const IVUXStringArray &initialSelection,
                    const IVUXStringArray &displayTexts, const IVUXString &title,
                    bool singleSelection, bool sorted, IVUXStringArray &selection, quint64 parent)
{
    const QStringList names = QVUXStringArray(items).toQStringList();
    const QStringList texts = QVUXStringArray(displayTexts).toQStringList();
    IQVUXSelectionWidget::ItemPropertiesMap properties;
    // Items and texts are paired by position up to the shorter list: with three items and two
    // texts, the third item gets no display text. The map is keyed by name, so for a name that
    // occurs twice the later text counts.
    for (int i = 0; i < std::min(names.size(), texts.size()); ++i)
        properties[names[i]].displayText = texts[i];

    auto *list =
        new QVUXSelectionWidget({.singleSelection = singleSelection, .keepOrder = !sorted});
    list->setItems(names, properties);
    list->setSelection(QVUXStringArray(initialSelection).toQStringList());

    const QVUXNativeWidget host(parent);
    const auto chosen = QVUXSelectionDialog(list, QVUXString(title).toQString(), host.widget());
    // No value means the dialog was cancelled, and nothing is appended. Accepting with nothing
    // selected also appends nothing but still returns 1, so a caller must look at the result to
    // tell the two apart.
    for (const QString &item : chosen.value_or(QStringList()))
        selection.append(QVUXString(item).data());
    return chosen.has_value();
}

int textEditDialog(const IVUXString &text, const IVUXString &contentsType, const IVUXString &title,
                   IVUXString &editedText, quint64 parent)
{
    const QVUXNativeWidget host(parent);
    const auto type = QVUXCodeEditor::stringToContentType(QVUXString(contentsType).toQString());
    const ScopedDialog<QVUXCodeDialog> dialog(type, QVUXCodeDialog::Options(), host.widget());

    QString result;
    if (!dialog->prompt(QVUXString(text).toQString(), QVUXString(title).toQString(), result))
        return 0;
    QVUXString(result, QVUXString::utf8Codec).toIVUXString(editedText);
    return 1;
}

void showMessage(const IVUXString &message, const IVUXString &title, quint64 parent)
{
    const QVUXNativeWidget host(parent);
    QMessageBox::information(host.widget(), QString::fromLatin1(title.data()),
                             QString::fromLatin1(message.data()));
}

int showWebPage(const char *address)
{
    // The host may pass on whatever it was given: only a web or mail address reaches the browser,
    // and anything else is refused in words.
    return QVUXOpenLink(QString::fromLatin1(address), QApplication::activeWindow()) ? 1 : 0;
}

void showAboutDialog(const char *applicationName, quint64 parent, bool useProductName)
{
    const QVUXNativeWidget host(parent);
    ScopedDialog<QVUXAbout>(applicationName, host.widget(), useProductName)->exec();
}

int showContactSupportPage(const char *applicationName, QWidget *parent)
{
    QUrlQuery query;
    const auto addItem = [&](const QString &key, const QString &value) {
        // Encoding keeps a value from breaking up the query: "A&B" is added as "A%26B". The
        // encoded bytes are plain ASCII, so Latin-1 loses nothing. Keys are added as they are.
        query.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value)));
    };
    const QHash<QString, QString> info = QVUXAboutInfoBox().supportInfo();
    for (auto item = info.cbegin(); item != info.cend(); ++item)
        addItem(item.key(), item.value());
    addItem("ApplicationName", QString::fromLocal8Bit(applicationName));

    QUrl page = QVUXSettingsMgr::webAddress(QVUXSettingsMgr::WebAddress::Support);
    page.setQuery(query);
    return QVUXOpenLink(page, parent);
}

int checkForUpdates(QWidget *parent)
{
    const ScopedDialog<QVUXUpdateChecker> checker(parent);
    checker->exec();
    // The dialog is checked once more because it may be gone after exec(); the result is then 0.
    return checker.get() && checker->isUpdateAvailable();
}

namespace {
/// The page that was in front when the options dialog last closed.
int lastOptionsPage = 0;
} // namespace

void showLoomhallOptions(QWidget *parent, int pageId, int excludedPages, QObject *receiver,
                         const char *slot)
{
    // Both branches give an index, not a page id, which is also what is stored after the dialog
    // closes.
    const int startIndex =
        pageId == kOptionsLastPage ? lastOptionsPage : optionsPageIndexForId(pageId, excludedPages);
    // The parent may take the dialog along while it runs.
    const QPointer<OptionsDialog> dialog = createOptionsDialog(parent, startIndex, excludedPages);
    // The leading 2 is what Qt's SIGNAL macro puts before a signature. The connection has to exist
    // before exec(), which blocks while the user applies settings.
    if (receiver && slot)
        QVUXConnect(dialog, "2settingsApplied()", receiver, slot);
    dialog->exec();
    // The pointer is null if the dialog was destroyed during exec(); the remembered page then
    // stays as it was. Otherwise the index must be read before the delete. Cancelling updates it
    // too.
    if (dialog) {
        lastOptionsPage = dialog->currentIndex();
        delete dialog;
    }
}
