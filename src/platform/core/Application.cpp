#include "platform/core/Application.h"

#include "platform/core/Paths.h"
#include "platform/core/QVUXThemeSettings.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QPointer>
#include <QTextCodec>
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

private:
    /// The item view that has the focus, itself or through a cell's editor.
    static QAbstractItemView *enclosingView(QWidget *widget)
    {
        for (; widget && !widget->isWindow(); widget = widget->parentWidget()) {
            if (auto *view = qobject_cast<QAbstractItemView *>(widget))
                return view;
        }
        return nullptr;
    }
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
