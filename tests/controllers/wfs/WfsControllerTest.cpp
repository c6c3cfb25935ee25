/*
 * Tests the WFS reader's form: choosing feature types from a service, naming a numeric identifier
 * for them, and filling other settings from what the service reports. A read gives the feature
 * type widget a list of schemas, which it merges into one Data and announces with
 * layerDataRetrieved. The controller fills the search envelope, limit, title and formats from that
 * signal, and the identifier widget builds its dialog from the chosen layers and their attributes.
 * Some tests run a whole read against a loopback server or a folder of tables, others hand in the
 * schemas or emit the signal themselves to test one step alone.
 */
#include "controllers/wfs/QVUXParameterWfsFeatureTypes.h"
#include "controllers/wfs/QVUXParameterWfsNumericIdentifier.h"
#include "platform/core/Passwords.h"
#include "platform/formats/FormatProperties.h"
#include "platform/parammodel/TypeRegistry.h"
#include "platform/widgets/controls/QVUXToolButton.h"
#include "platform/widgets/dialogs/QVUXProgressDialog.h"
#include "platform/widgets/selection/QVUXSelectionWidget.h"
#include "support/Datasets.h"
#include "support/FormTestSupport.h"
#include "support/LoopbackHttpServer.h"

#include <QMessageBox>
#include <QSignalSpy>
#include <QTcpServer>

using namespace vuxtest;
using List = QStringList;
using Data = QVUXParameterWfsFeatureTypes::Data;

namespace {

constexpr char kCapabilities[] = R"(<WFS_Capabilities version="1.1.0"><FeatureTypeList>
    <FeatureType><Name>parks</Name><DefaultSRS>EPSG:4326</DefaultSRS></FeatureType>
    <FeatureType><Name>roads</Name><DefaultSRS>EPSG:4326</DefaultSRS></FeatureType>
    </FeatureTypeList></WFS_Capabilities>)";

/// The reader's own settings form, for the service at \a url, with the identifier setting that a
/// host's form may add: the installed reader has none, since its driver could not use one.
List wfsSettings(const QString &url, const QString &authentication = {})
{
    // The added lines follow the reader's own, so dataset, authentication and format are set for
    // this form without touching the installed definition.
    return ui::param::model::getFormatProperties("WFS", true)
           + List{"GUI OPTIONAL TEXT VUX_FEATURE_IDENTIFIER Numeric Identifiers:",
                  "DEFAULT_MACRO _FORMAT_OVERRIDE_ WFS", "DEFAULT_MACRO DATASET " + url,
                  "DEFAULT_MACRO NETWORK_AUTHENTICATION " + authentication};
}

QVUXQueryDialog &queryDialog(QDialog &dialog)
{
    // The cast to a reference throws if the dialog is of another class, so a wrong dialog cannot
    // pass unnoticed.
    return dynamic_cast<QVUXQueryDialog &>(dialog);
}

QString valueIn(QDialog &dialog, const QString &name)
{
    return parameterWidget(queryDialog(dialog), name)->parameter()->value();
}

TEST(WfsController, PicksTheLayersOfAServerAndNamesTheirIdentifiers)
{
    LoopbackHttpServer server;
    server.route("/wfs", {.body = kCapabilities});
    // The password goes into the form in protected form. The check at the end expects it in plain
    // text within the Basic header, so it has to be unprotected on the way to the server.
    const QString authentication =
        "AUTH_INFO_GROUP,YES,AUTH_METHOD,Basic,NAMED_CONNECTION,,AUTH_USERNAME,ann,AUTH_PASSWORD,"
        + QVUXProtectPassword("s3cret");
    const FormDialog form(wfsSettings(server.url("/wfs"), authentication));
    auto *types = form.widget<QVUXParameterWfsFeatureTypes>("TABLELIST");
    auto *ids = form.widget<QVUXParameterWfsNumericIdentifier>("VUX_FEATURE_IDENTIFIER");
    // The spy must exist before the first browse, since it only records signals emitted after its
    // creation.
    const QSignalSpy retrieved(types, &QVUXParameterWfsFeatureTypes::layerDataRetrieved);

    // With no feature type chosen there is nothing to name identifiers for, so a message appears
    // in place of the dialog and the edit returns false.
    expectModal<QMessageBox>([](QMessageBox &box) {
        EXPECT_EQ(box.windowTitle(), "No Feature Types Selected");
        box.accept();
    });
    EXPECT_FALSE(ids->doEditDialog(nullptr));

    // Cancelling the list neither emits the signal nor changes the value, although the server has
    // been read by then.
    expectModal(clickCancel);
    click(types->browseButton());
    EXPECT_TRUE(retrieved.isEmpty());
    EXPECT_EQ(form.value("TABLELIST"), "");

    // The list keeps the order of the service's answer. Nothing is selected, because the value is
    // still empty.
    expectModal([](QDialog &dialog) {
        auto *list = child<QVUXSelectionWidget>(dialog);
        EXPECT_EQ(list->items(), List({"parks", "roads"}));
        EXPECT_TRUE(list->selection().isEmpty());
        list->setSelection({"parks", "roads"});
        clickOk(dialog);
    });
    click(types->browseButton());
    // The chosen names are joined by a blank. One signal in all shows that only the accepted
    // dialog announced its data.
    EXPECT_EQ(form.value("TABLELIST"), "parks roads");
    EXPECT_EQ(retrieved.size(), 1);
    EXPECT_EQ(ids->featureTypes(), List({"parks", "roads"}));

    // In this dialog each chosen layer is a parameter under its own name, so "roads" is the field
    // for the identifier of roads.
    expectModal([](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Select Numeric Identifiers");
        parameterWidget(queryDialog(dialog), "_WFS_ACTIVECHOICE_")->setToValue("Specific");
        typeValue(parameterWidget(queryDialog(dialog), "roads"), "gml_id");
        clickOk(dialog);
    });
    click(ids->browseButton());
    // The value is made of pairs of layer and identifier. Parks was left empty, so it has no pair.
    EXPECT_EQ(form.value("VUX_FEATURE_IDENTIFIER"), "roads gml_id");

    // Both reads signed in as the form says.
    const auto requests = server.requests("/wfs");
    // The server gives header names in lower case, so the key has to be written that way.
    const auto signedIn = [](const LoopbackHttpServer::Request &request) {
        return request.headers["authorization"] == "Basic " + QByteArray("ann:s3cret").toBase64();
    };
    // The count also guards the line below, as all_of is true for an empty list.
    EXPECT_GE(requests.size(), 3);
    EXPECT_TRUE(std::all_of(requests.begin(), requests.end(), signedIn));
}

TEST(WfsController, CancelStopsTheReadOfAServerThatNeverAnswers)
{
    // Stops progress dialogs from being ignored, so that expectModal below gets hold of this one.
    ignoreModal("QVUXProgressDialog", false);
    QTcpServer silent;
    // No port is given, so the system picks a free one. Connections are accepted but nobody
    // answers them, which keeps the read waiting.
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    const FormDialog form(wfsSettings(QString("http://127.0.0.1:%1/").arg(silent.serverPort())));
    expectModal<QVUXProgressDialog>([&](QDialog &progress) {
        // Cancels only once the connection has arrived, so that a read in progress is stopped and
        // not one that has yet to start.
        ASSERT_TRUE(waitUntil([&] { return silent.hasPendingConnections(); }));
        clickCancel(progress);
    });
    // A cancelled read still returns true here. The worker process must end too, which may take a
    // moment.
    EXPECT_TRUE(form.widget("TABLELIST")->doEditDialog(nullptr));
    EXPECT_TRUE(waitUntil([] { return workerProcesses().isEmpty(); }));
}

TEST(WfsController, TheServiceDataComeFromTheFirstLayerThatCarriesThem)
{
    // Nothing is read from this address: the test hands the schemas to the widget itself.
    const FormDialog form(wfsSettings("http://127.0.0.1:1/"));
    auto *types = form.widget<QVUXParameterWfsFeatureTypes>("TABLELIST");
    // Layer a lacks maxy, so its envelope is incomplete and b's is taken whole, not mixed with a's
    // numbers. The title does come from a, the first layer that has one. The formats come from b,
    // so c's "other" is ignored.
    const QList<QVUXReadAllSchemaCommandSchema> schemas = {
        {.name = "a",
         .attributeValues = {{"wfs_layer_wgs84_minx", "1"},
                             {"wfs_layer_wgs84_miny", "2"},
                             {"wfs_layer_wgs84_maxx", "3"},
                             {"wfs_service_title", "First"}}},
        {.name = "b",
         .attributeValues = {{"wfs_layer_wgs84_minx", "-1.5"},
                             {"wfs_layer_wgs84_miny", "none"},
                             {"wfs_layer_wgs84_maxx", "45.1"},
                             {"wfs_layer_wgs84_maxy", "4"},
                             {"wfs_service_default_max_features", "250"},
                             {"wfs_service_title", "Second"}},
         .listAttributeValues = {{"wfs_output_format", {"text/xml", "gml2", "application/json"}}}},
        {.name = "c", .listAttributeValues = {{"wfs_output_format", {"other"}}}},
    };
    // The method is called by name through the meta object. That returns false if no method of
    // this name and argument type is found, hence the assertion.
    ASSERT_TRUE(QMetaObject::invokeMethod(types, "schemasRead",
                                          Q_ARG(QList<QVUXReadAllSchemaCommandSchema>, schemas)));
    const Data &data = types->layerData();
    EXPECT_EQ(data.featureTypeNames, List({"a", "b", "c"}));
    // "none" is not a number and becomes 0, yet the envelope still counts as present, because the
    // attribute itself is there.
    EXPECT_TRUE(data.envelopePresent);
    // Both lists hold floats. Compared as a double, 45.1 would not equal the stored 45.1f.
    EXPECT_EQ(QList<float>({data.minX, data.minY, data.maxX, data.maxY}),
              QList<float>({-1.5f, 0, 45.1f, 4}));
    EXPECT_TRUE(data.maxFeaturesPresent);
    EXPECT_EQ(data.maxFeatures, 250u);
    EXPECT_EQ(data.title, "First");
    // The formats are sorted: b lists text/xml first, and it ends up last.
    EXPECT_EQ(data.outputFormats, List({"application/json", "gml2", "text/xml"}));

    // An empty result resets the data, so nothing of an earlier service is left over.
    ASSERT_TRUE(QMetaObject::invokeMethod(types, "schemasRead",
                                          Q_ARG(QList<QVUXReadAllSchemaCommandSchema>, {})));
    EXPECT_FALSE(types->layerData().envelopePresent || types->layerData().titlePresent);
}

/// A form with the envelope of \a lines, and the other settings that the service fills.
List formWith(const List &envelope)
{
    // The limit starts at 10, so a test can tell whether the service's number replaced it. The
    // envelope lines are optional, and an empty list gives a form without these fields.
    return List{"GUI CONTROLLER wfs_in", "GUI OPTIONAL TEXT TABLELIST $[DATASET] Types:",
                "GUI OPTIONAL TEXT OUTPUT_FORMAT Format:", "DEFAULT_MACRO MAX_RESULT_FEATURES 10",
                "GUI OPTIONAL INTEGER MAX_RESULT_FEATURES Maximum:"}
           + envelope;
}

List envelopeOf(const FormDialog &form)
{
    List values;
    for (const QString &bound : List{"MINX", "MINY", "MAXX", "MAXY"}) {
        // A bound without a parameter is reported as "missing", which keeps the four positions
        // fixed as minx, miny, maxx, maxy.
        const auto *parameter = form.form.parameterByName("SEARCH_ENVELOPE_" + bound);
        values << (parameter ? parameter->value() : "missing");
    }
    return values;
}

List envelopeLines(const List &values)
{
    List lines;
    const List bounds = {"MINX", "MINY", "MAXX", "MAXY"};
    for (int i = 0; i < 4; ++i) {
        // The counterpart of envelopeOf: "missing" gives no lines at all, so the form lacks that
        // field.
        if (values[i] == "missing")
            continue;
        // arg() replaces each %1, so the second string yields both the parameter's name and its
        // label, as in "SEARCH_ENVELOPE_MINX MINX:".
        lines << QString("DEFAULT_MACRO SEARCH_ENVELOPE_%1 %2").arg(bounds[i], values[i])
              << QString("GUI FLOAT SEARCH_ENVELOPE_%1 %1:").arg(bounds[i]);
    }
    return lines;
}

TEST(WfsController, FillsTheSearchEnvelopeOnlyWhileItIsUnset)
{
    // 45.1 has no exact float, but the form must show "45.1" and not the longer digits of the
    // stored number.
    Data withEnvelope{.envelopePresent = true, .minX = 1.5, .minY = -2, .maxX = 45.1f, .maxY = 60};
    // Four zeros mean unset and are filled. A single 0.5 makes the envelope the user's own, so all
    // four bounds are kept. A missing bound does not stop the other three from being filled. Data
    // without an envelope changes nothing.
    const struct
    {
        List before;
        Data data;
        List after;
    } cases[] = {
        {{"0", "0", "0", "0"}, withEnvelope, {"1.5", "-2", "45.1", "60"}},
        {{"0", "0.5", "0", "0"}, withEnvelope, {"0", "0.5", "0", "0"}},
        {{"0", "0", "0", "missing"}, withEnvelope, {"1.5", "-2", "45.1", "missing"}},
        {{"0", "0", "0", "0"}, Data{}, {"0", "0", "0", "0"}},
    };
    for (const auto &[before, data, after] : cases) {
        const FormDialog form(formWith(envelopeLines(before)));
        // Emitting the signal by hand skips the read and tests only the controller's answer to it.
        emit form.widget<QVUXParameterWfsFeatureTypes>("TABLELIST")->layerDataRetrieved(data);
        EXPECT_EQ(envelopeOf(form), after) << before.join(' ').toStdString();
        // The widget must show the new value too, not only the parameter behind it.
        EXPECT_EQ(form.widget("SEARCH_ENVELOPE_MINX")->lineEdit()->text(), after[0]);
    }
}

TEST(WfsController, FillsTheLimitTheTitleAndTheFormatsFromTheService)
{
    const FormDialog form(formWith({}));
    auto *types = form.widget<QVUXParameterWfsFeatureTypes>("TABLELIST");
    // The present flags decide and not the values: a limit of 0 is still taken over and replaces
    // the 10.
    emit types->layerDataRetrieved({.maxFeaturesPresent = true,
                                    .maxFeatures = 0,
                                    .titlePresent = true,
                                    .title = "City Parks",
                                    .outputFormatsPresent = true,
                                    .outputFormats = {"gml3"}});
    EXPECT_EQ(form.value("MAX_RESULT_FEATURES"), "0");
    EXPECT_EQ(form.widget("MAX_RESULT_FEATURES")->lineEdit()->text(), "0");
    // The form has no field for the title, but its settings must carry it.
    EXPECT_EQ(form.form.toDict()["WFS_SERVICE_TITLE"], "City Parks");
    EXPECT_EQ(form.value("OUTPUT_FORMAT"), "gml3");
    EXPECT_EQ(form.widget("OUTPUT_FORMAT")->lineEdit()->text(), "gml3");

    // Now OUTPUT_FORMAT already holds gml3, which is kept although the new list lacks it. The new
    // formats become its choices, joined by a percent sign, and the type lets the user choose one
    // or type another.
    emit types->layerDataRetrieved(
        {.outputFormatsPresent = true, .outputFormats = {"application/json", "gml2"}});
    EXPECT_EQ(form.value("OUTPUT_FORMAT"), "gml3");
    EXPECT_EQ(form.form.parameterByName("OUTPUT_FORMAT")->configString(), "application/json%gml2");
    EXPECT_EQ(form.form.parameterByName("OUTPUT_FORMAT")->type(), "STRING_OR_CHOICE");
    // No limit is flagged in the second signal, so the 0 from the first one stays.
    EXPECT_EQ(form.value("MAX_RESULT_FEATURES"), "0");
}

TEST(WfsController, TheWidgetTypesAreKnownWhileAControllerLives)
{
    const auto &registry = ui::param::model::TypeRegistry::instance();
    {
        // The inner block ends the form's life before the last two checks. By then both factories
        // must be gone from the shared registry.
        const FormDialog form(formWith({}));
        EXPECT_TRUE(registry.factory("WFS_FEATURE_TYPES"));
        EXPECT_TRUE(registry.factory("WFS_NUMERIC_IDENTIFIER"));
    }
    EXPECT_FALSE(registry.factory("WFS_FEATURE_TYPES"));
    EXPECT_FALSE(registry.factory("WFS_NUMERIC_IDENTIFIER"));
}

/// A form over a folder of tables whose column lists each layer's attributes, as a service would.
List identifierForm()
{
    // Each file is a layer, and its first column names the attributes: roads has id and gid, parks
    // has gid and fid. Only gid is common to both. The third layer is not chosen in the test, so
    // its lack of gid must not empty the common choices.
    writeFile("layers/roads.csv", "wfs_layer_attribute,n\nid,1\ngid,2\n");
    writeFile("layers/parks.csv", "wfs_layer_attribute,n\ngid,1\nfid,2\n");
    writeFile("layers/other.csv", "wfs_layer_attribute,n\nid,1\n");
    // The format override makes the controller read this folder as CSV2, so no server is needed.
    // The path is quoted in case it contains blanks.
    return {"GUI CONTROLLER wfs_in",
            "DEFAULT_MACRO _FORMAT_OVERRIDE_ CSV2",
            "DEFAULT_MACRO DATASET \"" + scratchPath("layers") + '"',
            "GUI OPTIONAL TEXT DATASET Source:",
            "GUI OPTIONAL TEXT TABLELIST $[DATASET] Types:",
            "GUI OPTIONAL TEXT VUX_FEATURE_IDENTIFIER x Identifiers:"};
}

TEST(WfsController, TheIdentifierDialogStartsFromTheValueAndWritesItBack)
{
    const FormDialog form(identifierForm());
    form.type("TABLELIST", "roads parks");

    // One word is an identifier common to the layers. An even number of words is read as pairs of
    // layer and identifier, and they come back with parks before roads, although the list of types
    // has roads first. Three words form no whole pairs, so that value is not interpreted.
    const struct
    {
        QString value;
        List shown; ///< mode, common identifier, roads, parks
        QString accepted;
    } cases[] = {
        {"", {"Common", "", "", ""}, ""},
        {"gid", {"Common", "gid", "", ""}, "gid"},
        {"roads id parks fid", {"Specific", "", "id", "fid"}, "parks fid roads id"},
        // Nothing is preset, not even the mode, which the user has to choose then.
        {"roads id parks", {"", "", "", ""}, "roads id parks"},
    };
    for (const auto &testCase : cases) {
        const QString &value = testCase.value;
        const List &shown = testCase.shown;
        // All cases share one form, so each sets the value anew before it opens the dialog.
        form.type("VUX_FEATURE_IDENTIFIER", value);
        expectModal([&](QDialog &dialog) {
            const List names = {"_WFS_ACTIVECHOICE_", "_WFS_ALLATTRS_", "roads", "parks"};
            List values;
            for (const QString &name : names)
                values << valueIn(dialog, name);
            EXPECT_EQ(values, shown) << value.toStdString();
            // The choices for the common identifier are the attributes that roads and parks share,
            // whatever the value was.
            EXPECT_EQ(
                parameterWidget(queryDialog(dialog), "_WFS_ALLATTRS_")->parameter()->configString(),
                "gid");
            // Without a mode the dialog is cancelled, and the value must stay as it was typed.
            if (shown.first().isEmpty())
                clickCancel(dialog);
            else
                clickOk(dialog);
        });
        click(form.widget("VUX_FEATURE_IDENTIFIER")->browseButton());
        EXPECT_EQ(form.value("VUX_FEATURE_IDENTIFIER"), testCase.accepted) << value.toStdString();
    }

    // Layers left empty are left out.
    form.type("VUX_FEATURE_IDENTIFIER", "roads id parks fid");
    expectModal([](QDialog &dialog) {
        // Emptying parks drops its pair and leaves the one of roads.
        typeValue(parameterWidget(queryDialog(dialog), "parks"), "");
        clickOk(dialog);
    });
    click(form.widget("VUX_FEATURE_IDENTIFIER")->browseButton());
    EXPECT_EQ(form.value("VUX_FEATURE_IDENTIFIER"), "roads id");

    // No layer read is chosen: there is nothing to ask.
    form.type("TABLELIST", "lakes");
    // No dialog is expected here, as the folder has no layer named lakes. The value survives even
    // though its layer is no longer chosen.
    click(form.widget("VUX_FEATURE_IDENTIFIER")->browseButton());
    EXPECT_EQ(form.value("VUX_FEATURE_IDENTIFIER"), "roads id");
}

} // namespace
