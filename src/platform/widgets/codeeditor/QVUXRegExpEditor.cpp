/*
 * Runs a dialog in which a regular expression is edited and tried at once on lines of sample text.
 * Each change of the expression, the sample or a check box calls updateMatches(), which clears the
 * old result and decides whether the pattern can be tested. If so, showMatches() lists and tints
 * the matches. Each of these paths ends in showStatus(), which also enables or disables the OK
 * button, so that button must exist before the first update. The caller's values are written back
 * after acceptance.
 */
#include "platform/widgets/codeeditor/QVUXRegExpEditor.h"

#include "platform/core/QVUXThemeSettings.h"
#include "platform/parammodel/ExpressionLexer.h"
#include "platform/widgets/codeeditor/QVUXCodeEditor.h"
#include "platform/widgets/codeeditor/accordion/QVUXAccordion.h"
#include "platform/widgets/codeeditor/accordion/QVUXListViewAccordionItem.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTreeWidget>

namespace {

constexpr char kSizeKey[] = "RegExpEditor";
// Caps the rows and tinted ranges over the whole test text, not per line.
constexpr int kMostMatchesShown = 500;
constexpr int kExpressionLines = 4;
constexpr int kMatchTintAlpha = 90;
/// How long one change may spend testing lines, so that typing goes on: a pattern that backtracks
/// can take many milliseconds a line.
constexpr qint64 kTestBudgetMs = 200;

struct Reference
{
    // The pattern is both displayed and inserted. Without a placeholder the cursor ends up behind
    // it; with one, the placeholder is selected so that typing replaces it.
    const char *pattern;
    const char *meaning;
    /// The part of the pattern that the user replaces.
    const char *placeholder = nullptr;
};

constexpr Reference kQuickReference[] = {
    {".", QT_TRANSLATE_NOOP("QVUXRegExpEditor", "Any character")},
    {"\\d", QT_TRANSLATE_NOOP("QVUXRegExpEditor", "A digit")},
    {"\\w", QT_TRANSLATE_NOOP("QVUXRegExpEditor", "A letter, digit or _")},
    {"\\s", QT_TRANSLATE_NOOP("QVUXRegExpEditor", "White space")},
    {"[abc]", QT_TRANSLATE_NOOP("QVUXRegExpEditor", "One of these"), "abc"},
    {"[^abc]", QT_TRANSLATE_NOOP("QVUXRegExpEditor", "None of these"), "abc"},
    {"[a-z]", QT_TRANSLATE_NOOP("QVUXRegExpEditor", "One of a range"), "a-z"},
    {"^", QT_TRANSLATE_NOOP("QVUXRegExpEditor", "Start of the text")},
    {"$", QT_TRANSLATE_NOOP("QVUXRegExpEditor", "End of the text")},
    {"\\b", QT_TRANSLATE_NOOP("QVUXRegExpEditor", "Edge of a word")},
    {"?", QT_TRANSLATE_NOOP("QVUXRegExpEditor", "At most once")},
    {"*", QT_TRANSLATE_NOOP("QVUXRegExpEditor", "Any number of times")},
    {"+", QT_TRANSLATE_NOOP("QVUXRegExpEditor", "At least once")},
    {"{2,5}", QT_TRANSLATE_NOOP("QVUXRegExpEditor", "So many times"), "2,5"},
    {"(abc)", QT_TRANSLATE_NOOP("QVUXRegExpEditor", "A captured group"), "abc"},
    {"(a|b)", QT_TRANSLATE_NOOP("QVUXRegExpEditor", "One or the other"), "a|b"},
};

void addLabelled(QBoxLayout *layout, const QString &caption, QWidget *field, int stretch)
{
    auto *label = new QLabel(caption);
    // The buddy makes the shortcut letter in the caption move the focus to the field.
    label->setBuddy(field);
    layout->addWidget(label);
    layout->addWidget(field, stretch);
}

QTextEdit::ExtraSelection markOf(const QTextBlock &line, const QRegularExpressionMatch &match,
                                 QColor tint)
{
    QTextEdit::ExtraSelection mark{QTextCursor(line), {}};
    // Captured offsets count from the start of the line, but the cursor needs document positions.
    // In a line that starts at 10, a match from 2 to 5 is marked from 12 to 15.
    mark.cursor.setPosition(line.position() + match.capturedStart());
    mark.cursor.setPosition(line.position() + match.capturedEnd(), QTextCursor::KeepAnchor);
    // A partly transparent tint lets the text show through clearly.
    tint.setAlpha(kMatchTintAlpha);
    mark.format.setBackground(tint);
    return mark;
}

} // namespace

bool QVUXRegExpEditor::doEditDialog(QWidget *parent, QString &expression, bool &findMode,
                                    const Options &options)
{
    // exec() runs an event loop in which the parent, and the dialog with it, may be deleted. The
    // pointer then becomes null, exec() returns a rejection, and the final delete does nothing.
    // Acceptance therefore implies that the dialog still exists.
    const QPointer dialog = new QVUXRegExpEditor(options, parent);
    dialog->findModeBox_->setChecked(findMode);
    dialog->expressionEditor_->setText(expression);

    const bool accepted = dialog->exec() == Accepted;
    if (accepted) {
        // The editor does not trim here, so spaces at either end of the expression, which are part
        // of the pattern, reach the caller.
        expression = dialog->expressionEditor_->text();
        findMode = dialog->findModeBox_->isChecked();
    }
    delete dialog;
    return accepted;
}

QVUXRegExpEditor::QVUXRegExpEditor(const Options &options, QWidget *parent)
    : QVUXDialog(options.helpContext, parent)
    , expressionEditor_(new QVUXCodeEditor(QVUXCodeEditor::ContentsType::PlainText, this))
    , caseSensitiveBox_(new QCheckBox(tr("&Case sensitive test"), this))
    , findModeBox_(new QCheckBox(tr("Match any &part of a text"), this))
    , testText_(new QPlainTextEdit(this))
    , matches_(new QTreeWidget(this))
    , status_(new QLabel(this))
{
    setWindowTitle(tr("Regular Expression Editor"));

    expressionEditor_->setLineNumbersVisible(false);
    expressionEditor_->setWordWrap(true);
    // Tab moves on to the next field instead of putting a tab character into the pattern.
    expressionEditor_->textEdit()->setTabChangesFocus(true);
    expressionEditor_->setFixedHeight(kExpressionLines
                                      * expressionEditor_->textEdit()->fontMetrics().lineSpacing());
    // Set even when the box is hidden, so without the choice the test respects letter case. The
    // state affects the test alone and is not handed back.
    caseSensitiveBox_->setChecked(true);
    caseSensitiveBox_->setVisible(options.offersCaseChoice);
    findModeBox_->setObjectName("findMode");
    // A disabled box still shows the mode that the test uses; the user cannot change it, so the
    // caller gets back the mode it passed in.
    findModeBox_->setEnabled(options.findModeLinked);
    testText_->setObjectName("testText");
    testText_->setFont(expressionEditor_->textEdit()->font());
    testText_->setTabChangesFocus(true);
    testText_->setPlaceholderText(tr("Each line is tested on its own"));
    matches_->setRootIsDecorated(false);
    matches_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    status_->setObjectName("status");
    // Messages can hold characters such as < that would otherwise be taken for markup.
    status_->setTextFormat(Qt::PlainText);
    status_->setWordWrap(true);
    // Has to come before updateMatches(), because it creates okButton_, which showStatus() uses.
    createLayout();

    connect(expressionEditor_, &QVUXCodeEditor::textChanged, this,
            &QVUXRegExpEditor::updateMatches);
    connect(testText_, &QPlainTextEdit::textChanged, this, &QVUXRegExpEditor::updateMatches);
    connect(caseSensitiveBox_, &QCheckBox::toggled, this, &QVUXRegExpEditor::updateMatches);
    connect(findModeBox_, &QCheckBox::toggled, this, &QVUXRegExpEditor::updateMatches);
    // Nothing has been emitted yet, so the first state is set up by hand: with an empty pattern
    // the status is blank and OK is enabled.
    updateMatches();
    expressionEditor_->setFocus();
}

void QVUXRegExpEditor::loadSettings()
{
    // The preferred size comes first, so that a stored size applied after it has the last word.
    resize(sizeHint());
    loadSizeSettings(kSizeKey);
}

void QVUXRegExpEditor::saveSettings()
{
    saveSizeSettings(kSizeKey);
}

void QVUXRegExpEditor::createLayout()
{
    auto *switches = new QHBoxLayout;
    switches->addWidget(caseSensitiveBox_);
    switches->addWidget(findModeBox_);
    switches->addStretch();

    auto *fields = new QVBoxLayout;
    // The expression has a fixed height and gets no stretch; the test text and the matches share
    // the spare height equally.
    addLabelled(fields, tr("Regular &expression:"), expressionEditor_, 0);
    fields->addLayout(switches);
    addLabelled(fields, tr("&Test text:"), testText_, 1);
    addLabelled(fields, tr("&Matches:"), matches_, 1);
    fields->addWidget(status_);

    auto *columns = new QHBoxLayout;
    columns->addWidget(createQuickReference());
    columns->addLayout(fields, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    okButton_ = addButtonRow(layout)->button(QDialogButtonBox::Ok);
}

QWidget *QVUXRegExpEditor::createQuickReference()
{
    auto *section = new QVUXListViewAccordionItem("regexReference");
    section->setTitle(tr("Quick Reference"));
    for (const Reference &reference : kQuickReference) {
        const QString pattern = QString::fromLatin1(reference.pattern);
        // For "{2,5}" the placeholder "2,5" gives a selection from 1 with length 3, so the user
        // types new limits between the braces.
        section->addItem({}, tr(reference.meaning) + ":  " + pattern,
                         reference.placeholder ? TextInsertion::selecting(
                             pattern, QString::fromLatin1(reference.placeholder))
                                               : TextInsertion::plain(pattern));
    }
    // The panel stands beside the editor and is not added through addAccordionItem(), so its
    // insertions have to be connected here.
    connect(section, &QVUXAccordionItem::insertRequested, expressionEditor_,
            &QVUXCodeEditor::insertText);

    auto *panel = new QVUXAccordion(this);
    panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    panel->addItem(section);
    return panel;
}

void QVUXRegExpEditor::updateMatches()
{
    // Old results go first, since some branches below show just a status. Neither the rows nor the
    // tints alter the test text, so this does not trigger another update.
    matches_->clear();
    matches_->setColumnCount(1);
    matches_->setHeaderLabel(tr("Match"));
    testText_->setExtraSelections({});

    const QString pattern = expressionEditor_->text();
    QRegularExpression expression(pattern, caseSensitiveBox_->isChecked()
                                               ? QRegularExpression::NoPatternOption
                                               : QRegularExpression::CaseInsensitiveOption);
    if (pattern.isEmpty()) {
        // An empty pattern is acceptable and gets no test, as it would find nothing but empty
        // matches.
        showStatus({}, true);
    } else if (ui::param::model::ExpressionLexer::stringContainsFunctionOrPublishedParameter(
                   pattern)) {
        // This case is decided before validity, because the text is not yet the final pattern and
        // may not be well formed by itself. OK stays enabled.
        showStatus(
            tr("The expression cannot be tested here: it is completed when the translation runs."),
            true);
    } else if (!expression.isValid()) {
        // Validity is checked on the pattern as typed, before anchoring, so the reported position
        // fits what the user sees.
        showStatus(tr("Error at position %1: %2")
                       .arg(expression.patternErrorOffset())
                       .arg(expression.errorString()),
                   false);
    } else {
        // Outside find mode the pattern must cover a whole line: "a|b" finds nothing in "ab",
        // while in find mode it finds two matches. The anchoring encloses the pattern in a group
        // that does not capture, so the group numbers stay the same.
        if (!findModeBox_->isChecked())
            expression.setPattern(QRegularExpression::anchoredPattern(pattern));
        showMatches(expression);
    }
}

void QVUXRegExpEditor::showMatches(const QRegularExpression &expression)
{
    QStringList headings{tr("Match")};
    // Column 0 holds the whole match and column n group n, the order in which capturedTexts()
    // returns them. For an invalid expression captureCount() is -1 and no group column is added.
    for (int group = 1; group <= expression.captureCount(); ++group)
        headings.append(tr("Group %1").arg(group));
    matches_->setHeaderLabels(headings);

    QList<QTextEdit::ExtraSelection> marks;
    QElapsedTimer spent;
    spent.start();
    bool stoppedEarly = false;
    // Anchoring can break a pattern that was sound, such as one that ends in a comment.
    QTextBlock line = expression.isValid() ? testText_->document()->begin() : QTextBlock();
    for (; line.isValid(); line = line.next()) {
        // The time is checked between lines, so a single slow line is finished even if it exceeds
        // the budget.
        if (spent.elapsed() > kTestBudgetMs) {
            stoppedEarly = true;
            break;
        }
        for (auto found = expression.globalMatch(line.text());
             found.hasNext() && marks.size() < kMostMatchesShown;) {
            const QRegularExpressionMatch match = found.next();
            // Empty matches would give blank rows and invisible marks. "x*" tried on "abc" has no
            // other kind, so it counts as 0 matches.
            if (match.capturedLength() == 0)
                continue;
            matches_->addTopLevelItem(new QTreeWidgetItem(match.capturedTexts()));
            marks.append(markOf(line, match, palette().color(QPalette::Highlight)));
        }
    }
    testText_->setExtraSelections(marks);

    if (marks.size() == kMostMatchesShown)
        showStatus(tr("Only the first %1 matches are shown.").arg(kMostMatchesShown), true);
    else if (stoppedEarly)
        showStatus(tr("Matches found: %1; not all lines were tested.").arg(marks.size()), true);
    else
        showStatus(tr("Matches found: %1").arg(marks.size()), true);
}

void QVUXRegExpEditor::showStatus(const QString &text, bool valid)
{
    // Starting from a fresh palette drops the error colour of an earlier message.
    QPalette colors;
    if (!valid)
        colors.setColor(QPalette::WindowText, QVUXThemeSettings::logPenColor(QVUXLogLevel::Error));
    status_->setPalette(colors);
    status_->setText(text);
    // `valid` means that the user may accept, not that a test took place: an expression that
    // cannot be tested here can still be confirmed.
    okButton_->setEnabled(valid);
}
