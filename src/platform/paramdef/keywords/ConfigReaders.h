/*
 * Declares the functions that turn a keyword's configuration text into settings on a Parameter.
 * They share the ConfigReader signature, so a row of the keyword table can hold one as a plain
 * function pointer, or nullptr for none. The row's initial settings must be in the parameter
 * before its reader runs, because readers such as readGroup fetch their settings type with
 * std::get, which throws if the parameter holds another type.
 */
#pragma once

#include <QString>

namespace ui::param::def {

// A forward declaration is enough here, since the readers take the parameter by reference.
struct Parameter;

/// Completes a parameter, which holds its keyword's initial settings, from its configuration.
/// A reader never fails: it passes over what it does not understand.
using ConfigReader = void (*)(Parameter &parameter, const QString &config);

// ChoiceReaders.cpp
void readChoices(Parameter &parameter, const QString &config);
void readLookups(Parameter &parameter, const QString &config);
// Serves rows that start as check boxes and rows that start as drop-downs, so the settings type it
// meets differs from call to call.
void readActive(Parameter &parameter, const QString &config);
void readCheckbox(Parameter &parameter, const QString &config);
void readEncodings(Parameter &parameter, const QString &config);
void readRadioGroup(Parameter &parameter, const QString &config);
void readListbox(Parameter &parameter, const QString &config);
void readLookupListbox(Parameter &parameter, const QString &config);
void readOrderedList(Parameter &parameter, const QString &config);

// SourceReaders.cpp
void readAttributes(Parameter &parameter, const QString &config);
void readExposedAttributes(Parameter &parameter, const QString &config);
void readConnection(Parameter &parameter, const QString &config);
void readCoordinateSystem(Parameter &parameter, const QString &config);
void readTransformation(Parameter &parameter, const QString &config);
void readFormatPick(Parameter &parameter, const QString &config);
// Keyword rows pair this reader with list boxes, drop-downs and plain text.
void readReaderValues(Parameter &parameter, const QString &config);
void readObjectBrowser(Parameter &parameter, const QString &config);

// ValueReaders.cpp
void readColor(Parameter &parameter, const QString &config);
void readDatetime(Parameter &parameter, const QString &config);
void readFile(Parameter &parameter, const QString &config);
void readFont(Parameter &parameter, const QString &config);
void readGeometryPick(Parameter &parameter, const QString &config);
void readIcon(Parameter &parameter, const QString &config);
void readRangeSlider(Parameter &parameter, const QString &config);

// TextReaders.cpp
void readText(Parameter &parameter, const QString &config);
void readRegex(Parameter &parameter, const QString &config);
void readSql(Parameter &parameter, const QString &config);
void readUrl(Parameter &parameter, const QString &config);
void readWebSocket(Parameter &parameter, const QString &config);
void readXQuery(Parameter &parameter, const QString &config);

// ContainerReaders.cpp
void readGroup(Parameter &parameter, const QString &config);
void readTable(Parameter &parameter, const QString &config);
void readParameterSets(Parameter &parameter, const QString &config);
void readFormatPrompt(Parameter &parameter, const QString &config);
void readAuthenticator(Parameter &parameter, const QString &config);

} // namespace ui::param::def
