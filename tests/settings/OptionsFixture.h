#pragma once

#include "api/UtilityDialogs.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "settings/framework/OptionsDialog.h"
#include "settings/framework/OptionsPage.h"
#include "support/TestSupport.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFile>
#include <QListWidget>

/// Opening the options dialog as a host does, and looking at the settings files it leaves.
namespace optionstest {

enum class Store { Loomhall, Product };

inline std::unique_ptr<QSettings> openStore(Store store)
{
    return store == Store::Loomhall ? QVUXSettingsMgr::getLoomhallSettings()
                                    : QVUXSettingsMgr::getVUXSettings();
}

inline void writeSetting(const QString &key, const QVariant &value, Store store = Store::Loomhall)
{
    openStore(store)->setValue(key, value);
}

inline QVariant setting(const QString &key, Store store = Store::Loomhall)
{
    return openStore(store)->value(key);
}

inline bool hasSetting(const QString &key, Store store = Store::Loomhall)
{
    return openStore(store)->contains(key);
}

/// Both files as they lie on disk; empty for one that does not exist.
inline QByteArray storeBytes()
{
    QByteArray bytes;
    for (const Store store : {Store::Loomhall, Store::Product}) {
        QFile file(openStore(store)->fileName());
        bytes += file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
        bytes += '\0';
    }
    return bytes;
}

/// Opens the options dialog through the exported function and has @p answer operate it.
inline void runOptions(const std::function<void(OptionsDialog &)> &answer, int pageId = 0,
                       int excludedPages = 0, QWidget *parent = nullptr)
{
    vuxtest::expectModal<OptionsDialog>(answer);
    showLoomhallOptions(parent, pageId, excludedPages, nullptr, nullptr);
}

/// Brings the page with @p title to the front by clicking it in the list, and returns it.
template<typename Page>
Page *openPage(OptionsDialog &dialog, const QString &title)
{
    auto *list = vuxtest::child<QListWidget>(dialog, "Pages");
    const QList<QListWidgetItem *> items = list->findItems(title, Qt::MatchExactly);
    if (items.isEmpty())
        throw std::runtime_error("no page " + title.toStdString());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(items.first()).center());
    auto *page = dynamic_cast<Page *>(dialog.page(dialog.currentIndex()));
    if (!page)
        throw std::runtime_error("the page did not come up: " + title.toStdString());
    return page;
}

inline QStringList pageTitles(const OptionsDialog &dialog)
{
    QStringList titles;
    for (int i = 0; i < dialog.pageCount(); ++i)
        titles.append(dialog.page(i)->title());
    return titles;
}

/// Picks the entry @p text of a combo box with the arrow keys.
inline void choose(QComboBox *box, const QString &text)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    for (int step = 0; step < box->count() && box->currentText() != text; ++step)
        QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(box->currentText(), text);
}

inline void typeNumber(QAbstractSpinBox *box, const QString &text)
{
    vuxtest::typeText(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
}

} // namespace optionstest
