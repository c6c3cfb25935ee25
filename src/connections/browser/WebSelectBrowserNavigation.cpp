// Moving through containers: path buttons, double-click, search, filters and further pages.

#include "connections/browser/QVUXWebSelectBrowserDlg.h"

#include "platform/connections/browser/QVUXPythonModule.h"

#include "paramform/view/QVUXQueryView.h"
#include "platform/widgets/controls/QVUXLineEdit.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalMapper>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QToolButton>

namespace {

constexpr int kPathWidthLimit = 500;
constexpr double kScrollFetchFraction = 0.9;
const QString kContainer = QStringLiteral("Container");

void addSpacer(QBoxLayout *layout)
{
    layout->addSpacerItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

} // namespace

void QVUXWebSelectBrowserDlg::addContainerButton(const QString &text, const QString &id)
{
    auto *button = new WebBrowserButton(text, this);
    button->setObjectName(id);
    button->setVisible(treeSettings());
    connect(button, &QPushButton::clicked, pathMapper_, qOverload<>(&QSignalMapper::map));
    pathMapper_->setMapping(button, id);

    if (id == kSearchResults) {
        // The results hang below the root, whatever folder was open.
        path_.resize(1);
        path_.append({id, text});
        for (int i = pathLayout_->count() - 1; i >= 1; --i) {
            QLayoutItem *item = pathLayout_->takeAt(i);
            delete item->widget();
            delete item;
        }
        pathLayout_->addWidget(button, 0, Qt::AlignLeft);
        addSpacer(pathLayout_);
        orderTabs();
        return;
    }

    path_.append({id, text});
    int total = button->sizeHint().width();
    for (int i = 0; i < pathLayout_->count(); ++i) {
        QWidget *widget = pathLayout_->itemAt(i)->widget();
        if (widget && widget->isVisible())
            total += widget->width();
    }
    if (total > kPathWidthLimit && treeSettings()) {
        const int looked = pathLayout_->count() - 2;
        for (int i = 1, seen = 0;
             seen < looked && i < pathLayout_->count() - 1 && total > kPathWidthLimit;
             ++i, ++seen) {
            QWidget *widget = pathLayout_->itemAt(i)->widget();
            if (!widget || !widget->isVisible())
                continue;
            if (!ellipsisButton_) {
                ellipsisButton_ = new WebBrowserButton(QStringLiteral("..."), this);
                ellipsisButton_->setObjectName(QStringLiteral("..."));
                ellipsisButton_->setAccessibleName(tr("Hidden folders"));
                pathLayout_->insertWidget(1, ellipsisButton_);
                ellipsisButton_->show();
                total += ellipsisButton_->sizeHint().width();
                ++i;
                widget = pathLayout_->itemAt(i)->widget();
                if (!widget || !widget->isVisible())
                    continue;
            }
            if (widget != ellipsisButton_) {
                widget->hide();
                total -= widget->width();
            }
        }
    }
    pathLayout_->insertWidget(pathLayout_->count() - 1, button, 0, Qt::AlignLeft);
    orderTabs();
}

void QVUXWebSelectBrowserDlg::pathButtonClicked(const QString &id, bool attemptRefetch)
{
    if (folders_.isFailed(id)) {
        if (!attemptRefetch) {
            errorIcon_->show();
            errorLabel_->show();
            return;
        }
        folders_.setFailed(id, false);
        errorIcon_->hide();
        errorLabel_->hide();
    }
    clearBrowserView();
    loadingLabel_->setVisible(folders_.isPending(id));
    fetchPageButton_->setVisible(folders_.hasNextPage(id));

    int total = 0;
    for (int i = 0; i < pathLayout_->count(); ++i) {
        QWidget *widget = pathLayout_->itemAt(i)->widget();
        if (widget && widget->isVisible())
            total += widget->width();
    }
    if (searchEdit_ && !searchEdit_->text().isEmpty() && id != kSearchResults) {
        const QSignalBlocker blocker(searchEdit_);
        searchEdit_->clear();
    }
    const auto step = std::find_if(path_.crbegin(), path_.crend(),
                                   [&](const PathStep &each) { return each.id == id; });
    path_.resize(int(path_.crend() - step));
    const QObject *button = path_.isEmpty() ? nullptr : pathMapper_->mapping(id);
    for (int i = pathLayout_->count() - 1; i >= 0; --i) {
        QWidget *widget = pathLayout_->itemAt(i)->widget();
        if (!widget)
            continue;
        if (widget == button)
            break;
        if (widget->isVisible())
            total -= widget->width();
        delete pathLayout_->takeAt(i);
        delete widget;
    }
    bool overflow = false;
    for (int i = pathLayout_->count() - 1; i >= 0 && treeSettings(); --i) {
        QWidget *widget = pathLayout_->itemAt(i)->widget();
        if (!widget || widget->isVisible())
            continue;
        if (total + widget->width() >= kPathWidthLimit) {
            overflow = true;
            break;
        }
        widget->show();
        total += widget->width();
    }
    if (!overflow && ellipsisButton_) {
        delete pathLayout_->takeAt(pathLayout_->indexOf(ellipsisButton_));
        delete ellipsisButton_;
    }

    if (attemptRefetch) {
        dropRows(id);
        // A module whose process has ended is started again, so that a reload recovers.
        if (!module_ || module_->status() != QVUXPythonModule::Status::Running)
            initializeModule();
        if (id == kSearchResults && searchEdit_)
            getItemsAndContainers(id, true, searchEdit_->text(), true);
        else
            getItemsAndContainers(id, false, {}, true);
        return;
    }
    showCachedRows(id);
}

void QVUXWebSelectBrowserDlg::showCachedRows(const QString &id)
{
    for (QStandardItem *row : folders_.rows(id)) {
        if (row->data(KindRole).toString() == kContainer || matchesFilter(row->text()))
            itemModel_->appendRow(row);
    }
}

void QVUXWebSelectBrowserDlg::onItemDoubleClicked(const QModelIndex &index)
{
    if (index.data(KindRole).toString() != kContainer)
        return;
    const QString id = index.data(IdRole).toString();
    const QString name = index.data(NameRole).toString();
    if (folders_.isFailed(id)) {
        dropRows(id);
        errorIcon_->show();
        errorLabel_->show();
        return;
    }
    clearBrowserView();
    if (!folders_.isCached(id)) {
        addContainerButton(name, id);
        getItemsAndContainers(id, false, {}, true);
        return;
    }
    showCachedRows(id);
    fetchPageButton_->setVisible(folders_.hasNextPage(id));
    addContainerButton(name, id);
}

void QVUXWebSelectBrowserDlg::searchChanged()
{
    if (!formValid() || !searchEdit_)
        return;
    const QString text = searchEdit_->text();
    if (text.isEmpty()) {
        pathButtonClicked({});
        return;
    }
    // A search in flight answers for an older text; its result starts this one.
    if (folders_.isPending(kSearchResults))
        return;
    clearBrowserView();
    dropRows(kSearchResults);
    errorIcon_->hide();
    errorLabel_->hide();
    addContainerButton(tr("Search Results"), kSearchResults);
    getItemsAndContainers(kSearchResults, true, text, true);
}

bool QVUXWebSelectBrowserDlg::matchesFilter(const QString &name) const
{
    const QString patterns = filterCombo_->currentData().toString();
    if (patterns == QLatin1String("*"))
        return true;
    for (const QString &pattern : patterns.split(';')) {
        const QRegularExpression wildcard(QRegularExpression::wildcardToRegularExpression(pattern),
                                          QRegularExpression::CaseInsensitiveOption);
        if (wildcard.match(name).hasMatch())
            return true;
    }
    return false;
}

void QVUXWebSelectBrowserDlg::filterChanged()
{
    pathButtonClicked(currentContainerID());
}

void QVUXWebSelectBrowserDlg::doFilter()
{
    const QString current = currentContainerID();
    if (folders_.hasNextPage(current)) {
        if (!folders_.isPending(current))
            spawnModuleTask(current, folders_.nextPage(current), false);
        else
            pagedFetch_ = false;
    }
    proxyModel_->setFilterFixedString(filterEdit_->text());
}

void QVUXWebSelectBrowserDlg::fetchNextPage()
{
    const QString current = currentContainerID();
    if (folders_.hasNextPage(current) && !folders_.isPending(current))
        spawnModuleTask(current, folders_.nextPage(current), true);
}

void QVUXWebSelectBrowserDlg::onScrolled(int value)
{
    const QScrollBar *bar = listView_->verticalScrollBar();
    const int range = bar->maximum() - bar->minimum();
    if (range > 0 && double(value) / range >= kScrollFetchFraction)
        fetchNextPage();
}
