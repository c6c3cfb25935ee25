#include "platform/core/Application.h"

#include "platform/core/Paths.h"
#include "platform/core/QVUXThemeSettings.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QMenu>
#include <QPointer>
#include <QTextCodec>
#include <QTimer>
#include <QTranslator>

#include <langinfo.h>

#include <memory>

IQVUXLoomhallCallback *QVUXUtil::gLoomhallInfo = nullptr;

namespace {

QPointer<QApplication> ownApplication;

void installTranslator(const QString &name, const QString &folder)
{
    const QString objectName = "translator_" + name;
    if (!qApp || qApp->findChild<QTranslator *>(objectName, Qt::FindDirectChildrenOnly))
        return;
    auto translator = std::make_unique<QTranslator>(qApp);
    translator->setObjectName(objectName);
    if (translator->load(QLocale(), name, "_", folder))
        QCoreApplication::installTranslator(translator.release());
}

/// The item view that holds @p widget, itself or through a cell's editor.
QAbstractItemView *enclosingView(QWidget *widget)
{
    for (; widget && !widget->isWindow(); widget = widget->parentWidget()) {
        if (auto *view = qobject_cast<QAbstractItemView *>(widget))
            return view;
    }
    return nullptr;
}

/// Ctrl+Tab and Ctrl+Shift+Tab leave a table, a list or a tree for the next or previous control
/// of the window, as Tab does from a text editor that takes Tab itself. Tab alone goes from cell to
/// cell and leaves at the last one, as Qt has it.
class LeaveViewsByCtrlTab : public QObject
{
public:
    explicit LeaveViewsByCtrlTab(QObject *parent)
        : QObject(parent)
    {
        setObjectName("leaveViewsByCtrlTab");
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (!tab || !(key->modifiers() & Qt::ControlModifier)
            || watched != QApplication::focusWidget())
            return false;
        QAbstractItemView *view = enclosingView(static_cast<QWidget *>(watched));
        if (!view)
            return false;
        const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
        QWidget *widget = view;
        // The focus chain is a ring, which passes every widget of the window once.
        for (;;) {
            widget = forward ? widget->nextInFocusChain() : widget->previousInFocusChain();
            if (!widget || widget == view)
                return false;
            // Cells' editors belong to the view; a view within it, such as a header, does not.
            if (widget->window() == view->window() && enclosingView(widget) != view
                && widget->isVisible() && widget->isEnabled() && !widget->focusProxy()
                && (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) {
                widget->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                return true;
            }
        }
    }
};

/// A menu or a modal dialog gives the focus back to what had it when it opened: a button, a field,
/// or the cell whose editor opened it, where a choice closed that editor. Most platforms do so
/// themselves; where the window is not made active again, this does, once the last menu or dialog
/// that came in between has closed. A focus that went elsewhere on purpose is left where it went.
class FocusComesBack : public QObject
{
public:
    explicit FocusComesBack(QObject *parent)
        : QObject(parent)
    {
        setObjectName("focusComesBack");
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show && event->type() != QEvent::Hide)
            return false;
        auto *window = qobject_cast<QWidget *>(watched);
        if (!window || !window->isWindow())
            return false;
        if (event->type() == QEvent::Show) {
            // A submenu opens from its menu; the focus goes back to what opened the first.
            const bool opens = qobject_cast<QMenu *>(window) ? !QApplication::activePopupWidget()
                                                             : window->isModal();
            if (opens && QApplication::focusWidget())
                opened_.insert(window, Opener(QApplication::focusWidget()));
        } else if (opened_.contains(window)) {
            waiting_ << opened_.take(window);
            QTimer::singleShot(0, this, &FocusComesBack::giveFocusBack);
        } else if (!waiting_.isEmpty()) {
            QTimer::singleShot(0, this, &FocusComesBack::giveFocusBack);
        }
        return false;
    }

private:
    struct Opener
    {
        explicit Opener(QWidget *widget = nullptr)
            : widget(widget)
            , cell(enclosingView(widget))
            , window(widget ? widget->window() : nullptr)
        {}

        /// What takes the focus back; null when nothing can. Where the opener went, such as a
        /// wizard's page left behind, its window gives the focus to what it holds.
        QWidget *target() const
        {
            if (widget && widget->isVisible() && widget->isEnabled())
                return widget;
            if (cell && cell->isVisible())
                return cell;
            return window && window->isVisible() ? window.data() : nullptr;
        }

        QPointer<QWidget> widget;
        QPointer<QAbstractItemView> cell;
        QPointer<QWidget> window;
    };

    void giveFocusBack()
    {
        if (QApplication::activePopupWidget())
            return;
        // The last to wait is the last that opened, and the first to take its focus back.
        while (!waiting_.isEmpty()) {
            QWidget *target = waiting_.last().target();
            if (!target) {
                waiting_.removeLast();
                continue;
            }
            // A dialog that came in between keeps the focus while it is open.
            if (const QWidget *modal = QApplication::activeModalWidget();
                modal && modal != target->window())
                return;
            waiting_.clear();
            const QWidget *active = QApplication::activeWindow();
            if (QApplication::focusWidget() && active && active->isVisible())
                return;
            target->activateWindow();
            if (target->isWindow())
                target = target->focusWidget();
            if (target && target->isVisible() && target->isEnabled())
                target->setFocus(Qt::ActiveWindowFocusReason);
            return;
        }
    }

    QHash<QWidget *, Opener> opened_;
    QList<Opener> waiting_;
};

} // namespace

void createQApp(int &argc, char **argv, bool initialize)
{
    if (!QCoreApplication::instance()) {
        QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
        ownApplication = new QApplication(argc, argv);
        QVUXThemeSettings::adaptStyleToPalette();
    }
    if (initialize)
        initQApp(true);
}

void destroyQApp()
{
    if (ownApplication)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete ownApplication;
}

void initQApp(bool localize)
{
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QCoreApplication::setAttribute(Qt::AA_DisableWindowContextHelpButton);
    // The "C" locale would turn every letter beyond ASCII, in values and paths, into "?".
    if (qstrcmp(nl_langinfo(CODESET), "ANSI_X3.4-1968") == 0)
        QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    if (localize)
        initLocalization();
    if (qApp
        && !qApp->findChild<LeaveViewsByCtrlTab *>("leaveViewsByCtrlTab",
                                                   Qt::FindDirectChildrenOnly))
        qApp->installEventFilter(new LeaveViewsByCtrlTab(qApp));
    if (qApp && !qApp->findChild<FocusComesBack *>("focusComesBack", Qt::FindDirectChildrenOnly))
        qApp->installEventFilter(new FocusComesBack(qApp));
}

void initLocalization()
{
    installTranslator("qtbase", QLibraryInfo::location(QLibraryInfo::TranslationsPath));
    initAppSpecificLocalization("vux");
}

void initAppSpecificLocalization(const QString &applicationName)
{
    installTranslator(applicationName, QVUXVuxHome() + "translations");
}
