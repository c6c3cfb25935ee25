/*
 * Offers two editors for one geometry, a coordinate list for the simple kinds and a plain XML
 * text, and the kind box decides which of them counts. Any change to the kind or to either text
 * runs updateState(), which shows the right editor, checks its content and enables OK only if
 * there is no problem. setXML() fills both editors, but later edits in one are not carried over to
 * the other.
 */
#include "platform/widgets/pickers/QVUXGeometryDialog.h"

#include "platform/parammodel/validatefuncs/LiteralRules.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QVBoxLayout>

using Kind = SimpleGeometry::Kind;

namespace {

// Least width of the problem text, in average characters.
constexpr int kMessageLength = 55;

} // namespace

QVUXGeometryDialog::QVUXGeometryDialog(QWidget *parent)
    : QVUXDialog(parent)
    , kind_(new QComboBox(this))
    , editorLabel_(new QLabel(this))
    , pages_(new QStackedWidget(this))
    , coordinates_(new QPlainTextEdit(this))
    , xml_(new QPlainTextEdit(this))
    , problem_(new QLabel(this))
{
    setWindowTitle(tr("Set Geometry"));
    // The order must match the values of Kind, because the box's index is cast to a Kind and back.
    // XML must stay last, as editsXml() tests for the last entry.
    for (const Kind kind : {Kind::Point, Kind::Line, Kind::Polygon, Kind::Box})
        kind_->addItem(SimpleGeometry::kindName(kind));
    kind_->addItem(SimpleGeometry::tr("XML"));
    // Connected after the box is filled: the first addItem() changes the current index, and
    // updateState() would then use buttons_ while it is still null.
    connect(kind_, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &QVUXGeometryDialog::updateState);

    coordinates_->setObjectName("coordinates");
    coordinates_->setPlaceholderText(tr("x y, or x y z, on each line"));
    for (QPlainTextEdit *editor : {coordinates_, xml_}) {
        // Tab moves on to the next control instead of typing a tab.
        editor->setTabChangesFocus(true);
        pages_->addWidget(editor);
        connect(editor, &QPlainTextEdit::textChanged, this, &QVUXGeometryDialog::updateState);
    }
    // A message that quotes markup is shown as it stands.
    problem_->setTextFormat(Qt::PlainText);
    problem_->setWordWrap(true);
    problem_->setMinimumWidth(kMessageLength * fontMetrics().averageCharWidth());

    auto *form = new QFormLayout;
    form->addRow(tr("&Geometry:"), kind_);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(editorLabel_);
    layout->addWidget(pages_, 1);
    layout->addWidget(problem_);
    buttons_ = addButtonRow(layout);
    updateState();
}

void QVUXGeometryDialog::setXML(const QString &xml)
{
    // Empty text gives a default geometry without an XML fallback. If fromXml() yields nothing,
    // the coordinates are left blank and the XML entry is chosen below.
    const std::optional<SimpleGeometry> geometry =
        xml.isEmpty() ? SimpleGeometry() : SimpleGeometry::fromXml(xml);
    QStringList lines;
    for (const QStringList &numbers : geometry.value_or(SimpleGeometry()).coordinates)
        lines << numbers.join(' ');

    coordinates_->setPlainText(lines.join('\n'));
    // The text is kept as given, so getXML() returns it unchanged from the XML page until it is
    // edited.
    xml_->setPlainText(xml);
    kind_->setCurrentIndex(geometry ? int(geometry->kind) : kind_->count() - 1);
}

QString QVUXGeometryDialog::getXML() const
{
    if (editsXml())
        return xml_->toPlainText();
    // Without coordinates the result is an empty string, whatever kind is chosen.
    const SimpleGeometry geometry = enteredGeometry();
    return geometry.coordinates.isEmpty() ? QString() : geometry.toXml();
}

QString QVUXGeometryDialog::getCurrentPage() const
{
    return getXML().isEmpty() ? QString() : kind_->currentText();
}

bool QVUXGeometryDialog::editsXml() const
{
    return kind_->currentIndex() == kind_->count() - 1;
}

SimpleGeometry QVUXGeometryDialog::enteredGeometry() const
{
    static const QRegularExpression separators(R"([\s,]+)");
    SimpleGeometry geometry{Kind(kind_->currentIndex()), {}};
    // Blank lines are skipped, and "10, 20 5" becomes the three fields 10, 20 and 5. The fields
    // are not checked here but in problem().
    for (const QString &line : coordinates_->toPlainText().split('\n')) {
        if (const QStringList numbers = line.split(separators, Qt::SkipEmptyParts);
            !numbers.isEmpty())
            geometry.coordinates << numbers;
    }
    return geometry;
}

/// No geometry at all is no problem: that is how an optional value is cleared.
QString QVUXGeometryDialog::problem() const
{
    if (!editsXml())
        return getXML().isEmpty() ? QString() : enteredGeometry().problem();
    QString message;
    // The verdict is taken from the message alone: if it stays empty, OK is enabled.
    ui::param::model::checkLiteral(ui::param::def::GeometrySettings(), getXML(), message);
    return message;
}

void QVUXGeometryDialog::updateState()
{
    pages_->setCurrentWidget(editsXml() ? xml_ : coordinates_);
    editorLabel_->setText(editsXml() ? tr("&XML:") : tr("&Coordinates:"));
    // The label's shortcut must lead to the editor that is visible.
    editorLabel_->setBuddy(pages_->currentWidget());
    problem_->setText(problem());
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(problem_->text().isEmpty());
}
