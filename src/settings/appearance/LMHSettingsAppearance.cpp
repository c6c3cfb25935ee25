/*
 * Builds the page for theme, canvas, bookmark, annotation and connection style settings, and moves
 * their values between controls and stores. Simple controls are bound to a settings key and left
 * to the base class, while the theme, the user's own palette and the connection styles are loaded,
 * compared and saved here. For these three the page remembers the value last loaded or stored;
 * modified() and saveSettings() compare the controls with it. The two tables are parameter forms
 * whose text value is turned into records and then JSON. A theme switch refills the annotation
 * colours, since each theme has its own key and choices.
 */
#include "settings/appearance/LMHSettingsAppearance.h"

#include "paramform/view/QVUXQueryView.h"
#include "paramwidgets/tables/ParameterTableDataHandler.h"
#include "paramwidgets/tables/ParameterTableWidget.h"
#include "paramwidgets/tables/QVUXParameterGuiLineTable.h"
#include "platform/core/ColourText.h"
#include "platform/core/Connect.h"
#include "platform/core/Paths.h"
#include "platform/core/QVUXLocalizer.h"
#include "platform/core/QVUXResourceManager.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "platform/core/QVUXThemeSettings.h"
#include "platform/core/Qapt.h"
#include "platform/core/Strings.h"
#include "platform/parammodel/Form.h"
#include "platform/widgets/WidgetUtils.h"
#include "platform/widgets/controls/QVUXCheckBox.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "platform/widgets/controls/QVUXDisclosureGroupBox.h"
#include "platform/widgets/controls/QVUXPushButton.h"
#include "platform/widgets/controls/QVUXToolButton.h"
#include "platform/widgets/dialogs/FileChoosers.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"
#include "platform/widgets/pickers/QVUXColorDialog.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "platform/widgets/tables/QVUXTableWidget.h"
#include "settings/appearance/AppearanceTables.h"
#include "settings/framework/CaptionLabel.h"
#include "settings/translation/QVUXOptionsFontWidget.h"
#include "util/Colours.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QSaveFile>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// These three are the names of elements in the parameter forms. The definitions below and the
// later lookups with parameterNamed() must use the same ones.
constexpr char kPaletteGroup[] = "CUSTOM_GRP";
constexpr char kPaletteTable[] = "CUSTOM_TABLE";
constexpr char kLinkStyleTable[] = "LINK_STYLE_TABLE";
// The theme, palette and link style keys are written to the product's store by saveSettings(), not
// through a binding. The High DPI key is bound to a check box, and showRestartMessage() finds that
// box by it.
constexpr char kThemeKey[] = "Current Loomhall Theme";
constexpr char kCustomPaletteKey[] = "Custom Bookmark Palette";
constexpr char kLinkStylesKey[] = "Link Styles";
constexpr char kHighDpiKey[] = "Enable High DPI Scaling";
// The theme names as they are stored and compared, so they must not be translated.
constexpr char kDarkTheme[] = "DarkMode";
constexpr char kDeuteranopiaTheme[] = "Deuteranopia";
constexpr char kDefaultTheme[] = "Default";
// The stored name of the user's own palette. It is the item data of the last palette entry and the
// name under which the palette is fetched.
constexpr char kCustomPalette[] = "Custom";
constexpr char kDefaultPalette[] = "Dorvane Software";
/// Marks the first style's name cell, which the user may not rename.
constexpr int kFixedNameRole = Qt::UserRole + 8;
// The palette table adds one to this for the row that takes a new colour, which gives 11 rows.
constexpr int kVisibleTableRows = 10;
const QSize kPaletteIconSize(65, 14);
const QSize kSwatchSize(16, 16);
const QSize kWarningIconSize(24, 24);
// A third of the images' own size, so that both themes fit the dialog side by side.
const QSize kThemePreviewSize(210, 63);
// A palette or style file holds a few kilobytes; a larger one, or a pipe, is not read.
constexpr qint64 kMaxImportSize = 1024 * 1024;

// A built-in annotation colour. Its text is only marked for translation here and translated when
// the entry is added, because the tables are set up before a translator can be installed.
struct AnnotationColour
{
    const char *text;
    int red, green, blue;
};
constexpr int kAnnotationAlpha = 200;
// The first row of each of the two tables is the default colour for its theme, so the order
// matters beyond the look of the list.
const AnnotationColour kDarkAnnotationColours[] = {
    {QT_TRANSLATE_NOOP("LMHSettingsAppearance", "Yellow"), 73, 76, 2},
    {QT_TRANSLATE_NOOP("LMHSettingsAppearance", "Dark Yellow"), 56, 56, 44},
    {QT_TRANSLATE_NOOP("LMHSettingsAppearance", "Grey"), 58, 67, 69},
    {QT_TRANSLATE_NOOP("LMHSettingsAppearance", "Dark Grey"), 48, 48, 48},
};
const AnnotationColour kLightAnnotationColours[] = {
    {QT_TRANSLATE_NOOP("LMHSettingsAppearance", "Light Yellow"), 255, 255, 244},
    {QT_TRANSLATE_NOOP("LMHSettingsAppearance", "Dark Yellow"), 255, 255, 200},
};

// For the free functions here, which have no tr() of their own. The context is the class name, so
// their texts share the translations of the member functions.
QString tr(const char *text)
{
    return QCoreApplication::translate("LMHSettingsAppearance", text);
}

// An invalid colour becomes empty text, which the tables show as a colour that is not set.
QString colourText(const QVUXColourI &colour)
{
    return QVUXColorIIsValid(colour) ? QVUXColorIToText(colour, true) : QString();
}

QVUXColourI readColour(const QString &text)
{
    return QVUXStringToQVUXColorI(text, QVUXColourSettings::ColorSpace::RGB);
}

QString quoted(const QString &text)
{
    return '"' + text + '"';
}

// One column of a table definition as header, cell definition and default, joined by '%'. A
// definition with a blank is quoted, and each one here that holds a '%' of its own also holds a
// blank. The first palette column becomes "Color Name"%STRING_ENCODED% with an empty default.
QString column(const char *header, const QString &cell, const QString &fallback)
{
    const QString definition = cell.contains(' ') ? quoted(cell) : cell;
    return quoted(tr(header)) + '%' + definition + '%' + fallback;
}

// Each choice is label, stored value and icon joined by commas, with '%' between choices, as in
// Thick,Thick,link_thick.png. Only the label is encoded, because it is translated text that may
// hold any character; the values and icon names are fixed and free of both separators.
QString choices(std::initializer_list<std::tuple<const char *, const char *, const char *>> list)
{
    QStringList joined;
    for (const auto &[label, value, icon] : list)
        joined << QVUXQaptEncode(tr(label)) + ',' + QLatin1String(value) + ','
                      + QLatin1String(icon);
    return joined.join('%');
}

using ui::param::def::guitype::Flag;
using ui::param::model::Form;

// The columns must stay in the order of the cells that appearancetables writes and reads: name,
// light, dark, default. Cells are told apart by position alone, so a column moved here would put
// its values into the wrong field.
void definePaletteTable(Form &form)
{
    const QString columns =
        QStringList{
            column("Color Name", "STRING_ENCODED", {}),
            column("Light Mode", "COLOR_ENCODED dummyC COLOR_SPEC%RGB", "153,204,204"),
            column("Dark Mode", "OPTIONAL COLOR_ENCODED dummyC1 COLOR_SPEC%RGB", {}),
            column("Use As Default", "OPTIONAL CHECKBOX dummyCB true%false", "true"),
        }
            .join('%');
    // The group lists the table as its member and starts closed. Choosing the user's own palette
    // opens it.
    form.addParameter("DISCLOSUREGROUP", kPaletteGroup, tr("Bookmark Palette Colors"),
                      QStringLiteral("VUX_DISCLOSURE_CLOSED%") + kPaletteTable);
    form.addParameter("GUI_LINE_TABLE", kPaletteTable, "dummyLabel",
                      "NO_LABEL%MIME_TYPE:BOOKMARK_PALETTE%HAS_DEFAULTS%" + columns,
                      Flag::Optional);
}

// As with the palette, the column order is that of the cells in appearancetables: name, light,
// dark, width, line type. The widths and line types are saved by the second part of each choice,
// such as ExtraThick, so the labels can be translated freely.
void defineLinkStyleTable(Form &form)
{
    const QString widths = choices(
        {{QT_TRANSLATE_NOOP("LMHSettingsAppearance", "Normal"), "Normal", "link_normal.png"},
         {QT_TRANSLATE_NOOP("LMHSettingsAppearance", "Thick"), "Thick", "link_thick.png"},
         {QT_TRANSLATE_NOOP("LMHSettingsAppearance", "Extra Thick"), "ExtraThick",
          "link_extrathick.png"}});
    const QString lineTypes = choices(
        {{QT_TRANSLATE_NOOP("LMHSettingsAppearance", "Solid"), "SolidLine", "line_solid.png"},
         {QT_TRANSLATE_NOOP("LMHSettingsAppearance", "Dotted"), "DotLine", "line_dotted.png"},
         {QT_TRANSLATE_NOOP("LMHSettingsAppearance", "Dashed"), "DashLine", "line_dashed.png"},
         {QT_TRANSLATE_NOOP("LMHSettingsAppearance", "Dash Dot"), "DashDotLine",
          "line_dashdot.png"},
         {QT_TRANSLATE_NOOP("LMHSettingsAppearance", "Dash Dot Dot"), "DashDotDotLine",
          "line_dashdotdot.png"}});
    const QString columns =
        QStringList{
            column("Style Name", "STRING_ENCODED", {}),
            column("Light Mode", "COLOR_ENCODED dummyC COLOR_SPEC%RGB", "0,0,0"),
            column("Dark Mode", "OPTIONAL COLOR_ENCODED dummyC1 COLOR_SPEC%RGB", "240,240,240"),
            column("Width", "LOOKUP_CHOICE dummyCB " + widths, "Normal"),
            // The label, not a value of the choices: kept as the table has always had it.
            column("Line Type", "LOOKUP_CHOICE dummyCB2 " + lineTypes, "Solid"),
        }
            .join('%');
    form.addParameter("GUI_LINE_TABLE", kLinkStyleTable, "dummyLabel",
                      "NO_LABEL%NO_MOVE%MIME_TYPE:LINK_STYLES%HAS_DEFAULTS%" + columns,
                      Flag::Optional);
}

// The buddy lets the label's shortcut move the focus to the field.
QLabel *rowLabel(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new CaptionLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

/// A group box whose rows are a label and its field.
class Rows
{
public:
    // The helper lives only while a box is being built. The group box belongs to the parent widget
    // and outlives it.
    Rows(const QString &title, QWidget *parent)
        : box_(new QGroupBox(title, parent))
        , grid_(new QGridLayout(box_))
    {
        // The field column takes the spare width, so that the labels stay as narrow as their text.
        grid_->setColumnStretch(1, 1);
    }

    void add(const QString &label, QWidget *field)
    {
        grid_->addWidget(rowLabel(label, field, box_), row_, 0, Qt::AlignRight | Qt::AlignVCenter);
        grid_->addWidget(field, row_++, 1);
    }
    // For a field that shares its cell with other widgets: the label still points at the field,
    // while the layout that holds it fills the cell. The caller must have put the field into that
    // layout.
    void add(const QString &label, QWidget *field, QLayout *row)
    {
        grid_->addWidget(rowLabel(label, field, box_), row_, 0, Qt::AlignRight | Qt::AlignVCenter);
        grid_->addLayout(row, row_++, 1);
    }
    void addWide(QWidget *field) { grid_->addWidget(field, row_++, 0, 1, 2); }
    QGroupBox *box() const { return box_; }

private:
    QGroupBox *box_;
    QGridLayout *grid_;
    int row_ = 0;
};

/// The combo boxes bound by their text follow the choice of an entry, not each change of the text.
QMetaMethod entryChanged()
{
    return QMetaMethod::fromSignal(qOverload<int>(&QComboBox::currentIndexChanged));
}

// The starting font of both font widgets and the default of both bindings, so that the two cannot
// differ.
QFont defaultCanvasFont()
{
    return QApplication::font();
}

QString jsonFilter()
{
    return QCoreApplication::translate("QObject", "Json Files (*.json);;All Files (*)");
}

} // namespace

// The boxes are created before anything sets a theme or selects a palette, because the slots reach
// across them: a theme change touches the annotation colours, the palette list and the restart
// box.
LMHSettingsAppearance::LMHSettingsAppearance(QWidget *parent)
    : LoomhallSettingsPage(parent)
{
    title_ = tr("Appearance");
    helpTopic_ = "lmh_options_appearance";
    icon_ = QVUXResourceManager::getIcon(":/images/settings-appearance.png");
    setSubTitle(tr("Appearance"));
    setObjectName("VUXAppearanceOption");

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(createRestartBox());
    layout->addWidget(createThemeBox());
    layout->addWidget(createCanvasBox());
    layout->addWidget(createBookmarkBox());
    layout->addWidget(createAnnotationBox());
    layout->addWidget(createLinkStyleBox());
    layout->addWidget(createAdvancedBox());
    layout->addStretch(1);

    // With no entry selected, the first palette that is loaded counts as a change even when it is
    // the entry at index 0, and the slot then fills the table. The connection comes after this
    // line so that the slot does not run for -1.
    palette_->setCurrentIndex(-1);
    QVUXConnect(palette_, SIGNAL(currentIndexChanged(int)), this,
                SLOT(onCurrentPaletteIndexChanged(int)));
}

LMHSettingsAppearance::~LMHSettingsAppearance() = default;

QWidget *LMHSettingsAppearance::createRestartBox()
{
    // The box starts hidden; showRestartMessage() decides from then on whether it shows.
    restartWarning_ = new QGroupBox(this);
    restartWarning_->setObjectName("RestartWarning");
    auto *row = new QHBoxLayout(restartWarning_);
    auto *icon = new QLabel(restartWarning_);
    icon->setPixmap(QVUXResourceManager::getIcon(":/images/translation_log_warn.png")
                        .pixmap(kWarningIconSize, QIcon::Normal, QIcon::Off));
    row->addWidget(icon);
    auto *text = new QLabel(
        tr("Restart of VUX Loomhall is required for the requested changes to take effect"),
        restartWarning_);
    text->setWordWrap(true);
    row->addWidget(text, 1);
    restartWarning_->hide();
    return restartWarning_;
}

QWidget *LMHSettingsAppearance::createThemeBox()
{
    auto *box = new QGroupBox(tr("Visual Experience"), this);
    auto *grid = new QGridLayout(box);
    light_ = new QRadioButton(tr("Light"), box);
    light_->setObjectName("Light");
    dark_ = new QRadioButton(tr("Dark"), box);
    dark_->setObjectName("Dark");
    grid->addWidget(light_, 0, 0);
    grid->addWidget(dark_, 0, 1);
    const auto preview = [box](const char *image, const QString &name) {
        auto *label = new QLabel(box);
        // The pixmap is asked for at a fixed size, so both previews take the same room whatever
        // the size of their images.
        label->setPixmap(
            QVUXResourceManager::getIcon(QString::fromLatin1(image)).pixmap(kThemePreviewSize));
        label->setAccessibleName(name);
        return label;
    };
    grid->addWidget(preview(":/images/defaultmode.png", tr("Light")), 1, 0);
    grid->addWidget(preview(":/images/darkmode.png", tr("Dark")), 1, 1);
    deuteranopia_ =
        new QVUXCheckBox("UseDeuteranopia", tr("Use Deuteranopia Distinguishable Colors"), box);
    grid->addWidget(deuteranopia_, 2, 0, 1, 2);
    grid->setColumnStretch(2, 1);
    // The two buttons exclude each other, so one switch makes both emit and the slot runs twice.
    // It reads the state of the dark button instead of the signal's argument, which gives the same
    // result both times.
    connect(light_, &QRadioButton::toggled, this, &LMHSettingsAppearance::onThemeChange);
    connect(dark_, &QRadioButton::toggled, this, &LMHSettingsAppearance::onThemeChange);
    connect(deuteranopia_, &QCheckBox::toggled, this,
            &QSettingsOptionsPage::checkModificationStatus);
    return box;
}

QWidget *LMHSettingsAppearance::createCanvasBox()
{
    Rows rows(tr("Canvas"), this);
    auto *font =
        new QVUXOptionsFontWidget(defaultCanvasFont(), QVUXOptionsFontWidget::FamilyOnly, this);
    font->setObjectName("workspaceFont");
    // A binding names the widget property to read and write and the key to keep it under. The
    // default is given in stored form, and so is the second half of each map entry below.
    bind(font, "Workspace Font",
         {.property = "currentFont",
          .defaultValue = defaultCanvasFont(),
          .kind = VUXStatValType::Value});
    rows.add(tr("Canvas Font:"), font);

    const auto combo = [this](const char *name, const QStringList &entries) {
        auto *box = new QVUXComboBox(QLatin1String(name), this);
        box->addItems(entries);
        return box;
    };
    QComboBox *truncation = combo("truncateNames", {tr("Left"), tr("Center"), tr("Right")});
    // The stored value is a fixed word and not the translated entry, so changing the language
    // keeps the setting. The default "Center" maps to index 1. The maps depend on the order in
    // which the entries were added.
    bind(truncation, "Text Truncation Method",
         {.property = "currentIndex",
          .defaultValue = "Center",
          .map = {{0, "Left"}, {1, "Center"}, {2, "Right"}},
          .kind = VUXStatValType::Value});
    rows.add(tr("Truncate Names On:"), truncation);

    QComboBox *size = combo("defaultSize", {tr("Fixed Width"), tr("Size To Text")});
    bind(size, "Default Node Size",
         {.property = "currentIndex",
          .defaultValue = "SIZE_TO_TEXT",
          .map = {{0, "FIXED"}, {1, "SIZE_TO_TEXT"}},
          .kind = VUXStatValType::Value});
    rows.add(tr("Default Transformer/Reader/Writer Size:"), size);

    QComboBox *textSize = combo("textSize", {tr("Ignore Attributes"), tr("Include Attributes")});
    bind(textSize, "Text Size Include Attributes",
         {.property = "currentIndex",
          .defaultValue = "false",
          .map = {{0, "false"}, {1, "true"}},
          .kind = VUXStatValType::Flag});
    rows.add(tr("Text Size Calculation:"), textSize);

    auto *routing = new QVUXComboBox("routingStyle", this);
    routing->addItem(QVUXResourceManager::getIcon(":/images/connect_curve.png"), tr("Curved"));
    routing->addItem(QVUXResourceManager::getIcon(":/images/connect_manhatten.png"), tr("Squared"));
    routing->addItem(QVUXResourceManager::getIcon(":/images/connect_straight.png"), tr("Straight"));
    // The stored numbers are not the entry indices: Curved is entry 0 and stored as 1, Squared is
    // 1 and stored as 2, Straight is 2 and stored as 0. The default of 1 therefore selects Curved.
    bind(routing, "Object Connection Style",
         {.property = "currentIndex",
          .defaultValue = 1,
          .map = {{0, 1}, {1, 2}, {2, 0}},
          .kind = VUXStatValType::Value});
    rows.add(tr("Connection Path:"), routing);
    return rows.box();
}

QWidget *LMHSettingsAppearance::createBookmarkBox()
{
    Rows rows(tr("Bookmark Options"), this);
    QCheckBox *filled = addCheckBox("Filled Bookmarks", true, VUXStatValType::Flag);
    rows.add(tr("Fill Bookmark Background:"), filled);

    palette_ = new QVUXComboBox("bkPalette", this);
    palette_->setIconSize(kPaletteIconSize);
    fillPaletteComboBox();
    // The user's own palette is the last entry added. With three palettes in the folder they take
    // 0 to 2, the separator takes 3 and this index is 4. Entries added behind it later would break
    // the comparisons with this index.
    customPaletteIndex_ = palette_->count() - 1;
    // The map is made from the entries, so the list has to be filled first.
    bindPaletteComboBox();
    rows.add(tr("Bookmark Color Palette:"), palette_);

    // Both buttons are kept as members because they are shown only while the user's own palette is
    // selected.
    paletteView_ =
        createTableView(definePaletteTable, kPaletteTable, true, &paletteImport_, &paletteExport_);
    connect(paletteImport_, &QPushButton::pressed, this, &LMHSettingsAppearance::importPalette);
    connect(paletteExport_, &QPushButton::pressed, this, &LMHSettingsAppearance::exportPalette);
    if (auto *table =
            dynamic_cast<QVUXParameterGuiLineTable *>(paletteView_->parameterNamed(kPaletteTable));
        table && table->parameterTableWidget()) {
        // A palette holds about ten colours, and the row for a new one: the table shows them
        // without a scroll bar of its own.
        table->setInitialRowsToDisplay(kVisibleTableRows + 1);
    }
    rows.addWide(paletteView_);
    return rows.box();
}

// Builds the form with the given function, wraps it in a view and puts the import and export
// buttons into the table's own button row. The buttons are returned through the two pointers,
// which must not be null, for the caller to connect.
QVUXQueryView *LMHSettingsAppearance::createTableView(void (*define)(ui::param::model::Form &),
                                                      const QString &table, bool allowInvalid,
                                                      QPushButton **import,
                                                      QPushButton **exportButton)
{
    auto *form = new ui::param::model::Form;
    define(*form);
    // The palette's form is left as it was created, and isValid() checks its contents. The link
    // style form is told not to allow invalid values.
    if (!allowInvalid)
        form->setAllowInvalidValues(false);
    auto *view = new QVUXQueryView(*form, this);
    // The view is told to own the form, which is why nothing else here deletes it.
    view->setOwnsQuery(true);
    // The settings page shows the table at its full size, without scroll bars from the view around
    // it.
    view->setHorizontalScroll(Qt::ScrollBarAlwaysOff);
    view->setVerticalScroll(Qt::ScrollBarAlwaysOff);
    // The tables are not bound to a key, so their edits are reported to the page by this
    // connection.
    connect(view, &QVUXQueryView::parameterChanged, this,
            &QSettingsOptionsPage::checkModificationStatus);

    *import = new QVUXPushButton("import", tr("Import"), this);
    *exportButton = new QVUXPushButton("export", tr("Export"), this);
    // Without a table widget the buttons stay children of the page and are still returned, so the
    // callers can connect them in either case.
    if (auto *widget = dynamic_cast<QVUXParameterGuiLineTable *>(view->parameterNamed(table));
        widget && widget->parameterTableWidget()) {
        widget->parameterTableWidget()->tableWidget()->addButton(*import);
        widget->parameterTableWidget()->tableWidget()->addButton(*exportButton);
    }
    return view;
}

QWidget *LMHSettingsAppearance::createAnnotationBox()
{
    Rows rows(tr("Annotation Options"), this);
    auto *font =
        new QVUXOptionsFontWidget(defaultCanvasFont(), QVUXOptionsFontWidget::SizeAndStyle, this);
    font->setObjectName("annotationFont");
    bind(font, "Annotation Font",
         {.property = "currentFont",
          .defaultValue = defaultCanvasFont(),
          .kind = VUXStatValType::Value});
    rows.add(tr("Default Annotation Font:"), font);

    annotationColour_ = new QVUXComboBox("defaultannot", this);
    // The radio buttons are not set until loadSettings() runs, so the theme in use is asked from
    // the settings manager. This first call also creates the binding of the combo box.
    fillAnnotationColors(QVUXSettingsMgr::DarkMode());
    auto *edit = new QVUXToolButton("EditFontBtn", this);
    edit->setText(QStringLiteral("\u2026"));
    edit->setToolTip(tr("Choose Default Annotation Color"));
    edit->setAccessibleName(tr("Choose Default Annotation Color"));
    connect(edit, &QToolButton::clicked, this, &LMHSettingsAppearance::promptAnnotationColor);
    auto *colourRow = new QHBoxLayout;
    colourRow->addWidget(annotationColour_, 1);
    colourRow->addWidget(edit);
    // The label belongs to the combo box, although the cell holds the row of combo box and button.
    rows.add(tr("Default Annotation Color:"), annotationColour_, colourRow);

    rows.add(tr("Match Enclosing Bookmark Color:"),
             addCheckBox("Automatically Match Bookmark Color", true, VUXStatValType::Flag));
    rows.add(tr("Match Attached Connection Color:"),
             addCheckBox("Annotation Match Connection Color", true, VUXStatValType::Flag));
    return rows.box();
}

QWidget *LMHSettingsAppearance::createLinkStyleBox()
{
    auto *box = new QVUXDisclosureGroupBox(tr("Connection Styles"), this);
    box->setObjectName("Connection_Styles");
    // Local pointers are enough here, since these buttons stay visible and are not used after
    // being connected.
    QPushButton *import = nullptr;
    QPushButton *exportButton = nullptr;
    linkStyleView_ =
        createTableView(defineLinkStyleTable, kLinkStyleTable, false, &import, &exportButton);
    connect(import, &QPushButton::pressed, this, &LMHSettingsAppearance::importLinkStyles);
    connect(exportButton, &QPushButton::pressed, this, &LMHSettingsAppearance::exportLinkStyles);
    auto *layout = new QVBoxLayout;
    layout->addWidget(linkStyleView_);
    box->setLayout(layout);
    box->setIsOpen(false);
    return box;
}

QWidget *LMHSettingsAppearance::createAdvancedBox()
{
    auto *box = new QVUXDisclosureGroupBox(tr("Advanced Options"), this);
    box->setObjectName("Advanced_Options");
    auto *layout = new QVBoxLayout;
    // The key passed here is the one by which showRestartMessage() recognises this box, so both
    // use the same constant.
    QCheckBox *highDpi = addCheckBox(kHighDpiKey, true, VUXStatValType::Flag);
    highDpi->setText(tr("Enable automatic scaling for High DPI Displays"));
    // Each toggle compares the box with the stored value again, so setting it back takes the
    // warning away unless there is another reason for it.
    connect(highDpi, &QCheckBox::toggled, this, &LMHSettingsAppearance::showRestartMessage);
    layout->addWidget(highDpi);
    auto *sounds = new QVUXPushButton("soundEvents", tr("Configure &Sound Events..."), this);
    sounds->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(sounds, &QPushButton::clicked, this, &LMHSettingsAppearance::configureSoundEvents);
    layout->addWidget(sounds);
    box->setLayout(layout);
    box->setIsOpen(false);
    return box;
}

// Offers each palette file in the folder by its localized name, sorted as the user sees it, and
// keeps the stored name as item data. Palettes without colours are left out. The separator and the
// user's own entry must come last, since createBookmarkBox() takes the last index as that entry.
void LMHSettingsAppearance::fillPaletteComboBox()
{
    QStringList names;
    const QDir folder(QVUXVuxHome() + "res/lmhpalettes/");
    for (const QString &file : folder.entryList(QDir::Files, QDir::NoSort))
        names << QVUXLocalizer::localize(QString(file).remove(".json"));
    names.sort(Qt::CaseSensitive);
    const bool dark = QVUXSettingsMgr::DarkMode();
    for (const QString &name : std::as_const(names)) {
        // The list was sorted by localized name, so the stored name has to be derived back from it
        // to fetch the palette.
        const QString stored = QVUXLocalizer::unLocalize(name);
        QList<QColor> swatch;
        for (const PaletteColor &colour : QVUXSettingsMgr::GetBookmarkPalette(stored)) {
            // The swatch shows the colour for the current theme. Where a palette sets no colour
            // for it, the one for the other theme stands in, so a palette without dark colours
            // still has a full swatch in dark mode.
            const QVUXColourI &first = dark ? colour.dark : colour.light;
            const QVUXColourI &second = dark ? colour.light : colour.dark;
            swatch << QVUXColorIToQColor(QVUXColorIIsValid(first) ? first : second);
        }
        if (!swatch.isEmpty())
            palette_->addItem(QVUXSwatchIcon(kPaletteIconSize, swatch), name, stored);
    }
    palette_->insertSeparator(palette_->count());
    palette_->addItem(QIcon(), tr("User Defined Palette"), QString::fromLatin1(kCustomPalette));
}

// Pairs the text of each entry with the stored palette name, so that the setting does not depend
// on the language.
void LMHSettingsAppearance::bindPaletteComboBox()
{
    VUXValueMap map;
    for (int i = 0; i < palette_->count(); ++i) {
        // The separator has no text and must not become a value that can be stored.
        if (!palette_->itemText(i).isEmpty())
            map.append({palette_->itemText(i), palette_->itemData(i)});
    }
    bind(palette_, "Bookmark Palette",
         {.property = "currentText",
          .defaultValue = kDefaultPalette,
          .map = map,
          .kind = VUXStatValType::Value,
          .changeSignal = entryChanged()});
}

void LMHSettingsAppearance::addAnnotationColor(const QVUXColourI &colour, const QString &text)
{
    annotationColour_->addItem(QVUXSwatchIcon(kSwatchSize, {QVUXColorIToQColor(colour)}), text,
                               colourText(colour));
}

// Refills the list with the built-in colours of the given theme and points the binding at that
// theme's key. The first call creates the binding; later calls change the existing record and load
// the value stored under the new key.
void LMHSettingsAppearance::fillAnnotationColors(bool dark)
{
    // Clearing and refilling a combo box moves its current index several times. The blocker keeps
    // those steps, and the selection at the end, from being taken for choices of the user.
    const QSignalBlocker blocker(annotationColour_);
    annotationColour_->clear();
    annotationColours_.clear();
    const QString key = dark ? QStringLiteral("Default Annotation Color Dark")
                             : QStringLiteral("Default Annotation Color Light");
    VUXValueMap map;
    const auto add = [&](const AnnotationColour &entry) {
        QVUXColourI colour;
        colour.first = entry.red;
        colour.second = entry.green;
        colour.third = entry.blue;
        colour.alpha = kAnnotationAlpha;
        // This list holds the colours that already have an entry, so that a stored colour is not
        // added twice. It has no place for the separator, so its indices are not those of the
        // combo box.
        annotationColours_.append(colour);
        addAnnotationColor(colour, tr(entry.text));
        map.append({tr(entry.text), colourText(colour)});
    };
    if (dark)
        std::for_each(std::begin(kDarkAnnotationColours), std::end(kDarkAnnotationColours), add);
    else
        std::for_each(std::begin(kLightAnnotationColours), std::end(kLightAnnotationColours), add);
    // The first built-in colour serves as the default: 73, 76, 2 in dark mode and 255, 255, 244 in
    // light mode, each with alpha 200.
    const QString fallback = colourText(annotationColours_.first());
    annotationColour_->insertSeparator(annotationColour_->count());

    WidgetProperty *record = widgetProperty(annotationColour_);
    if (!record) {
        bind(annotationColour_, key,
             {.property = "currentText",
              .defaultValue = fallback,
              .map = map,
              .kind = VUXStatValType::Value,
              .changeSignal = entryChanged()});
        return;
    }
    // Key, map and default change together, because the texts and colours of one theme mean
    // nothing under the key of the other.
    record->key = key;
    record->map = map;
    record->defaultValue = fallback;
    const QString stored = firstSettings()->value(key, fallback).toString();
    const QVUXColourI colour = readColour(stored);
    // A colour from the colour dialog is not among the built-in ones. It gets an entry behind the
    // separator first, so that loading the setting finds something to select.
    if (QVUXColorIIsValid(colour) && !annotationColours_.contains(colour)) {
        addAnnotationColor(colour, stored);
        annotationColours_.append(colour);
    }
    loadSetting(annotationColour_, *record);
}

// The theme name that the controls stand for. Dark is asked first, so the deuteranopia box counts
// only together with the light button.
QString LMHSettingsAppearance::controlsTheme() const
{
    if (dark_->isChecked())
        return QString::fromLatin1(kDarkTheme);
    return QString::fromLatin1(deuteranopia_->isChecked() ? kDeuteranopiaTheme : kDefaultTheme);
}

// Any name but the dark one selects the light button, including an empty or unknown name. A change
// of the buttons runs onThemeChange() before this returns.
void LMHSettingsAppearance::setTheme(const QString &name)
{
    if (name == QLatin1String(kDarkTheme)) {
        dark_->setChecked(true);
        return;
    }
    light_->setChecked(true);
    if (name == QLatin1String(kDeuteranopiaTheme))
        deuteranopia_->setChecked(true);
}

// Everything that depends on the theme follows the button at once, before anything is saved: the
// annotation colours and their key, the palette binding, the restart warning and the modified
// state.
void LMHSettingsAppearance::onThemeChange()
{
    fillAnnotationColors(dark_->isChecked());
    bindPaletteComboBox();
    showRestartMessage();
    checkModificationStatus();
}

// Shows the warning while a restart is pending or the controls differ from the stored High DPI or
// dark mode setting, and hides it otherwise. It also keeps the deuteranopia box in step with the
// theme.
void LMHSettingsAppearance::showRestartMessage()
{
    // Once a change that needs a restart has been saved, the controls equal the stored values
    // again. This flag, set by saveSettings(), keeps the warning up from then on.
    bool needed = restartNeeded_;
    if (!needed) {
        for (QCheckBox *box : findChildren<QCheckBox *>()) {
            const WidgetProperty *record = widgetProperty(box);
            if (record && record->key == QLatin1String(kHighDpiKey))
                needed = getMappedWidgetValue(box).toString()
                         != getStoredSettingValue(*record).toString();
        }
    }
    const bool darkShown = dark_->isChecked();
    // Only going into or out of dark mode counts. From "Default" to "Deuteranopia" both sides are
    // false and no warning appears. Before loadSettings() has run the remembered name is empty,
    // and there is nothing to compare with.
    if ((rememberedTheme_ == QLatin1String(kDarkTheme)) != darkShown && !rememberedTheme_.isEmpty())
        needed = true;
    restartWarning_->setVisible(needed);
    // There is no dark theme with these colours, so the box is cleared and disabled with dark
    // mode, and enabled again with light.
    if (darkShown)
        deuteranopia_->setChecked(false);
    deuteranopia_->setEnabled(!darkShown);
}

void LMHSettingsAppearance::promptAnnotationColor()
{
    const QColor current =
        QVUXColorIToQColor(readColour(getMappedWidgetValue(annotationColour_).toString()));
    const QPointer self(this);
    QVUXColorDialog dialog(current, this);
    dialog.setWindowTitle(tr("Choose Default Annotation Color"));
    dialog.setOption(QColorDialog::ShowAlphaChannel, true);
    if (dialog.exec() != QDialog::Accepted || !self || !dialog.currentColor().isValid())
        return;
    const QVUXColourI colour = QVUXQColorToColorI(dialog.currentColor());
    addAnnotationColor(colour, colourText(colour));
    // The new colour has just been added at the end, so the last index selects it.
    annotationColour_->setCurrentIndex(annotationColour_->count() - 1);
}

void LMHSettingsAppearance::configureSoundEvents()
{
    QVUXMessageBox::Options message;
    message.icon = QMessageBox::Information;
    message.title = tr("Sound Events");
    message.text = tr("Sound events cannot be configured on this system.");
    message.buttons = QMessageBox::Ok;
    QVUXMessageBox::showMessageBox(this, message);
}

// Fills the controls and records what they are compared with later. The theme comes first, because
// it decides which annotation colours and which key apply; the base class then loads the bound
// controls, once the entries they need exist.
void LMHSettingsAppearance::loadSettings()
{
    // The name is remembered before the buttons are set, since setting them runs
    // showRestartMessage(), which would otherwise compare them with an older name.
    rememberedTheme_ = QVUXThemeSettings::themeName();
    setTheme(rememberedTheme_);
    // The user's palette is remembered from the store and not from the table, because the table
    // may be showing another palette. If none is stored, the remembered text is left as it is.
    if (const QList<PaletteColor> custom = QVUXSettingsMgr::GetBookmarkPalette(kCustomPalette);
        !custom.isEmpty())
        rememberedCustomPalette_ = QVUXSettingsMgr::ToJsonPalette(custom);
    // The key is read from the binding, which the constructor created and setTheme() may just have
    // moved to the other theme.
    const QString storedColour =
        firstSettings()->value(widgetProperty(annotationColour_)->key).toString();
    if (const QVUXColourI colour = readColour(storedColour);
        QVUXColorIIsValid(colour) && !annotationColours_.contains(colour)) {
        addAnnotationColor(colour, colourText(colour));
        annotationColours_.append(colour);
    }
    setLinkStyles(QVUXSettingsMgr::GetLinkStyles());
    // What is remembered is the table's value turned back into JSON, not the stored text. Both
    // sides of a later comparison then go through the same conversion, and a difference in
    // formatting alone does not count as a change.
    rememberedLinkStyles_ = linkStylesToJson();
    LoomhallSettingsPage::loadSettings();
    showRestartMessage();
    // Reset at the end, because setting the controls above can have led to modified() being
    // called, and that keeps a true answer.
    modified_ = false;
}

// Sets the controls only. The remembered values stay, so modified() sees any difference and
// nothing is stored until saveSettings(). The theme returns to the one that the theme settings
// report, as in loadSettings(), and the styles to the built-in set.
void LMHSettingsAppearance::loadDefaults()
{
    setTheme(QVUXThemeSettings::themeName());
    setLinkStyles(QVUXSettingsMgr::GetDefaultLinkStyles());
    LoomhallSettingsPage::loadDefaults();
}

// Saves the bound controls through the base class, then the three values kept here. Each one is
// tried even if an earlier one failed, and the result is true only if all of them succeeded. A
// remembered value changes only once its own write has succeeded.
bool LMHSettingsAppearance::saveSettings()
{
    bool saved = LoomhallSettingsPage::saveSettings();
    if (restartWarning_->isVisible())
        restartNeeded_ = true;
    // A value below that fails to be stored still differs from its remembered one, so modified()
    // reports it again after this reset.
    modified_ = false;
    // Only what the user changed on the page is written, so that what another window stored
    // meanwhile stays. What fails to be stored stays changed, for the next OK to try again.
    const auto isStored = [](const QString &key) {
        return QVUXSettingsMgr::getVUXSettings()->contains(key);
    };
    // The table holds the user's colours only while this entry is selected. With another entry it
    // shows that palette, which must not overwrite the stored one.
    if (palette_->currentIndex() == customPaletteIndex_) {
        const QString palette = paletteToJson();
        // An unchanged palette is still written if the product's store has no value for it yet.
        if (palette != rememberedCustomPalette_ || !isStored(kCustomPaletteKey)) {
            const bool stored = QVUXSettingsMgr::setValue(kCustomPaletteKey, palette);
            if (stored)
                rememberedCustomPalette_ = palette;
            saved = stored && saved;
        }
    }
    if (const QString theme = controlsTheme(); theme != rememberedTheme_) {
        // A choice that matches the desktop is kept by having no stored theme. Dark on a dark
        // desktop removes the key, and so does the default theme on a light one; the default theme
        // on a dark desktop is stored by name. The deuteranopia theme has no desktop counterpart
        // and is stored in either case.
        const bool followsDesktop =
            theme != QLatin1String(kDeuteranopiaTheme)
            && (theme == QLatin1String(kDarkTheme)) == QVUXThemeSettings::osThemeIsDark();
        // These live in the product's store, which can fail where the page's own store did not.
        bool stored = false;
        if (followsDesktop) {
            const auto settings = QVUXSettingsMgr::getVUXSettings();
            settings->remove(kThemeKey);
            // Removing a key reports no result, so the outcome is taken from writing the store
            // out.
            stored = settings->sync();
        } else {
            stored = QVUXSettingsMgr::setValue(kThemeKey, theme);
        }
        if (stored)
            rememberedTheme_ = theme;
        saved = stored && saved;
    }
    // Compared in the form that loadSettings() remembered. The styles are also written when the
    // store has none yet.
    if (const QString styles = linkStylesToJson();
        styles != rememberedLinkStyles_ || !isStored(kLinkStylesKey)) {
        const bool stored = QVUXSettingsMgr::setValue(kLinkStylesKey, styles);
        if (stored)
            rememberedLinkStyles_ = styles;
        saved = stored && saved;
    }
    return saved;
}

// A true answer is kept in modified_ until loadSettings() or saveSettings() resets it, and later
// calls then skip the conversion of the tables. Otherwise the values that have no binding are
// compared with the remembered ones.
bool LMHSettingsAppearance::modified() const
{
    if (modified_ || LoomhallSettingsPage::modified())
        return modified_ = true;
    // Palette rows count only while the user's own entry is selected. Choosing another palette
    // fills the table too, but that change belongs to the bound combo box.
    modified_ = controlsTheme() != rememberedTheme_
                || (palette_->currentIndex() == customPaletteIndex_
                    && paletteToJson() != rememberedCustomPalette_)
                || linkStylesToJson() != rememberedLinkStyles_;
    return modified_;
}

// Only the user's own palette can make the page invalid, since the others are read-only in the
// table. An empty table is refused as well as one with invalid cells, and the message is set only
// when the result is false.
bool LMHSettingsAppearance::isValid(QString &message) const
{
    if (palette_->currentIndex() != customPaletteIndex_)
        return true;
    const ui::param::model::Parameter *table =
        paletteView_->parameterNamed(kPaletteTable)
            ? paletteView_->parameterNamed(kPaletteTable)->parameter()
            : nullptr;
    if (paletteView_->valid(true) && table && !table->value().isEmpty())
        return true;
    message = tr("User defined bookmark palette contains invalid values");
    return false;
}

// Shows the chosen palette in the table. Only the user's own can be edited, imported or exported,
// and choosing it opens the group so that the table can be seen.
void LMHSettingsAppearance::onCurrentPaletteIndexChanged(int index)
{
    const bool custom = palette_->currentIndex() == customPaletteIndex_;
    if (auto *table =
            dynamic_cast<QVUXParameterGuiLineTable *>(paletteView_->parameterNamed(kPaletteTable)))
        table->setReadOnly(!custom);
    paletteImport_->setVisible(custom);
    paletteExport_->setVisible(custom);
    if (custom) {
        if (QVUXParameter *group = paletteView_->parameterNamed(kPaletteGroup)) {
            // The parameter is changed first and the widget then brought up to date from it.
            group->parameter()->setValue("VUX_DISCLOSURE_OPEN");
            group->updateFromParameter();
        }
    }
    const QList<PaletteColor> colours =
        QVUXSettingsMgr::GetBookmarkPalette(palette_->itemData(index).toString());
    // If the user has no stored palette yet, the table keeps the rows of the palette shown before,
    // which gives the user a set of colours to start from.
    if (!custom || !colours.isEmpty())
        setPalette(colours);
}

// Sets the parameter behind the table and then refreshes the widget from it, in this order.
// Nothing happens if the form has no such table.
void LMHSettingsAppearance::setTableValue(QVUXQueryView *view, const QString &table,
                                          const QString &value)
{
    if (QVUXParameter *widget = view->parameterNamed(table)) {
        widget->parameter()->setDisplayValue(value,
                                             ui::param::model::Parameter::ValueType::Literal);
        widget->updateFromParameter();
    }
}

// The value in the blank-separated form that appearancetables reads, or an empty string if the
// form has no such table.
QString LMHSettingsAppearance::tableValue(QVUXQueryView *view, const QString &table) const
{
    QVUXParameter *widget = view->parameterNamed(table);
    return widget ? widget->parameter()->value() : QString();
}

void LMHSettingsAppearance::setPalette(const QList<PaletteColor> &colors)
{
    setTableValue(paletteView_, kPaletteTable, appearancetables::paletteValue(colors));
}

void LMHSettingsAppearance::setLinkStyles(const QList<QVUXLinkStyle> &styles)
{
    // The table shows the built-in styles' names in the user's language.
    QList<QVUXLinkStyle> shown = styles;
    for (QVUXLinkStyle &style : shown)
        style.name = QVUXLocalizer::localize(style.name);
    setTableValue(linkStyleView_, kLinkStyleTable, appearancetables::linkStylesValue(shown));
    auto *table =
        dynamic_cast<QVUXParameterGuiLineTable *>(linkStyleView_->parameterNamed(kLinkStyleTable));
    // Without a style there is no first row to protect, and without a data handler there is no
    // model to reach it through.
    if (styles.isEmpty() || !table || !table->parameterDataHandler())
        return;
    // The first style's name is locked after the value has been set, when its row exists. The lock
    // is a property of the cell and not of the value, so it is applied with each new set of
    // styles.
    auto *model = qobject_cast<QStandardItemModel *>(table->parameterDataHandler()->model());
    if (QStandardItem *name = model ? model->item(0, 0) : nullptr) {
        name->setData(true, kFixedNameRole);
        name->setEditable(false);
    }
}

// Converts what the table shows, whichever palette that is. Callers that mean the user's own
// palette check the selected entry first.
QString LMHSettingsAppearance::paletteToJson() const
{
    return QVUXSettingsMgr::ToJsonPalette(
        appearancetables::paletteFromValue(tableValue(paletteView_, kPaletteTable)));
}

QString LMHSettingsAppearance::linkStylesToJson() const
{
    QList<QVUXLinkStyle> styles =
        appearancetables::linkStylesFromValue(tableValue(linkStyleView_, kLinkStyleTable));
    // Reverses the localizing in setLinkStyles(), so that the stored and exported names do not
    // depend on the language.
    for (QVUXLinkStyle &style : styles)
        style.name = QVUXLocalizer::unLocalize(style.name);
    return QVUXSettingsMgr::ToJsonLinkStyles(styles);
}

// The file's bytes, or nothing after an error message has been shown. Callers only have to return.
// An empty file is reported in the same way as one that cannot be read.
std::optional<QByteArray> LMHSettingsAppearance::readImport(const QString &path)
{
    const QFileInfo info(path);
    QFile file(path);
    QByteArray bytes;
    // One byte more than allowed is asked for, so a file that has grown since its size was taken
    // is noticed: 1048577 bytes read are more than the limit of 1048576, and the import is refused
    // instead of using a cut-off text.
    if (info.isFile() && info.size() <= kMaxImportSize && file.open(QIODevice::ReadOnly))
        bytes = file.read(kMaxImportSize + 1);
    if (bytes.isEmpty() || bytes.size() > kMaxImportSize) {
        QVUXMessageBox::showError(this, tr("Unable to read file %0").arg(path));
        return std::nullopt;
    }
    return bytes;
}

void LMHSettingsAppearance::writeExport(const QString &path, const QString &text)
{
    // The old file stays whole until the new one is complete.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        QVUXMessageBox::showError(this, tr("Unable to open file %0").arg(path));
        return;
    }
    // A full disk may cut a write short without an error until it is flushed: only all of it
    // counts.
    const QByteArray bytes = text.toUtf8() + '\n';
    // The checks stop at the first failure, so commit() is reached only after a full write and
    // flush. Without it the temporary file is discarded and an existing file keeps its contents.
    if (file.write(bytes) != bytes.size() || !file.flush() || !file.commit())
        QVUXMessageBox::showError(this, tr("Failed to write to file %0").arg(path));
}

// Replaces the rows of the table and stores nothing; the colours are kept when the page is saved.
// A cancelled dialog, an unreadable file or one without colours leaves the table as it was.
void LMHSettingsAppearance::importPalette()
{
    const QString path = QVUXSelectFileToOpen(this, tr("Import Palette"), {}, jsonFilter());
    if (path.isEmpty())
        return;
    const std::optional<QByteArray> bytes = readImport(path);
    if (!bytes)
        return;
    const QList<PaletteColor> colours = QVUXSettingsMgr::FromJsonPalette(*bytes, false);
    if (colours.isEmpty()) {
        QVUXMessageBox::showError(this, tr("No palette colors available in file %0").arg(path));
        return;
    }
    setPalette(colours);
}

// Writes the rows as they stand in the table, including edits that have not been saved.
void LMHSettingsAppearance::exportPalette()
{
    const QString path =
        QVUXSelectFileToSave(this, tr("Export Bookmark Palette"), {}, jsonFilter());
    if (!path.isEmpty())
        writeExport(path, paletteToJson());
}

// Like the palette import, this changes only the table until the page is saved. It also makes sure
// that the default style comes first.
void LMHSettingsAppearance::importLinkStyles()
{
    // Both imports carry this title.
    const QString path = QVUXSelectFileToOpen(this, tr("Import Palette"), {}, jsonFilter());
    if (path.isEmpty())
        return;
    const std::optional<QByteArray> bytes = readImport(path);
    if (!bytes)
        return;
    QList<QVUXLinkStyle> styles = QVUXSettingsMgr::FromJsonLinkStyles(QString::fromUtf8(*bytes));
    if (styles.isEmpty()) {
        QVUXMessageBox::showError(this, tr("No styles available in file %0").arg(path));
        return;
    }
    // The first row's name is locked in the table, so that row has to be the default style. A file
    // that starts with another style gets the default put in front: A, B becomes default, A, B.
    // The names are compared before setLinkStyles() localizes them.
    const QVUXLinkStyle fallback = QVUXSettingsMgr::GetDefaultLinkStyle();
    if (styles.first().name != fallback.name)
        styles.prepend(fallback);
    setLinkStyles(styles);
}

// Writes the table's current styles, saved or not, with their names in the stored form, so the
// file can be imported under another language.
void LMHSettingsAppearance::exportLinkStyles()
{
    const QString path =
        QVUXSelectFileToSave(this, tr("Export Connection Styles"), {}, jsonFilter());
    if (!path.isEmpty())
        writeExport(path, linkStylesToJson());
}
