/*
 * Drives the settings dialogs of database-backed formats as a user would, and checks what they
 * store, enable, show and log. Several tests hand editSettings a callback that works the widgets
 * while the box is open, then examine the macros it returns; others build a form from GUI lines
 * and put a dialog or view on it. A modal box or message is announced with expectModal or
 * expectMessage before the action that raises it, because that action does not return until the
 * box is closed.
 */
#include "controllers/ControllerTestSupport.h"
#include "controllers/database/AwsTransformerQueryView.h"
#include "paramwidgets/choices/QVUXParameterChoice.h"
#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/connections/objects/IVUXTokenConnection.h"
#include "platform/connections/objects/IVUXTokenService.h"
#include "platform/core/Passwords.h"
#include "platform/core/Paths.h"
#include "platform/core/Qapt.h"
#include "platform/core/VornConnectionFiles.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "platform/widgets/dialogs/QVUXLogDialog.h"
#include "support/ConnectionFixtures.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>

using namespace vuxtest;
using ui::param::model::Form;

namespace {

QString valueIn(const QVUXQueryDialog &dialog, const QString &name)
{
    return dialog.queryView()->query()->toDict().value(name);
}

QString configOf(const QVUXQueryDialog &dialog, const QString &name)
{
    return dialog.queryView()->query()->parameterByName(name)->configString();
}

/// Reads connection files of "KEY=value" lines, as the partner's library would read its own.
class ConnectionFileReader : public VornConnectionFileProvider
{
public:
    bool isInstalled() const override { return true; }
    // Cuts a line at its first equals sign, so SERVER=db1 gives SERVER the value db1 and further
    // equals signs stay in the value. Text that does not start with the header is refused before
    // anything is inserted, so the caller's parameters stay as they were.
    bool readConnectionFile(const QString &path, QHash<QString, QString> &parameters) override
    {
        const QByteArray text = readFile(path);
        if (!text.startsWith("[GDQ]"))
            return false;
        for (const QByteArray &line : text.split('\n')) {
            // An index of -1 or 0 means no sign or no key; this skips the header line and the
            // empty piece after the last line break.
            if (const int equals = line.indexOf('='); equals > 0)
                parameters.insert(QString::fromUtf8(line.left(equals)),
                                  QString::fromUtf8(line.mid(equals + 1)));
        }
        return true;
    }
};

} // namespace

// The database types have source parameters of their own, and the chosen one supplies the common
// _IN_DBSourceName macro. The first run keeps MDB, the type the box starts with; the second
// changes to ODBC, so the macro must come from another parameter.
TEST(MgeControllers, TheReaderUsesTheSourceOfTheChosenDatabaseType)
{
    const QString access = writeFile("attributes.mdb", "mdb");
    auto macros = editSettings({.format = "MGE"}, [&](QVUXQueryDialog &box) {
        EXPECT_EQ(valueIn(box, "_IN_DBServerType"), "MDB");
        EXPECT_TRUE(parameterWidget(box, "_IN_DBSourceNameMDB")->isEnabled());
        EXPECT_FALSE(parameterWidget(box, "_IN_DBSourceNameODBC")->isEnabled());
        EXPECT_FALSE(parameterWidget(box, "_IN_DBSourceNameORACLE")->isEnabled());
        typeValue(parameterWidget(box, "_IN_DBSourceNameMDB"), access);
    });
    EXPECT_EQ(macros["_IN_DBSourceName"], access);

    macros = editSettings({.format = "MGE"}, [&](QVUXQueryDialog &box) {
        chooseText(parameterWidget(box, "_IN_DBServerType"), "ODBC");
        typeValue(parameterWidget(box, "_IN_DBSourceNameODBC"), "survey");
        // The list's configuration holds the name of the source parameter and not its value, so
        // the reference itself has to move when the type does.
        EXPECT_TRUE(configOf(box, "TABLELIST").contains("SERVER_NAME,$[_IN_DBSourceNameODBC],"));
    });
    EXPECT_EQ(macros["_IN_DBSourceName"], "survey");
    EXPECT_EQ(macros["_IN_DBSourceNameMDB"], "<Unused>");
}

// The outer box is opened by the click near the end and the log dialog by the edit of TABLELIST,
// so the callbacks nest: the inner one is announced inside the outer, just before the edit.
TEST(MgeControllers, TheFeatureTypeListSaysWhyItCannotReadAndKeepsThePasswordOutOfTheLog)
{
    const QString access = writeFile("attributes.mdb", "mdb");
    const PromptDialog dialog({.format = "MGE"});
    dialog->setDatasets(writeFile("design.dgn", "dgn"));
    expectModal<QVUXQueryDialog>([&](QVUXQueryDialog &box) {
        typeValue(parameterWidget(box, "_IN_DBSourceNameMDB"), access);
        typeText(parameterWidget(box, "_IN_DBPassword")->findChild<QLineEdit *>(), "s3cret pw");
        expectModal<QVUXLogDialog>([](QVUXLogDialog &log) {
            EXPECT_TRUE(log.logText().contains("MGE datasets cannot be read on this system."))
                << log.logText();
            // The search stops before the blank in the password, so the text would be found even
            // if the blank were encoded.
            EXPECT_FALSE(log.logText().contains("s3cret"));
            log.reject();
        });
        EXPECT_TRUE(parameterWidget(box, "TABLELIST")->doEditDialog(nullptr));
        clickCancel(box);
    });
    click(dialog->settingsButton());
    EXPECT_FALSE(loggedText().contains("s3cret"));
}

// The database version starts as 2000, is emptied when the type becomes ORACLE and stays empty on
// the way back to MDB. The second run never changes the type and so keeps 2000.
TEST(MgeControllers, TheWriterKeepsItsDatabaseAndCellLibraryInStep)
{
    const QString seed = QVUXVuxHome() + "design" + QDir::separator() + "seed3d_m_v8.dgn";
    const QString library = writeFile("cells.cel", "cells");
    auto macros = editSettings({.format = "MGE", .isSource = false}, [&](QVUXQueryDialog &box) {
        EXPECT_EQ(valueIn(box, "_SEED"), seed);
        EXPECT_EQ(valueIn(box, "_OUT_MDB_VERSION"), "2000");
        chooseText(parameterWidget(box, "_OUT_DBServerType"), "ORACLE");
        typeValue(parameterWidget(box, "_OUT_DBSourceNameORACLE"), "orcl");
        // Going back to an Access file does not bring the version back.
        chooseText(parameterWidget(box, "_OUT_DBServerType"), "MDB");
        EXPECT_EQ(valueIn(box, "_OUT_MDB_VERSION"), "");
        chooseText(parameterWidget(box, "_OUT_DBServerType"), "ORACLE");
        typeValue(parameterWidget(box, "_SEED"), library); // any file that exists will do here
    });
    EXPECT_EQ(macros["_OUT_DBSourceName"], "orcl");
    // A library that was never chosen is left out altogether, which an empty value would not
    // prove.
    EXPECT_FALSE(macros.contains("_CELLLIB"));

    macros = editSettings({.format = "MGE", .isSource = false}, [&](QVUXQueryDialog &box) {
        typeValue(parameterWidget(box, "_OUT_DBSourceNameMDB"), scratchPath("new.mdb"));
        typeValue(parameterWidget(box, "_SEED"), library);
        typeValue(parameterWidget(box, "_CELLLIB"), library);
    });
    EXPECT_EQ(macros["_CELLLIB"], library);
    EXPECT_EQ(macros["_OUT_MDB_VERSION"], "2000");
}

// Two numbers of four bytes follow each other, X at p to p+3 and Y at p+4 to p+7. A SEG-Y trace
// header has 240 bytes counted from 1, so 233 is the last position that fits, ending at 240, while
// 234 would end at 241 and 0 lies before the first byte.
TEST(SegyController, TheLabelShowsTheBytesOfTheTraceCoordinates)
{
    const QString text = "X Coordinate: %1-%2   Y Coordinate: %3-%4";
    // The last case repeats a good position after two bad ones, to show that the label recovers.
    const struct
    {
        QString position, label;
    } cases[] = {
        {"1", text.arg(1).arg(4).arg(5).arg(8)},
        {"233", text.arg(233).arg(236).arg(237).arg(240)},
        {"0", "Invalid input"},
        {"234", "Invalid input"},
        {"81", text.arg(81).arg(84).arg(85).arg(88)},
    };
    const auto macros = editSettings({.format = "SEGY"}, [&](QVUXQueryDialog &box) {
        const auto *label = child<QLabel>(*box.queryView(), "coordLabel");
        EXPECT_EQ(label->text(), text.arg(81).arg(84).arg(85).arg(88));
        EXPECT_FALSE(parameterWidget(box, "_COORDINATE_POSITION")->isEnabled());
        click(child<QCheckBox>(*parameterWidget(box, "STANDARD_LOCATION")));
        EXPECT_TRUE(parameterWidget(box, "_COORDINATE_POSITION")->isEnabled());
        for (const auto &[position, expected] : cases) {
            parameterWidget(box, "_COORDINATE_POSITION")->setToValue(position);
            EXPECT_EQ(label->text(), expected) << position;
        }
        // None of the cases uses 189, so the macro checked afterwards can only come from this
        // line.
        parameterWidget(box, "_COORDINATE_POSITION")->setToValue("189");
        clickButton(box, "4-byte IBM Floating-point Value");
    });
    EXPECT_EQ(macros["_COORDINATE_POSITION"], "189");
    EXPECT_EQ(macros["_COORDINATE_FORMAT"], "IBM");
    EXPECT_EQ(macros["STANDARD_LOCATION"], "no");
}

// The dataset is one text, server and port with a colon between them, which the dialog shows as
// two fields. Opening the dialog splits it, and typing a port joins it again.
TEST(SworldswafController, TheDatasetAndTheServerAndPortFollowEachOther)
{
    // An emptied port leaves its colon behind, as in the second case. A dataset without a colon,
    // as in the third, starts with an empty port and gains the colon when 8080 is typed.
    const struct
    {
        QString dataset, server, port, typedPort, written;
    } cases[] = {
        {"maps.example:7000", "maps.example", "7000", "7001", "maps.example:7001"},
        {"maps.example:7000", "maps.example", "7000", "", "maps.example:"},
        {"maps.example", "maps.example", "", "8080", "maps.example:8080"},
    };
    for (const auto &[dataset, server, port, typedPort, written] : cases) {
        // A stored dataset, which no longer follows its default.
        ui::param::model::Form form(
            QStringList{"GUI CONTROLLER sworldswaf", "DEFAULT_VALUE DATASET default:1",
                        "GUI TEXT DATASET Dataset:", "GUI TEXT SERVER Server:",
                        "GUI OPTIONAL INTEGER PORT Port:"});
        form.setValues({{"DATASET", dataset}});
        QVUXQueryDialog dialog(form);
        dialog.setModal(false);
        show(dialog);
        EXPECT_EQ(parameterWidget(dialog, "SERVER")->parameter()->value(), server);
        EXPECT_EQ(parameterWidget(dialog, "PORT")->parameter()->value(), port);
        typeValue(parameterWidget(dialog, "PORT"), typedPort);
        clickOk(dialog);
        EXPECT_EQ(form.parameterByName("DATASET")->value(), written);
    }
}

// Changing the server type picks a version with it: the first in the list for Informix, the second
// for SQL Server. Informix also locks the password, so it is entered after the change to SQL
// Server.
TEST(SpatialwareControllers, TheVersionFollowsTheServerType)
{
    auto macros = editSettings({.format = "SPATIALWARE"}, [](QVUXQueryDialog &box) {
        auto *versions = child<QComboBox>(*box.queryView(), "_SPATIALWARE_SERVER_VERSION");
        EXPECT_EQ(versions->currentText(), "4.8");
        chooseText(parameterWidget(box, "_SPATIALWARE_SERVER_TYPE"), "Informix");
        EXPECT_EQ(versions->currentIndex(), 0);
        EXPECT_FALSE(parameterWidget(box, "_SPATIALWARE_PASSWORD")->isEnabled());
        chooseText(parameterWidget(box, "_SPATIALWARE_SERVER_TYPE"), "SQL Server");
        EXPECT_EQ(versions->currentIndex(), 1);
        typeValue(parameterWidget(box, "DATASET"), "parcels");
        typeValue(parameterWidget(box, "_SPATIALWARE_USERID"), "ann");
        typeValue(parameterWidget(box, "_SPATIALWARE_PASSWORD"), "s3cret");
    });
    EXPECT_EQ(macros["_SPATIALWARE_SERVER_TYPE"], "sqlserver");
    EXPECT_NE(macros["_SPATIALWARE_PASSWORD"], "s3cret");
    EXPECT_EQ(QVUXRSADecrypt(macros["_SPATIALWARE_PASSWORD"]), "s3cret");
}

/// The connection settings of the GDQ format's reader and writer.
QStringList gdqSettings()
{
    return QString::fromUtf8(readFile(sourcePath("data/formats/common/gdq-connection.inc")))
        .split('\n', Qt::SkipEmptyParts);
}

// With no reader alive, asking for a connection file ends in a message, the choice goes back to
// Parameters and the typed server is kept.
TEST(GdqController, WithoutThePartnersLibraryTheConnectionStaysWithParameters)
{
    const auto macros = editSettings({.format = "GDQ"}, [](QVUXQueryDialog &box) {
        typeValue(parameterWidget(box, "SERVER"), "db0");
        typeValue(parameterWidget(box, "DATASET"), "parcels");
        auto *connection = parameterWidget<QVUXParameterChoice>(box, "CONNECTION");
        EXPECT_TRUE(connection->comboBox()->itemData(2, Qt::FontRole).value<QFont>().bold());
        expectMessage("Tramik could not found or licensed");
        chooseText(connection, "Populate from Connection File...");
        EXPECT_EQ(valueIn(box, "CONNECTION"), "Parameters");
    });
    EXPECT_EQ(macros["SERVER"], "db0");
}

TEST(GdqController, AConnectionFileFillsTheConnection)
{
    // Nothing below names this object again, so its being alive is all that ties it to the forms;
    // it has to last as long as they do.
    ConnectionFileReader reader;
    // In the first case osa in small letters does not count as OSA: the file's user replaces bob,
    // the typed password is emptied, and the absent DATABASE and VERSION become gdq and
    // GDQ.DEFAULT. In the second, OSA selects OS Authentication and leaves bob and the password
    // alone although the file names ann. The third cannot be parsed, so the typed values stay.
    const struct
    {
        QByteArray file;
        QStringList expected; // CONNECTION, USERID, PASSWORD, SERVER, DATASET, VERSION_NAME
    } cases[] = {
        {"[GDQ]\nAUTHENTICATION_MODE=osa\nUSER=ann\nSERVER=db1\n",
         {"Parameters", "ann", "", "db1", "gdq", "GDQ.DEFAULT"}},
        {"[GDQ]\nAUTHENTICATION_MODE=OSA\nUSER=ann\nSERVER=db1\nDATABASE=parcels\nVERSION=v2\n",
         {"OS Authentication", "bob", "typed", "db1", "parcels", "v2"}},
        {"not a connection file", {"Parameters", "bob", "typed", "db0", "mine", "GDQ.DEFAULT"}},
    };
    for (const auto &example : cases) {
        const QByteArray file = example.file;
        const QString path = writeFile("c.gdq", file);
        const FormDialog form(gdqSettings());
        form.type("SERVER", "db0");
        form.type("DATASET", "mine");
        form.type("USERID", "bob");
        typeText(form.widget("PASSWORD")->findChild<QLineEdit *>(), "typed");
        expectModal<QFileDialog>([&](QFileDialog &dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Select Vorn Connection File");
            child<QLineEdit>(dialog, "fileNameEdit")->setText(path);
            // QFileDialog protects its own accept, so the call goes through QDialog, where it is
            // public; being virtual, it still runs the file dialog's version.
            static_cast<QDialog &>(dialog).accept();
        });
        if (!file.startsWith("[GDQ]"))
            expectMessage("Unable to parse connection file");
        chooseText(form.widget("CONNECTION"), "Populate from Connection File...");
        EXPECT_EQ((QStringList{form.value("CONNECTION"), form.value("USERID"),
                               QVUXRSADecrypt(form.value("PASSWORD")), form.value("SERVER"),
                               form.value("DATASET"), form.value("VERSION_NAME")}),
                  example.expected);
        EXPECT_TRUE(form.okEnabled());
    }

    const FormDialog form(gdqSettings());
    expectModal<QFileDialog>(clickCancel);
    chooseText(form.widget("CONNECTION"), "Populate from Connection File...");
    EXPECT_EQ(form.value("CONNECTION"), "Parameters");
}

// Tries the same form with a token connection, a database connection and a name that is not saved;
// the keys are filled from the first and stay empty for the others.
TEST(AwsKeys, EmbeddingASavedConnectionFillsTheKeys)
{
    IVUXTokenService service;
    service.setName("Cloud Keys");
    service.addParameter("AWS_ACCESS_KEY", "GUI STRING AWS_ACCESS_KEY Key");
    // The service calls its secret AWS_SECRET while the form has AWS_SECRET_KEY, so the value has
    // to cross from one name to the other.
    service.addParameter("AWS_SECRET", "GUI PASSWORD AWS_SECRET Secret");
    auto *manager = QVUXNamedConnectionMgr::instance();
    manager->saveWebService(service);
    auto saved = narrowTo<IVUXTokenConnection>(manager->createNamedConnection(service));
    saved->setName("team, keys");
    saved->setParameters(
        {{"AWS_ACCESS_KEY", QVUXQaptEncode("AKIA 1")}, {"AWS_SECRET", QVUXQaptEncode("se,cret")}});
    manager->updateNamedConnection(*saved);
    saveDatabaseConnection("a database", "POSTGIS");

    for (const QString &name : {QString("team, keys"), QString("a database"), QString("none")}) {
        Form form(QStringList{"GUI OPTIONAL TEXT AWS_CONNECTION Connection:",
                              "DEFAULT_VALUE EMBED_CONNECTION_GROUP NO",
                              "GUI CHECKBOX EMBED_CONNECTION_GROUP YES%NO Embed Credentials",
                              "GUI OPTIONAL TEXT AWS_ACCESS_KEY Access Key:",
                              "GUI OPTIONAL PASSWORD AWS_SECRET_KEY Secret Key:"});
        form.parameterByName("AWS_CONNECTION")->setValue(name);
        AwsTransformerQueryView view(form);
        show(view);
        // This click embeds: the connection is locked and its keys are copied. The second click,
        // further down, unlocks it but leaves the copied key in place.
        click(child<QCheckBox>(*view.parameterNamed("EMBED_CONNECTION_GROUP")));
        EXPECT_FALSE(view.parameterNamed("AWS_CONNECTION")->isEnabled());
        const bool filled = name == "team, keys";
        EXPECT_EQ(form.parameterByName("AWS_ACCESS_KEY")->value(),
                  filled ? QString("AKIA 1") : QString());
        const QString secret = form.parameterByName("AWS_SECRET_KEY")->value();
        EXPECT_TRUE(secret.isEmpty() || QVUXIsProtectedPassword(secret)) << secret;
        EXPECT_EQ(QVUXRSADecrypt(secret), filled ? QString("se,cret") : QString());
        EXPECT_FALSE(loggedText().contains("se,cret"));

        click(child<QCheckBox>(*view.parameterNamed("EMBED_CONNECTION_GROUP")));
        EXPECT_TRUE(view.parameterNamed("AWS_CONNECTION")->isEnabled());
        EXPECT_EQ(form.parameterByName("AWS_ACCESS_KEY")->value(),
                  filled ? QString("AKIA 1") : QString());
    }
}
