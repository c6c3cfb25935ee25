/*
 * Joins a line edit to a popup of ranked matches. An edit by the user goes to offerMatches, which
 * searches through CompletionMatches and shows or hides the popup. A chosen row comes back through
 * onActivated, which stores it as the newest pick and writes it into the line edit. The picks are
 * kept in the settings under a key for each dictionary and serve the next search as favourites.
 */
#include "platform/widgets/completion/QVUXCompleter.h"

#include "platform/core/QVUXSettingsMgr.h"
#include "platform/widgets/ItemRole.h"
#include "platform/widgets/completion/CompletionMatches.h"

#include <QLineEdit>
#include <QListView>
#include <QMetaEnum>

namespace {
constexpr int kMostLearnedPicks = 30;
}

QVUXCompleter::QVUXCompleter(QObject *parent)
    : QCompleter(parent)
    , matches_(new CompletionMatches(this))
{
    setModel(matches_);
    // The model has filtered already; QCompleter's own prefix filter would drop rows that match by
    // a later word.
    setCompletionMode(UnfilteredPopupCompletion);
    if (auto *list = qobject_cast<QListView *>(popup()))
        list->setUniformItemSizes(true);
    connect(this, qOverload<const QModelIndex &>(&QCompleter::activated), this,
            &QVUXCompleter::onActivated);
}

void QVUXCompleter::setCompletions(QAbstractItemModel *model, int searchRole)
{
    matches_->setCatalogue(model, searchRole);
}

void QVUXCompleter::setLearningDictionary(LearningDictionary dictionary)
{
    const QString name = QString::fromLatin1(
        QMetaEnum::fromType<LearningDictionary>().valueToKey(static_cast<int>(dictionary)));
    dictionaryKey_ =
        dictionary == LearningDictionary::None ? QString() : "LearnedCompletions/" + name;
}

void QVUXCompleter::setupLineEdit(QLineEdit *lineEdit)
{
    lineEdit_ = lineEdit;
    setWidget(lineEdit);
    // textEdited is silent when setText() is called, so writing a pick into the line edit doesn't
    // open the popup again.
    connect(lineEdit, &QLineEdit::textEdited, this, &QVUXCompleter::offerMatches);
    if (lineEdit->isModified())
        offerMatches(lineEdit->text());
}

QStringList QVUXCompleter::learnedPicks() const
{
    return dictionaryKey_.isEmpty() ? QStringList()
                                    : QVUXSettingsMgr::value(dictionaryKey_).toStringList();
}

void QVUXCompleter::offerMatches(const QString &text)
{
    matches_->search(text, learnedPicks());
    if (matches_->rowCount() == 0) {
        popup()->hide();
        return;
    }
    complete();
    // With no row current, Return keeps what was typed.
    popup()->setCurrentIndex({});
}

void QVUXCompleter::onActivated(const QModelIndex &index)
{
    if (!index.isValid() || index.data(ItemRole::AlwaysOffered).toBool())
        return;

    const QString pick = index.data().toString();
    if (!dictionaryKey_.isEmpty()) {
        QStringList picks = learnedPicks();
        // A repeated pick moves to the front: {A, B} and a new B give {B, A}. Past the limit the
        // oldest falls off.
        picks.removeAll(pick);
        picks.prepend(pick);
        QVUXSettingsMgr::setValue(dictionaryKey_, QStringList(picks.mid(0, kMostLearnedPicks)));
    }
    if (lineEdit_)
        lineEdit_->setText(pick);
}
