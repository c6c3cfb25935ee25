/*
 * Chooses by the number of non-empty contexts what the button does: none hides it, one opens on a
 * click, several become a menu. setContexts() may be called again and replaces the earlier choice.
 */
#include "platform/widgets/dialogs/QVUXHelpButton.h"

#include <QMenu>

QVUXHelpButton::QVUXHelpButton(QWidget *parent)
    : QPushButton(tr("Help"), parent)
{
    setObjectName("helpButton");
    // Push buttons in a dialog are auto-default, so Enter could otherwise open the help.
    setAutoDefault(false);
    setShortcut(QKeySequence::HelpContents);
    connect(this, &QPushButton::clicked, this, [this] {
        if (!onlyContext_.isEmpty())
            QVUXHelpAssistant::showHelp(onlyContext_, this);
    });
}

void QVUXHelpButton::setContexts(const QVUXStringPairList &contexts)
{
    QStringList topics;
    for (const auto &[context, title] : contexts) {
        if (!context.isEmpty())
            topics += context;
    }
    // Separators do not count. With several topics this is empty, so the click handler leaves the
    // matter to the menu.
    onlyContext_ = topics.size() == 1 ? topics.first() : QString();

    // The old menu lives until control is back in the event loop, in case one of its actions led
    // here.
    if (menu())
        menu()->deleteLater();
    setMenu(topics.size() > 1 ? createMenu(contexts) : nullptr);
    setVisible(!topics.isEmpty());
}

QMenu *QVUXHelpButton::createMenu(const QVUXStringPairList &contexts)
{
    auto *menu = new QMenu(this);
    for (const QVUXStringPair &entry : contexts) {
        const QString context = entry.first;
        if (context.isEmpty())
            menu->addSeparator();
        else
            menu->addAction(entry.second.isEmpty() ? tr("Help") : entry.second, this,
                            [this, context] { QVUXHelpAssistant::showHelp(context, this); });
    }
    return menu;
}
