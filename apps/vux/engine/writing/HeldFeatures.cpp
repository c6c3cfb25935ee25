/*
 * Counts what a written destination holds by reading it back, mostly with small byte scanners and
 * not with a full parser. The constructor sorts the driver into formats counted for each feature
 * type, through of(), and formats counted as one, through whole(). Both choose a counter for the
 * driver, and for the file-based ones files() finds the paths, also inside a zip archive, while
 * inAll() adds up the counts. A result of -1 means that the number cannot be told, which callers
 * must keep apart from 0, a destination that holds nothing.
 */
#include "vux/engine/writing/HeldFeatures.h"

#include "platform/core/Paths.h"

#include <QFileInfo>

#include <cpl_vsi.h>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vuxengine {
namespace {

// A piece ends after this many bytes wherever that falls, even within a word, a tag or an escape.
// Every scanner therefore keeps its state in variables outside the lambda that it hands to
// readPieces().
constexpr size_t kPieceBytes = 1 << 20;

/// Hands \a use each piece of the file in turn; false where it cannot be read to its end.
template<typename Use>
bool readPieces(const QString &path, Use use)
{
    const QByteArray name = path.toUtf8();
    VSIStatBufL stat;
    VSILFILE *file =
        VSIStatL(name.constData(), &stat) == 0 ? VSIFOpenL(name.constData(), "rb") : nullptr;
    if (!file)
        return false;
    std::vector<char> buffer(kPieceBytes);
    vsi_l_offset total = 0;
    // A short read ends the loop, be it the end of the file or an error; only the total compared
    // with the size tells the two apart. A file of exactly one piece takes a second read of 0
    // bytes, for which use is not called.
    for (;;) {
        const size_t read = VSIFReadL(buffer.data(), 1, buffer.size(), file);
        if (read > 0)
            use(buffer.data(), read);
        total += read;
        if (read < buffer.size())
            break;
    }
    VSIFCloseL(file);
    // A member of an archive tells no end of file, but its size.
    return total >= vsi_l_offset(stat.st_size);
}

/// Hands \a use the first bytes of each line, without the line break and the blanks around them,
/// however long the line.
template<typename Use>
bool readLineStarts(const QString &path, Use use)
{
    // The limit applies before trimming, so leading blanks use up part of the 64 bytes. Once it is
    // reached, isLong drops the rest of the line up to its break, which keeps memory small for a
    // file without line breaks.
    constexpr int kKept = 64;
    QByteArray line;
    bool isLong = false;
    const bool whole = readPieces(path, [&](const char *bytes, size_t size) {
        for (size_t i = 0; i < size; ++i) {
            if (bytes[i] == '\n') {
                use(line.trimmed());
                line.clear();
                isLong = false;
            } else if (!isLong) {
                line += bytes[i];
                isLong = line.size() >= kKept;
            }
        }
    });
    // A last line without a break is handed over too. A file that ends in a break gives no extra
    // empty line, whereas an empty line in the middle is handed over, which inDrawing() needs to
    // keep its pairs in step.
    if (!line.isEmpty())
        use(line.trimmed());
    return whole;
}

constexpr bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

/// Counts the elements that \a counts picks by their depth, from 1 for the outermost, their local
/// name and that of the element around them. Only what tells where an element begins and ends is
/// read: markup is found by its '<', and comments, character data and quoted attribute values are
/// passed over. A file cut short counts the elements that ended in it.
template<typename Counts>
qint64 countElements(const QString &path, Counts counts)
{
    // Open is the state just after '<', where the next character decides what kind of markup
    // follows. Skip passes over everything up to the next '>': the rest of an end tag, a
    // processing instruction or a declaration of no interest.
    enum class State { Text, Open, Name, Attributes, Declaration, Comment, CharacterData, Skip };
    State state = State::Text;
    // The names of the outer elements, which are all that a rule asks of the elements around.
    constexpr int kNamedDepth = 3;
    // Indexed by depth: outer[1] is the outermost element, and outer[0] is never written, as
    // nothing surrounds that one. Deeper names are not stored, so memory does not grow with the
    // nesting.
    std::string outer[kNamedDepth + 1];
    std::string name;
    std::string declaration;
    int depth = 0;
    bool isEnd = false;
    bool hasElement = false;
    char quote = 0;
    char last = 0;
    int endMatched = 0;
    qint64 count = 0;
    const auto local = [](const std::string &qualified) {
        const size_t colon = qualified.rfind(':');
        return colon == std::string::npos ? std::string_view(qualified)
                                          : std::string_view(qualified).substr(colon + 1);
    };
    // Runs while depth still counts the element that ends, so its parent is at depth - 1. For
    // FeatureCollection > gml:featureMember > Road, the end of Road gives depth 3, element "Road"
    // and around "featureMember". Below the stored depths around is empty, and an end tag with
    // nothing open is ignored, so depth never drops below 0.
    const auto end = [&](std::string_view element) {
        if (depth <= 0)
            return;
        const std::string_view around = depth - 1 <= kNamedDepth ? local(outer[depth - 1]) : "";
        if (counts(depth, element, around))
            ++count;
        --depth;
    };
    // An end tag is closed by its own name, which is not compared with the start tag. A start tag
    // only goes one level deeper here; it is counted when it ends.
    const auto nameEnds = [&] {
        if (isEnd) {
            end(local(name));
        } else {
            ++depth;
            hasElement = true;
            if (depth <= kNamedDepth)
                outer[depth] = name;
        }
    };
    readPieces(path, [&](const char *bytes, size_t size) {
        for (size_t i = 0; i < size; ++i) {
            const char c = bytes[i];
            switch (state) {
            case State::Text: {
                // The state persists between pieces, so setting i to size just gives up the rest
                // of this piece and the search goes on in the next one.
                const void *markup = std::memchr(bytes + i, '<', size - i);
                if (!markup) {
                    i = size;
                    break;
                }
                i = size_t(static_cast<const char *>(markup) - bytes);
                state = State::Open;
                break;
            }
            case State::Open:
                isEnd = c == '/';
                name.clear();
                if (c == '!') {
                    declaration.clear();
                    state = State::Declaration;
                } else if (c == '?') {
                    state = State::Skip;
                } else {
                    state = State::Name;
                    if (!isEnd)
                        name += c;
                }
                break;
            case State::Name:
                if (c == '>' || c == '/' || isBlank(c)) {
                    nameEnds();
                    if (c == '>') {
                        state = State::Text;
                    } else {
                        // The character that ended the name is kept in last, because in "<a/>" it
                        // is the very slash that marks the element as empty.
                        state = isEnd ? State::Skip : State::Attributes;
                        last = c;
                    }
                } else if (name.size() < 256) {
                    // Bytes beyond 256 are dropped, so that damaged input without a delimiter
                    // cannot make the name grow without limit.
                    name += c;
                }
                break;
            case State::Attributes:
                // Inside quotes nothing but the matching quote is looked for, so a '>' or '/' in a
                // value neither ends the tag nor makes the element empty. The value leaves last
                // alone as well.
                if (quote) {
                    const void *closing = std::memchr(bytes + i, quote, size - i);
                    if (!closing) {
                        i = size;
                        break;
                    }
                    i = size_t(static_cast<const char *>(closing) - bytes);
                    quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    // An empty element ends where it begins.
                    if (last == '/')
                        end(local(name));
                    state = State::Text;
                } else if (!isBlank(c)) {
                    last = c;
                }
                break;
            case State::Declaration:
                // Collects characters only while they can still become "--" or "[CDATA[". With
                // "<!DOCTYPE" the first letter already fits neither, and the rest is skipped; if
                // the character that fails is '>', the declaration is over at once.
                declaration += c;
                if (declaration == "--") {
                    state = State::Comment;
                    endMatched = 0;
                } else if (declaration == "[CDATA[") {
                    state = State::CharacterData;
                    endMatched = 0;
                } else if (std::string_view("[CDATA[").substr(0, declaration.size()) != declaration
                           && std::string_view("--").substr(0, declaration.size()) != declaration) {
                    state = c == '>' ? State::Text : State::Skip;
                }
                break;
            case State::Comment:
            case State::CharacterData: {
                // Until "-->" or "]]>".
                const char mark = state == State::Comment ? '-' : ']';
                // At least two marks, not exactly two, since a comment may end in "--->". Any
                // other character sets the run back to 0, so "->" within a comment does not end
                // it.
                if (c == '>' && endMatched >= 2)
                    state = State::Text;
                else
                    endMatched = c == mark ? endMatched + 1 : 0;
                break;
            }
            case State::Skip:
                if (c == '>')
                    state = State::Text;
                break;
            }
        }
    });
    // The result of readPieces() is not used, as a file cut short still has a meaningful count.
    // What has no element at all, such as an unreadable or empty file, gives -1.
    return hasElement ? count : -1;
}

/// The entities of a drawing interchange file, less the parts of one that continue another.
qint64 inDrawing(const QString &path)
{
    qint64 count = 0;
    // The file is a sequence of line pairs, a group code and then its value, and isCode tells
    // which of the two comes next. A value that happens to read "0" or "SECTION" is thus not taken
    // for a code.
    bool isCode = true;
    QByteArray code;
    QByteArray section;
    bool inEntities = false;
    const bool read = readLineStarts(path, [&](const QByteArray &line) {
        if (isCode) {
            code = line;
        } else if (code == "0" && line == "ENDSEC") {
            inEntities = false;
        } else if (code == "0" && line == "SECTION") {
            section = line;
        } else if (code == "2" && section == "SECTION") {
            // The section's name is the first value of code 2 after SECTION. Clearing section
            // keeps later values of code 2, such as block names inside entities, from switching
            // inEntities.
            inEntities = line == "ENTITIES";
            section.clear();
        } else if (code == "0" && inEntities && line != "VERTEX" && line != "SEQEND"
                   && line != "ATTRIB") {
            // VERTEX and SEQEND continue a POLYLINE, and ATTRIB continues an INSERT. A POLYLINE
            // with three VERTEX entries and a SEQEND therefore counts once.
            ++count;
        }
        isCode = !isCode;
    });
    return read ? count : -1;
}

/// The rows of an SQL script: its INSERT statements and the lines of its COPY data. Text in quotes
/// is passed over as the server reads it, a backslash escaping the character after it.
qint64 inSqlScript(const QString &path)
{
    enum class State { Statement, Text, Name, Comment, CopyData };
    State state = State::Statement;
    qint64 count = 0;
    // The first word of the statement in capitals, cut at 7 letters: one more than INSERT has, so
    // that a longer word with the same beginning does not match. Once hasWord is set, later words
    // of the statement are not added.
    QByteArray word;
    bool hasWord = false;
    bool escaped = false;
    bool afterDash = false;
    bool copyFollows = false;
    QByteArray copyLine;
    const bool read = readPieces(path, [&](const char *bytes, size_t size) {
        for (size_t i = 0; i < size; ++i) {
            const char c = bytes[i];
            switch (state) {
            case State::Text:
                // A doubled quote needs no case of its own: the first one leaves Text and the
                // second enters it again, with no character in between that could be misread.
                if (escaped)
                    escaped = false;
                else if (c == '\\')
                    escaped = true;
                else if (c == '\'')
                    state = State::Statement;
                break;
            case State::Name:
                if (c == '"')
                    state = State::Statement;
                break;
            case State::Comment:
                // A comment may stand on the same line after the semicolon of a COPY statement.
                // Its line break is then also the one after which the data begins.
                if (c == '\n')
                    state = copyFollows ? State::CopyData : State::Statement;
                break;
            case State::CopyData:
                // A backslash before a line break makes it one of the value.
                if (c != '\n' || escaped) {
                    escaped = !escaped && c == '\\';
                    // Four characters are enough to tell the end mark, with or without a carriage
                    // return, from a longer line that begins like it.
                    if (copyLine.size() < 4)
                        copyLine += c;
                    break;
                }
                if (copyLine == "\\." || copyLine == "\\.\r") {
                    state = State::Statement;
                    copyFollows = false;
                } else {
                    ++count;
                }
                copyLine.clear();
                break;
            case State::Statement:
                if (afterDash && c == '-') {
                    afterDash = false;
                    state = State::Comment;
                    break;
                }
                afterDash = c == '-';
                if (c == '\'') {
                    state = State::Text;
                } else if (c == '"') {
                    state = State::Name;
                } else if (c == ';') {
                    // Counted at the semicolon, so an INSERT that was cut off does not count, and
                    // one with several rows of values counts once.
                    if (word == "INSERT")
                        ++count;
                    // The data does not begin at the semicolon but after the next line break, so
                    // the state changes only there.
                    copyFollows = word == "COPY";
                    word.clear();
                    hasWord = false;
                } else if (c == '\n' && copyFollows) {
                    state = State::CopyData;
                } else if (std::isalpha(static_cast<unsigned char>(c)) && word.size() < 7
                           && !hasWord) {
                    word += char(std::toupper(static_cast<unsigned char>(c)));
                } else if (!word.isEmpty()) {
                    hasWord = true;
                }
                break;
            }
        }
    });
    return read ? count : -1;
}

/// The points of a LAS file that its header counts and its bytes hold.
qint64 inLasFile(const QString &path)
{
    VSILFILE *file = VSIFOpenL(path.toUtf8().constData(), "rb");
    if (!file)
        return -1;
    // The buffer reaches to byte 254, the last one of the 64-bit point count. A shorter file is
    // accepted from 227 bytes on, which cover the fields read at offsets 96 to 110.
    unsigned char header[255] = {};
    const size_t read = VSIFReadL(header, 1, sizeof header, file);
    VSIFSeekL(file, 0, SEEK_END);
    const vsi_l_offset size = VSIFTellL(file);
    VSIFCloseL(file);
    if (read < 227 || std::memcmp(header, "LASF", 4) != 0)
        return -1;
    // Reads an unsigned little-endian number whatever the byte order of the machine, from its
    // highest byte down: the bytes 0x22 0x01 give 0x0122, which is 290.
    const auto number = [&](int at, int bytes) {
        quint64 value = 0;
        for (int i = bytes - 1; i >= 0; --i)
            value = value << 8 | header[at + i];
        return value;
    };
    const quint64 offset = number(96, 4);
    const quint64 recordLength = number(105, 2);
    quint64 points = number(107, 4);
    // The 64-bit count is used only where the 32-bit one is 0 and the header was read far enough
    // to contain it.
    if (header[25] >= 4 && read >= 255 && points == 0)
        points = number(247, 8);
    // Guards the line below: a zero record length would divide by zero, and an offset beyond the
    // end would wrap around in the unsigned subtraction.
    if (recordLength == 0 || size < offset)
        return -1;
    // The smaller number wins. With a header count of 1000, an offset of 375, records of 20 bytes
    // and a size of 10375, there is room for 10000 / 20 = 500 points, so 500 is returned. The
    // division drops a last point that is only partly there.
    return qint64(std::min<quint64>(points, (size - offset) / recordLength));
}

/// What GDAL counts in all layers of the dataset.
qint64 inAllLayers(const QString &path, const QString &driver)
{
    const QByteArray name = driver.toUtf8();
    // A list of one name, closed by a null pointer, keeps other drivers from opening the file. It
    // points into name, which must therefore outlive the call.
    const char *const drivers[] = {name.constData(), nullptr};
    // Keeps GDAL's messages from this attempt out of the handler in use. The handlers form a
    // stack, so an early return added below would have to pop this one first.
    CPLPushErrorHandler(CPLQuietErrorHandler);
    const std::unique_ptr<GDALDataset> dataset(GDALDataset::Open(
        path.toUtf8().constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, drivers, nullptr, nullptr));
    qint64 count = dataset ? 0 : -1;
    for (int i = 0; dataset && i < dataset->GetLayerCount(); ++i)
        count += dataset->GetLayer(i)->GetFeatureCount(TRUE);
    CPLPopErrorHandler();
    return count;
}

bool endsWithAny(const QString &name, const QStringList &suffixes)
{
    for (const QString &suffix : suffixes) {
        if (name.endsWith(suffix, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

/// Whether the writer of a text of points begins with a line of field names.
bool hasHeaderLine(const vuxgdal::DriverRules &writer)
{
    // The first entry of this name decides; without one no header line is assumed.
    for (const auto &[option, value] : writer.options("DATASET_OPTION")) {
        if (option == "INCLUDE_FIELD_NAME")
            return value.compare("yes", Qt::CaseInsensitive) == 0;
    }
    return false;
}

} // namespace

HeldFeatures::HeldFeatures(const vuxgdal::DriverRules &writer, const QString &destination)
    : HeldFeatures(writer.driver(), destination, hasHeaderLine(writer))
{}

// A driver in neither list leaves kind_ at its initial value. A driver added to a list also needs
// a branch in of() or whole(), which otherwise return -1 for it. The header flag matters only for
// VUX_XYZ.
HeldFeatures::HeldFeatures(const QString &driver, const QString &destination, bool hasHeaderLine)
    : driver_(driver)
    , destination_(destination)
    , hasHeaderLine_(hasHeaderLine)
{
    static const QStringList byFeatureType{"GeoJSON", "GeoJSONSeq", "CSV", "VUX_XYZ", "VUX_LAS"};
    static const QStringList whole{"GML", "LIBKML", "GPX", "DXF", "PGDump", "DGN", "MVT"};
    if (byFeatureType.contains(driver_))
        kind_ = Kind::ByFeatureType;
    else if (whole.contains(driver_))
        kind_ = Kind::Whole;
}

bool HeldFeatures::isArchive() const
{
    // A KMZ file is a zip archive of KML files.
    return QVUXIsZipFileName(destination_) || destination_.endsWith(".kmz", Qt::CaseInsensitive);
}

QStringList HeldFeatures::files(const QStringList &suffixes) const
{
    // An archive is listed through GDAL's zip file system without unpacking: "/out/a.zip" gives
    // paths such as "/vsizip//out/a.zip/roads.csv". Whatever is neither an archive nor a folder is
    // returned as it is, with no look at its suffix or whether it exists; the counter then reports
    // a file that cannot be read.
    QString root = destination_;
    if (isArchive())
        root = "/vsizip/" + destination_;
    else if (!QFileInfo(destination_).isDir())
        return {destination_};
    QStringList found;
    char **entries = VSIReadDirRecursive(root.toUtf8().constData());
    for (char **entry = entries; entry && *entry; ++entry) {
        const QString name = QString::fromUtf8(*entry);
        // The check for a regular file drops folders whose names happen to end in one of the
        // suffixes.
        VSIStatBufL stat;
        if (endsWithAny(name, suffixes)
            && VSIStatL((root + '/' + name).toUtf8().constData(), &stat) == 0
            && VSI_ISREG(stat.st_mode))
            found << root + '/' + name;
    }
    CSLDestroy(entries);
    return found;
}

qint64 HeldFeatures::inAll(const QStringList &suffixes,
                           const std::function<qint64(const QString &)> &count) const
{
    // Where none is found, the files are not where they are looked for.
    const QStringList found = files(suffixes);
    if (found.isEmpty())
        return -1;
    qint64 total = 0;
    for (const QString &file : found) {
        // One file that cannot be counted makes the whole result unknown, since the sum of the
        // others would look like a loss of features.
        const qint64 held = count(file);
        if (held < 0)
            return -1;
        total += held;
    }
    return total;
}

// Only the CSV branch looks at featureType. The others count all that the destination holds, so
// their result stands for a single type only if no other was written there.
qint64 HeldFeatures::of(const QString &featureType) const
{
    if (driver_ == "GeoJSON")
        return inAll({""}, &inGeoJson);
    if (driver_ == "GeoJSONSeq")
        return inAll({""}, &inJsonSequence);
    if (driver_ == "VUX_LAS")
        return inAll({".las"}, &inLasFile);
    if (driver_ == "VUX_XYZ") {
        const qint64 lines = inAll({""}, &inDelimitedLines);
        // The -1 is passed on before the subtraction, because the clamp to 0 would turn "unknown"
        // into "empty". The clamp itself is for a file without even a header line.
        return lines < 0 ? -1 : std::max<qint64>(0, lines - (hasHeaderLine_ ? 1 : 0));
    }
    if (driver_ == "CSV") {
        // One file for each feature type, each with a line of field names.
        const QStringList all = files({".csv"});
        // A single plain file is taken whatever it is called. In a folder or an archive the base
        // name has to match, ignoring case, so "Roads" finds "roads.csv"; if nothing matches the
        // result is -1.
        QString file = all.size() == 1 && !QFileInfo(destination_).isDir() && !isArchive()
                           ? all.front()
                           : QString();
        for (const QString &candidate : all) {
            if (QFileInfo(candidate).completeBaseName().compare(featureType, Qt::CaseInsensitive)
                == 0)
                file = candidate;
        }
        const qint64 lines = file.isEmpty() ? -1 : inDelimitedLines(file);
        return lines < 0 ? -1 : std::max<qint64>(0, lines - 1);
    }
    return -1;
}

qint64 HeldFeatures::whole(const QStringList &featureTypes) const
{
    if (driver_ == "GML") {
        return inAll({".gml", ".xml"}, [](const QString &file) {
            // Features are the children of the member elements, so depth 3 is right both for one
            // wrapper for each feature and for a featureMembers that holds many. The parent's name
            // leaves out other elements at that depth, such as the envelope in boundedBy.
            return countElements(file, [](int depth, std::string_view, std::string_view around) {
                return depth == 3
                       && (around == "featureMember" || around == "member"
                           || around == "featureMembers");
            });
        });
    }
    if (driver_ == "LIBKML") {
        return inAll({".kml"}, [](const QString &file) {
            // The depth is ignored, as folders and documents can nest placemarks at any level.
            return countElements(file, [](int, std::string_view element, std::string_view) {
                return element == "Placemark";
            });
        });
    }
    if (driver_ == "GPX") {
        // Features of the layers so named are the points of routes and tracks.
        const bool countsPoints = featureTypes.contains("route_points", Qt::CaseInsensitive)
                                  || featureTypes.contains("track_points", Qt::CaseInsensitive);
        return inAll({""}, [countsPoints](const QString &file) {
            // Track points lie one level deeper than route points because a segment surrounds
            // them. A track of two segments with five points each counts 1, or 11 when the points
            // are features too.
            return countElements(file, [countsPoints](int depth, std::string_view element,
                                                      std::string_view) {
                return (depth == 2 && (element == "wpt" || element == "rte" || element == "trk"))
                       || (countsPoints && depth == 3 && element == "rtept")
                       || (countsPoints && depth == 4 && element == "trkpt");
            });
        });
    }
    if (driver_ == "DXF")
        return inAll({""}, &inDrawing);
    if (driver_ == "PGDump")
        return inAll({""}, &inSqlScript);
    if (driver_ == "DGN")
        return inAllLayers(destination_, driver_);
    if (driver_ == "MVT") {
        // A feature is cut into the tiles it covers, and left out of those in which it is too
        // small to be seen; only a tile set without any tile is plainly short of what it got.
        return files({".pbf", ".mvt"}).isEmpty() ? 0 : -1;
    }
    return -1;
}

// Follows only brackets and strings. In {"features":[{...},{...}]} the '[' sets featuresDepth to
// 2, each feature opens at depth 3, and its '}' brings depth back to 2 and is counted. Objects
// within a feature close at 3 or deeper and are not. The closing ']' brings depth to 1 and ends
// the search for features.
qint64 HeldFeatures::inGeoJson(const QString &path)
{
    int depth = 0;
    int featuresDepth = -1;
    bool inString = false;
    bool escaped = false;
    bool found = false;
    // A name of a member of the outermost object, as far as "features" goes.
    QByteArray text;
    QByteArray key;
    qint64 count = 0;
    // What outside a string changes nothing is passed over in a tight loop, as is the inside of a
    // string that is no member's name.
    static constexpr auto kStructural = [] {
        std::array<bool, 256> structural{};
        for (const char c : std::string_view("\"{}[]:,"))
            structural[static_cast<unsigned char>(c)] = true;
        return structural;
    }();
    const bool read = readPieces(path, [&](const char *bytes, size_t size) {
        for (size_t i = 0; i < size; ++i) {
            if (!inString) {
                // Skipping is confined to cases where no character matters by itself. In a string
                // at depth 1 each one may belong to a member's name, and after a backslash the
                // next must be taken singly, or an escaped quote would end the string.
                while (i < size && !kStructural[static_cast<unsigned char>(bytes[i])])
                    ++i;
            } else if (!escaped && depth != 1) {
                while (i < size && bytes[i] != '"' && bytes[i] != '\\')
                    ++i;
            }
            if (i == size)
                break;
            const char c = bytes[i];
            if (inString) {
                if (escaped)
                    escaped = false;
                else if (c == '\\')
                    escaped = true;
                else if (c == '"')
                    inString = false;
                else if (depth == 1 && text.size() < 9)
                    text += c;
                continue;
            }
            switch (c) {
            case '"':
                inString = true;
                text.clear();
                break;
            case ':':
                // text holds the last string at this depth, name or value; the colon shows that it
                // was a name. It keeps up to nine characters, one more than "features" has, so
                // that a longer name does not match.
                if (depth == 1)
                    key = text;
                break;
            case ',':
                if (depth == 1)
                    key.clear();
                break;
            case '[':
                if (depth == 1 && key == "features") {
                    featuresDepth = 2;
                    found = true;
                }
                ++depth;
                break;
            case '{':
                ++depth;
                break;
            case ']':
            case '}':
                // A feature counts once it is whole.
                if (--depth == featuresDepth && c == '}')
                    ++count;
                if (depth < featuresDepth)
                    featuresDepth = -1;
                break;
            default:
                break;
            }
        }
    });
    // found tells an empty "features" array, which gives 0, from a file without such an array,
    // which gives -1.
    return read && found ? count : -1;
}

qint64 HeldFeatures::inJsonSequence(const QString &path)
{
    qint64 count = 0;
    bool hasText = false;
    const bool read = readPieces(path, [&](const char *bytes, size_t size) {
        for (size_t i = 0; i < size; ++i) {
            const char c = bytes[i];
            if (c == '\n') {
                count += hasText;
                // A line counts if it has more than blanks and the record separator that may
                // precede each feature. Its JSON is not checked, and hasText adds a last line
                // without a break at the end.
                hasText = false;
            } else if (c != ' ' && c != '\t' && c != '\r' && c != '\x1e') {
                hasText = true;
            }
        }
    });
    return read ? count + hasText : -1;
}

qint64 HeldFeatures::inDelimitedLines(const QString &path)
{
    qint64 count = 0;
    bool quoted = false;
    bool hasText = false;
    const bool read = readPieces(path, [&](const char *bytes, size_t size) {
        for (size_t i = 0; i < size; ++i) {
            const char c = bytes[i];
            if (c == '"') {
                // A doubled quote within a value toggles twice and so changes nothing. For id,name
                // / 1,"a(break)b" / 2,c without a final break, the quoted break is passed over,
                // two breaks count and the last line adds one: 3 lines, from which of() takes the
                // header line for CSV. Empty lines count too.
                quoted = !quoted;
            } else if (c == '\n' && !quoted) {
                ++count;
                hasText = false;
                continue;
            }
            hasText = true;
        }
    });
    return read ? count + hasText : -1;
}

} // namespace vuxengine
