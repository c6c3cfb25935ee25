/*
 * Wraps a plain text edit in a widget that adds highlighting by language, four checkable view
 * options, word completion and a side panel that is built once a first section is added. The
 * options live in actions: setters and menus change the action, and its toggled signal carries the
 * change to the edit or the panel. Edits reach followContents() first, which keeps a copy of the
 * text and notes real differences, and then reportChange(), which emits textChanged() if there
 * were some. Changes that only colour the text are filtered out this way.
 */
#include "platform/widgets/codeeditor/QVUXCodeEditor.h"

#include "platform/core/QVUXSettingsMgr.h"
#include "platform/widgets/codeeditor/CodeCompleter.h"
#include "platform/widgets/codeeditor/CodeTextEdit.h"
#include "platform/widgets/codeeditor/accordion/AccordionEntry.h"
#include "platform/widgets/codeeditor/accordion/QVUXAccordion.h"
#include "platform/widgets/codeeditor/accordion/QVUXAccordionItem.h"
#include "platform/widgets/codeeditor/lexers/Highlighters.h"
#include "platform/widgets/codeeditor/lexers/QVUXLexerVUXExpression.h"

#include <QAction>
#include <QMenu>
#include <QSplitter>
#include <QSyntaxHighlighter>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

using ContentsType = QVUXCodeEditor::ContentsType;

constexpr int kPreferredColumns = 60;
constexpr int kPreferredLines = 14;

struct Language
{
    // The display name is kept untranslated here and goes through tr() when it is shown. Without a
    // syntax name the text gets no automatic indent.
    ContentsType type;
    const char *displayName;
    /// The name of the syntax definition, if there is one.
    const char *syntax;
};

// The first entry doubles as the fallback of languageOf(), so it has to stay first.
constexpr Language kLanguages[] = {
    {ContentsType::Expression, QT_TRANSLATE_NOOP("QVUXCodeEditor", "Text"), nullptr},
    {ContentsType::Html, "HTML", "HTML"},
    {ContentsType::Python, "Python", "Python"},
    {ContentsType::Sql, "SQL", "SQL"},
    {ContentsType::Tcl, "Tcl", "Tcl/Tk"},
    {ContentsType::Java, "Java", "Java"},
    {ContentsType::JavaScript, "JavaScript", "JavaScript"},
    {ContentsType::Xml, "XML", "XML"},
    {ContentsType::R, "R", "R Script"},
    {ContentsType::PlainText, QT_TRANSLATE_NOOP("QVUXCodeEditor", "Plain Text"), nullptr},
    {ContentsType::Json, "JSON", "JSON"},
};

const Language &languageOf(ContentsType type)
{
    // `Default` has no entry in the table and therefore gets the first one: it is displayed as
    // "Text" and has no syntax. The type itself stays `Default`, so updateHighlighter() does not
    // give it the expression lexer.
    const auto *language = std::ranges::find(kLanguages, type, &Language::type);
    return language == std::end(kLanguages) ? kLanguages[0] : *language;
}

QAction *createToggle(const QString &name, const QString &text, bool checked, QObject *parent)
{
    auto *action = new QAction(text, parent);
    action->setObjectName(name);
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}

} // namespace

QVUXCodeEditor::QVUXCodeEditor(ContentsType type, QWidget *parent)
    : QWidget(parent)
    , contentsType_(type)
    , splitter_(new QSplitter(this))
    , edit_(new CodeTextEdit(splitter_))
    , expressionLexer_(new QVUXLexerVUXExpression(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(splitter_);
    splitter_->setChildrenCollapsible(false);
    // The splitter stores the stretch in the size policy of the widget that is at index 0 now, the
    // edit. The edit keeps it when createAccordion() later puts the panel in front, so extra width
    // goes to the text.
    splitter_->setStretchFactor(0, 1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFocusProxy(edit_);

    // Matches the unchecked word wrap action. An action's initial state is not sent to the edit,
    // because createToggle() sets it before anything is connected.
    edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The completer gets a function, not a list, so that sections added after construction can
    // contribute words too.
    new CodeCompleter(edit_, [this] { return completionWords(); });
    createActions();
    updateHighlighter();
    // The document emits contentsChange before the edit emits textChanged. followContents() has
    // thus set changed_ by the time reportChange() reads it.
    connect(edit_->document(), &QTextDocument::contentsChange, this,
            &QVUXCodeEditor::followContents);
    connect(edit_, &QPlainTextEdit::textChanged, this, &QVUXCodeEditor::reportChange);
}

// Members are destroyed before QWidget deletes its children, so the highlighter goes while the
// edit and its document still exist. Without the disconnect, that could still lead to a call of
// reportChange().
QVUXCodeEditor::~QVUXCodeEditor()
{
    // Taking the highlighter away counts as an edit of the document.
    edit_->disconnect(this);
}

ContentsType QVUXCodeEditor::stringToContentType(const QString &name)
{
    for (const Language &language : kLanguages) {
        if (name.compare(QLatin1String(language.displayName), Qt::CaseInsensitive) == 0)
            return language.type;
    }
    return ContentsType::Default;
}

QString QVUXCodeEditor::contentTypeToDisplayString(ContentsType type)
{
    return tr(languageOf(type).displayName);
}

ContentsType QVUXCodeEditor::contentsType() const
{
    return contentsType_;
}

// Builds the highlighter anew even if the type is the same as before.
void QVUXCodeEditor::setContentsType(ContentsType type)
{
    contentsType_ = type;
    updateHighlighter();
}

QString QVUXCodeEditor::text() const
{
    return trimWhitespace_ ? edit_->exactText().trimmed() : edit_->exactText();
}

void QVUXCodeEditor::setText(const QString &text)
{
    // The comparison uses text(), so it follows the trim setting: with trimming on and " a " in
    // the edit, setting "a" returns here and leaves the spaces and the undo history alone.
    if (text == this->text())
        return;
    // A highlighter colours a text that is set at once, before the editor can show it; given the
    // document again, it colours it in slices once the event loop runs.
    if (highlighter_)
        highlighter_->setDocument(nullptr);
    edit_->setExactText(text);
    if (highlighter_)
        colourInSlices(highlighter_.get(), edit_->document());
}

bool QVUXCodeEditor::isColouring() const
{
    return highlighter_ && isColouringInSlices(highlighter_.get());
}

void QVUXCodeEditor::insertText(const QString &text, int selectionStart, int selectionLength)
{
    // The selection start counts from the beginning of the inserted text, not of the document.
    edit_->insert({text, selectionStart, selectionLength});
    // Insertions can come from a double click in the side panel, which leaves the focus there; the
    // user should be able to type on in the text.
    edit_->setFocus();
}

void QVUXCodeEditor::setTrimWhitespace(bool trim)
{
    trimWhitespace_ = trim;
}

bool QVUXCodeEditor::isReadOnly() const
{
    return edit_->isReadOnly();
}

void QVUXCodeEditor::setReadOnly(bool readOnly)
{
    // The edit resets its interaction flags in this call, so the flags below must be set after it.
    // They add selecting by keyboard, which a read-only edit lacks by default. Switching back to
    // editable needs no counterpart, since the call itself restores the editing flags.
    edit_->setReadOnly(readOnly);
    if (readOnly)
        edit_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void QVUXCodeEditor::setLineNumbersVisible(bool visible)
{
    lineNumbersAction_->setChecked(visible);
}

void QVUXCodeEditor::setWordWrap(bool wrap)
{
    wordWrapAction_->setChecked(wrap);
}

void QVUXCodeEditor::showControlCharacters(bool show)
{
    controlCharactersAction_->setChecked(show);
}

// The present state of each action serves as the default for a key that has no stored value, so an
// owner that wants other defaults sets them before this call.
void QVUXCodeEditor::rememberToggleStates()
{
    for (QAction *action :
         {lineNumbersAction_, wordWrapAction_, controlCharactersAction_, sidePanelAction_}) {
        const QString key = "CodeEditor/" + action->objectName();
        action->setChecked(QVUXSettingsMgr::GetSettingBool(key, action->isChecked()));
        // `triggered` comes from the user's choice, while setChecked() emits just `toggled`.
        // Changes made by code, such as setWordWrap() or the restoring above, are therefore not
        // saved as the user's preference.
        connect(action, &QAction::triggered, this,
                [key](bool checked) { QVUXSettingsMgr::setValue(key, checked); });
    }
}

void QVUXCodeEditor::populateMenu(QMenu *menu)
{
    // The menu shows the editor's own actions, not copies, which is why its check marks stay in
    // step with the setters.
    menu->addActions(
        {lineNumbersAction_, wordWrapAction_, controlCharactersAction_, sidePanelAction_});
}

void QVUXCodeEditor::addAccordionItem(QVUXAccordionItem *item)
{
    // The panel is created on first use, so an editor without sections has neither a panel nor a
    // menu entry for it.
    if (!accordion_)
        createAccordion();
    accordion_->addItem(item);
    connect(item, &QVUXAccordionItem::insertRequested, this, &QVUXCodeEditor::insertText);
    connect(item, &QVUXAccordionItem::showControlCharacters, this,
            &QVUXCodeEditor::showControlCharacters);
}

QList<QVUXAccordionItem *> QVUXCodeEditor::accordionItems() const
{
    return accordion_ ? accordion_->items() : QList<QVUXAccordionItem *>();
}

void QVUXCodeEditor::setAccordionVisible(bool visible)
{
    sidePanelAction_->setChecked(visible);
}

QVUXStringPairList QVUXCodeEditor::getAccordionHelpContexts() const
{
    QVUXStringPairList contexts;
    // Goes through accordionItems(), which yields an empty list while there is no panel.
    for (const QVUXAccordionItem *item : accordionItems()) {
        if (!item->helpContext().isEmpty())
            contexts.append({item->helpContext(), item->title()});
    }
    return contexts;
}

QVUXLexerVUXExpression *QVUXCodeEditor::expressionLexer() const
{
    return expressionLexer_;
}

QPlainTextEdit *QVUXCodeEditor::textEdit() const
{
    return edit_;
}

QSize QVUXCodeEditor::sizeHint() const
{
    const QFontMetrics metrics = edit_->fontMetrics();
    // isHidden() tells whether the panel was switched off. isVisible() would also be false before
    // the window is first shown, which is when the size hint matters most.
    const int panelWidth =
        accordion_ && !accordion_->isHidden() ? accordion_->sizeHint().width() : 0;
    return {panelWidth + kPreferredColumns * metrics.averageCharWidth(),
            kPreferredLines * metrics.lineSpacing()};
}

void QVUXCodeEditor::changeEvent(QEvent *event)
{
    // A new palette calls for a newly built highlighter, although the language has not changed.
    if (event->type() == QEvent::PaletteChange)
        updateHighlighter();
    QWidget::changeEvent(event);
}

void QVUXCodeEditor::createActions()
{
    lineNumbersAction_ = createToggle("LineNumbers", tr("Show &Line Numbers"), true, this);
    connect(lineNumbersAction_, &QAction::toggled, edit_, &CodeTextEdit::setLineNumbersVisible);

    wordWrapAction_ = createToggle("WordWrap", tr("&Word Wrap"), false, this);
    connect(wordWrapAction_, &QAction::toggled, this, [this](bool wrap) {
        edit_->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    });

    controlCharactersAction_ =
        createToggle("ControlCharacters", tr("Show Spaces, &Tabs and Line Ends"), false, this);
    connect(controlCharactersAction_, &QAction::toggled, edit_,
            &CodeTextEdit::showControlCharacters);

    sidePanelAction_ = createToggle("SidePanel", tr("Show &Side Panel"), true, this);
    // The entry stays out of menus until createAccordion() has made a panel. Its checked state can
    // be set before then and is picked up there.
    sidePanelAction_->setVisible(false);
}

void QVUXCodeEditor::createAccordion()
{
    accordion_ = new QVUXAccordion;
    splitter_->insertWidget(0, accordion_);
    // A toggle made before the panel existed had no receiver, so the state is applied once by
    // hand; the connection below takes over from here.
    accordion_->setVisible(sidePanelAction_->isChecked());
    sidePanelAction_->setVisible(true);
    connect(sidePanelAction_, &QAction::toggled, accordion_, &QWidget::setVisible);
}

void QVUXCodeEditor::updateHighlighter()
{
    // A syntax name selects a language highlighter and automatic indent. `Expression` has none and
    // uses the lexer instead; `PlainText` and `Default` end up without a highlighter.
    const char *syntax = languageOf(contentsType_).syntax;
    edit_->setAutoIndent(syntax != nullptr);

    // The old highlighter must be off the document before the next is made. Assignment alone would
    // destroy it after the new one had been attached.
    highlighter_.reset();
    if (syntax)
        highlighter_ = createLanguageHighlighter(edit_->document(), QString::fromLatin1(syntax));
    else if (contentsType_ == ContentsType::Expression)
        highlighter_ = createLexerHighlighter(edit_->document(), expressionLexer_);
}

// The document also tells of a change whenever it has been coloured anew. The text as last reported
// is kept up to date piece by piece, so that a key costs the same in a long text as in a short one.
void QVUXCodeEditor::followContents(int position, int removed, int added)
{
    // characterCount() includes the final paragraph end, so "abc" counts 4 and has length 3.
    const int length = edit_->document()->characterCount() - 1;
    const int reportedLength = int(reportedText_.size());
    // The document counts a last paragraph end that the text does not hold: a change that reaches
    // it is taken as one of the whole rest.
    if (position + added > length || position + removed > reportedLength) {
        // Setting "abc" in an empty document, for instance, can be reported as 4 added at position
        // 0. As 4 exceeds the length 3, the change becomes 3 added and 0 removed, which fits the
        // text.
        added = length - position;
        removed = reportedLength - position;
    }
    const QString piece = added > 0 ? edit_->exactText(position, position + added) : QString();
    // If the numbers do not lead from the copy to the present length, the pieces cannot be relied
    // on. The whole text is then compared and copied, which costs time in proportion to its length
    // but puts the copy right again.
    if (position < 0 || removed < 0 || added < 0 || piece.size() != added
        || reportedLength - removed + added != length) {
        const QString current = edit_->exactText();
        // Keeps an earlier change that reportChange() has not yet reported, even if this step
        // finds no difference.
        changed_ = changed_ || current != reportedText_;
        reportedText_ = current;
        return;
    }
    // Typing x after the a of "abc" gives position 1, removed 0, added 1: the empty piece differs
    // from "x", and the copy becomes "axbc". Colouring reports a range as removed and added with
    // equal text, so nothing is marked. The view avoids copying the old piece.
    if (QStringView(reportedText_).mid(position, removed) != piece) {
        changed_ = true;
        reportedText_.replace(position, removed, piece);
    }
}

void QVUXCodeEditor::reportChange()
{
    // The flag is cleared before the signal goes out, so that a slot that edits the text again
    // gets a report of its own.
    if (std::exchange(changed_, false))
        emit textChanged();
}

// Collects the words afresh at each call, in the order of the sections; a word offered by two
// sections appears twice.
QStringList QVUXCodeEditor::completionWords() const
{
    QStringList words;
    for (const QVUXAccordionItem *item : accordionItems())
        words += item->autoCompletionList();
    return words;
}
