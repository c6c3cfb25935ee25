"""Writes the workbooks that the spreadsheet reader's tests read: write_workbooks.py KIND PATH."""
import datetime
import sys
import zipfile

KIND, PATH = sys.argv[1], sys.argv[2]

CONTENT_TYPES = """<?xml version="1.0" encoding="UTF-8"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>
<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>
</Types>"""
WORKBOOK = """<?xml version="1.0" encoding="UTF-8"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<sheets><sheet name="rows" sheetId="1" r:id="rId1"/></sheets></workbook>"""
RELS = """<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>
</Relationships>"""
SHEET_START = ('<?xml version="1.0" encoding="UTF-8"?>\n'
               '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">')


def bare_workbook(archive):
    archive.writestr("[Content_Types].xml", CONTENT_TYPES)
    archive.writestr("xl/workbook.xml", WORKBOOK)
    archive.writestr("xl/_rels/workbook.xml.rels", RELS)


def sample():
    """Two sheets of different extents, a defined name, a formula, a comment, a hyperlink, bold
    and merged cells."""
    from openpyxl import Workbook
    from openpyxl.comments import Comment
    from openpyxl.styles import Font
    from openpyxl.workbook.defined_name import DefinedName

    book = Workbook()
    parks = book.active
    parks.title = "Parks"
    parks.append(["name", "area", "opened", "total", "zone"])
    parks.append(["Elm", 1.5, datetime.datetime(2001, 2, 3, 4, 5, 6), "=B2*2", "wide"])
    parks.append(["Oak Hill", 20, None, None, None])
    parks.append(["Ümit", 300, datetime.datetime(2010, 11, 12), None, None])
    parks.merge_cells("E2:E4")
    parks["A2"].comment = Comment("the oldest", "survey")
    parks["A3"].hyperlink = "https://parks.example/oak"
    parks["A4"].font = Font(bold=True)

    roads = book.create_sheet("Roads")
    roads["B3"], roads["C3"] = "road", "lanes"
    roads["B4"], roads["C4"] = "A1", 2
    roads["B5"], roads["C5"] = "A2", 4
    book.defined_names.append(DefinedName("big", attr_text="Parks!$A$1:$B$3"))
    book.save(PATH)


def rows(count):
    """A sheet of COUNT rows and 10 columns, with no dimension of its own."""
    with zipfile.ZipFile(PATH, "w", zipfile.ZIP_DEFLATED) as archive:
        bare_workbook(archive)
        with archive.open("xl/worksheets/sheet1.xml", "w", force_zip64=True) as sheet:
            sheet.write((SHEET_START + "<sheetData>").encode())
            header = "".join(f'<c r="{c}1" t="inlineStr"><is><t>f{c}</t></is></c>' for c in "ABCDEFGHIJ")
            sheet.write(f'<row r="1">{header}</row>'.encode())
            piece = []
            for r in range(2, count + 2):
                cells = "".join(f'<c r="{c}{r}"><v>{r}</v></c>' for c in "ABCDEFGHIJ")
                piece.append(f'<row r="{r}">{cells}</row>')
                if len(piece) == 10000:
                    sheet.write("".join(piece).encode())
                    piece = []
            sheet.write(("".join(piece) + "</sheetData></worksheet>").encode())


def bomb():
    """A sheet that inflates to 300 MB of blanks from a few hundred kB."""
    with zipfile.ZipFile(PATH, "w", zipfile.ZIP_DEFLATED) as archive:
        bare_workbook(archive)
        with archive.open("xl/worksheets/sheet1.xml", "w", force_zip64=True) as sheet:
            sheet.write((SHEET_START + "<sheetData>").encode())
            blanks = b" " * (1 << 20)
            for _ in range(300):
                sheet.write(blanks)
            sheet.write(b"</sheetData></worksheet>")


def entities():
    """Shared strings whose entities would expand a billion times."""
    lol = ['<!ENTITY lol0 "lol">'] + [
        f'<!ENTITY lol{i} "{("&lol" + str(i - 1) + ";") * 10}">' for i in range(1, 10)]
    strings = ('<?xml version="1.0"?>\n<!DOCTYPE sst [' + "".join(lol) + ']>'
               '<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
               '<si><t>&lol9;</t></si></sst>')
    with zipfile.ZipFile(PATH, "w", zipfile.ZIP_DEFLATED) as archive:
        bare_workbook(archive)
        archive.writestr("xl/sharedStrings.xml", strings)
        archive.writestr("xl/worksheets/sheet1.xml", SHEET_START +
                         '<sheetData><row r="1"><c r="A1" t="s"><v>0</v></c></row></sheetData></worksheet>')


def wide_areas():
    """A hyperlink and a merged area that each span the whole sheet but for its first row."""
    with zipfile.ZipFile(PATH, "w", zipfile.ZIP_DEFLATED) as archive:
        bare_workbook(archive)
        archive.writestr("xl/worksheets/sheet1.xml", SHEET_START + (
            '<sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>n</t></is></c></row>'
            '<row r="2"><c r="A2"><v>7</v></c></row><row r="3"><c r="A3"><v>8</v></c></row>'
            '</sheetData><mergeCells count="1"><mergeCell ref="A2:XFD1048576"/></mergeCells>'
            '<hyperlinks><hyperlink ref="A2:XFD1048576" location="rows!A1"/></hyperlinks>'
            '</worksheet>'))


def many_columns():
    """A sheet of 1200 columns, named as markup would be."""
    from openpyxl import Workbook

    book = Workbook()
    sheet = book.active
    sheet.title = "<i>wide"
    sheet.append([f"c{i}" for i in range(1200)])
    sheet.append(list(range(1200)))
    book.save(PATH)


def long_row(count, last_ref=None):
    """A header row of COUNT cells all named "a" over a row of numbers; the last header cell
    stands at LAST_REF where it is given, as "XFE1"."""
    with zipfile.ZipFile(PATH, "w", zipfile.ZIP_DEFLATED) as archive:
        bare_workbook(archive)
        header = ['<c t="inlineStr"><is><t>a</t></is></c>'] * count
        if last_ref:
            header[-1] = f'<c r="{last_ref}" t="inlineStr"><is><t>a</t></is></c>'
        archive.writestr("xl/worksheets/sheet1.xml", SHEET_START + '<sheetData><row r="1">'
                         + "".join(header) + '</row><row r="2"><c><v>1</v></c></row>'
                         '</sheetData></worksheet>')


def many_sheets(count):
    """COUNT sheets "s1" to "sCOUNT", each of a header "n" over its own number."""
    with zipfile.ZipFile(PATH, "w", zipfile.ZIP_DEFLATED) as archive:
        archive.writestr("[Content_Types].xml", CONTENT_TYPES)
        sheets = "".join(f'<sheet name="s{i}" sheetId="{i}" r:id="rId{i}"/>'
                         for i in range(1, count + 1))
        archive.writestr("xl/workbook.xml", WORKBOOK.replace(
            '<sheet name="rows" sheetId="1" r:id="rId1"/>', sheets))
        relations = "".join(
            f'<Relationship Id="rId{i}" Type="http://schemas.openxmlformats.org/officeDocument/'
            f'2006/relationships/worksheet" Target="worksheets/sheet{i}.xml"/>'
            for i in range(1, count + 1))
        archive.writestr("xl/_rels/workbook.xml.rels", RELS.replace(
            RELS.splitlines()[2], relations))
        for i in range(1, count + 1):
            archive.writestr(f"xl/worksheets/sheet{i}.xml", SHEET_START + (
                '<sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>n</t></is></c></row>'
                f'<row r="2"><c r="A2"><v>{i}</v></c></row></sheetData></worksheet>'))


def dates(system):
    """A column of dates alone, one of dates with times, and one of text, in the date system of
    SYSTEM: "1900" or "1904"."""
    from openpyxl import Workbook
    from openpyxl.utils.datetime import CALENDAR_MAC_1904

    book = Workbook()
    if system == "1904":
        book.epoch = CALENDAR_MAC_1904
    sheet = book.active
    sheet.title = "Days"
    sheet.append(["day", "moment", "note"])
    sheet.append([datetime.date(2020, 1, 2), datetime.datetime(2020, 1, 2, 3, 4, 5), "a"])
    sheet.append([datetime.date(1999, 12, 31), datetime.datetime(1999, 12, 31, 23, 0), "b"])
    book.save(PATH)


def as_written():
    """What spreadsheet programs write that a reader may take for something else: a merged text
    cell over a column of numbers, days before 1 March 1900 and times of day alone, a chart sheet,
    and a defined name written backwards."""
    from openpyxl import Workbook
    from openpyxl.chart import BarChart, Reference
    from openpyxl.workbook.defined_name import DefinedName

    book = Workbook()
    sheet = book.active
    sheet.title = "Counts"
    sheet.append(["label", "count", "day", "clock"])
    sheet.append(["a", 10, datetime.date(1900, 1, 1), datetime.time(13, 30, 15)])
    sheet.append(["b", 20, datetime.date(1900, 2, 28), datetime.time(0, 0, 1)])
    sheet.append(["c", 30, datetime.date(1900, 3, 1), datetime.time(23, 59, 59)])
    sheet.append(["no count", None, datetime.date(2026, 3, 29), None])
    sheet.merge_cells("A5:B5")
    chart = BarChart()
    chart.add_data(Reference(sheet, min_col=2, min_row=1, max_row=3), titles_from_data=True)
    book.create_chartsheet("Chart").add_chart(chart)
    book.defined_names.append(DefinedName("back", attr_text="Counts!$B$4:$A$1"))
    book.save(PATH)


def iso_dates():
    """Dates, date-times and times of day as ISO 8601 text, in cells of type "d"."""
    from openpyxl import Workbook

    book = Workbook(iso_dates=True)
    sheet = book.active
    sheet.title = "Iso"
    sheet.append(["day", "moment", "clock"])
    sheet.append([datetime.date(2020, 1, 2), datetime.datetime(2020, 1, 2, 3, 4, 5),
                  datetime.time(6, 7, 8)])
    sheet.append([datetime.date(1900, 2, 1), datetime.datetime(1899, 12, 31, 12, 0),
                  datetime.time(0, 0)])
    book.save(PATH)


def dialog_sheet():
    """A worksheet beside a dialog sheet, written as parts."""
    sheets = ('<sheet name="rows" sheetId="1" r:id="rId1"/>'
              '<sheet name="Dialog1" sheetId="2" r:id="rId2"/>')
    relation = ('<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/'
                '2006/relationships/dialogsheet" Target="dialogsheets/sheet1.xml"/>')
    with zipfile.ZipFile(PATH, "w", zipfile.ZIP_DEFLATED) as archive:
        archive.writestr("[Content_Types].xml", CONTENT_TYPES)
        archive.writestr("xl/workbook.xml", WORKBOOK.replace(
            '<sheet name="rows" sheetId="1" r:id="rId1"/>', sheets))
        archive.writestr("xl/_rels/workbook.xml.rels",
                         RELS.replace("</Relationships>", relation + "</Relationships>"))
        archive.writestr("xl/worksheets/sheet1.xml", SHEET_START + (
            '<sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>n</t></is></c></row>'
            '<row r="2"><c r="A2"><v>5</v></c></row></sheetData></worksheet>'))
        archive.writestr("xl/dialogsheets/sheet1.xml", '<?xml version="1.0"?>\n<dialogsheet '
                         'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
                         '<sheetViews><sheetView workbookViewId="0"/></sheetViews></dialogsheet>')


def filtered():
    """A sheet whose filter hides two of its four rows, and a row hidden by hand below it."""
    from openpyxl import Workbook

    book = Workbook()
    sheet = book.active
    sheet.title = "Trees"
    sheet.append(["kind", "height"])
    for kind, height in [("oak", 20), ("elm", 15), ("oak", 25), ("ash", 30)]:
        sheet.append([kind, height])
    sheet.append(["yew", 5])
    sheet.auto_filter.ref = "A1:B5"
    sheet.auto_filter.add_filter_column(0, ["oak"])
    for row in (3, 5, 6):
        sheet.row_dimensions[row].hidden = True
    book.save(PATH)


def pictures():
    """A sheet of places with a photo anchored to the cell of two of them: a PNG of 30 by 20
    pixels and a JPEG of 8 by 6."""
    import io
    from openpyxl import Workbook
    from openpyxl.drawing.image import Image
    from PIL import Image as Picture

    book = Workbook()
    sheet = book.active
    sheet.title = "Places"
    sheet.append(["place", "photo"])
    sheet.append(["pond", None])
    sheet.append(["hill", None])
    sheet.append(["wood", None])
    for cell, size, kind in (("B2", (30, 20), "PNG"), ("B4", (8, 6), "JPEG")):
        data = io.BytesIO()
        Picture.new("RGB", size, (40, 120, 200)).save(data, kind)
        data.seek(0)
        image = Image(data)
        sheet.add_image(image, cell)
    book.save(PATH)


def cell_pictures():
    """Parts written by hand, since openpyxl cannot write a picture placed in a cell: a PNG of 12
    by 10 pixels in B2, a GIF of 5 by 4 anchored to B3 by the sheet's drawing, and in B4 and B5
    cells whose chain to an image is broken (a relationship index past the list, and a value
    metadata index past the blocks)."""
    import io
    from PIL import Image as Picture

    def image(size, kind):
        data = io.BytesIO()
        Picture.new("RGB", size, (200, 60, 30)).save(data, kind)
        return data.getvalue()

    main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
    relations = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
    package = "http://schemas.openxmlformats.org/package/2006/relationships"
    rich = "http://schemas.microsoft.com/office/spreadsheetml/2017/richdata"
    rich_types = "http://schemas.microsoft.com/office/2017/06/relationships/"

    def rels(*entries):
        return ('<?xml version="1.0" encoding="UTF-8"?>\n<Relationships xmlns="%s">' % package
                + "".join('<Relationship Id="%s" Type="%s" Target="%s"/>' % entry
                          for entry in entries) + "</Relationships>")

    def text(ref, value):
        return '<c r="%s" t="inlineStr"><is><t>%s</t></is></c>' % (ref, value)

    def placed(ref, index):
        return '<c r="%s" t="e" vm="%d"><v>#VALUE!</v></c>' % (ref, index)

    rows = [text("A1", "place") + text("B1", "photo"),
            text("A2", "pond") + placed("B2", 1),
            text("A3", "hill"),
            text("A4", "wood") + placed("B4", 2),
            text("A5", "moor") + placed("B5", 9)]
    sheet = (SHEET_START.replace('">', '" xmlns:r="%s">' % relations) + "<sheetData>"
             + "".join('<row r="%d">%s</row>' % (n + 1, cells) for n, cells in enumerate(rows))
             + '</sheetData><drawing r:id="rId1"/></worksheet>')
    anchor = ('<xdr:oneCellAnchor><xdr:from><xdr:col>1</xdr:col><xdr:colOff>0</xdr:colOff>'
              '<xdr:row>2</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:from>'
              '<xdr:ext cx="47625" cy="38100"/><xdr:pic><xdr:nvPicPr><xdr:cNvPr id="1" name="p"/>'
              '<xdr:cNvPicPr/></xdr:nvPicPr><xdr:blipFill><a:blip r:embed="rId1"/>'
              '</xdr:blipFill><xdr:spPr/></xdr:pic><xdr:clientData/></xdr:oneCellAnchor>')
    drawing = ('<?xml version="1.0" encoding="UTF-8"?>\n<xdr:wsDr xmlns:xdr='
               '"http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing" xmlns:a='
               '"http://schemas.openxmlformats.org/drawingml/2006/main" xmlns:r="%s">%s</xdr:wsDr>'
               % (relations, anchor))
    metadata = ('<?xml version="1.0" encoding="UTF-8"?>\n<metadata xmlns="%s" xmlns:xlrd="%s">'
                '<metadataTypes count="1"><metadataType name="XLRICHVALUE" minSupportedVersion='
                '"120000"/></metadataTypes><futureMetadata name="XLRICHVALUE" count="2">'
                % (main, rich)
                + "".join('<bk><extLst><ext uri="{3e2802c4-a4d2-4d8b-9148-e3be6c30e623}">'
                          '<xlrd:rvb i="%d"/></ext></extLst></bk>' % i for i in (0, 1))
                + '</futureMetadata><valueMetadata count="2"><bk><rc t="1" v="0"/></bk>'
                '<bk><rc t="1" v="1"/></bk></valueMetadata></metadata>')
    values = ('<?xml version="1.0" encoding="UTF-8"?>\n<rvData xmlns="%s" count="2">'
              '<rv s="0"><v>0</v><v>5</v></rv><rv s="0"><v>7</v><v>5</v></rv></rvData>' % rich)
    structures = ('<?xml version="1.0" encoding="UTF-8"?>\n<rvStructures xmlns="%s" count="1">'
                  '<s t="_localImage"><k n="_rvRel:LocalImageIdentifier" t="i"/>'
                  '<k n="CalcOrigin" t="i"/></s></rvStructures>' % rich)
    value_relations = ('<?xml version="1.0" encoding="UTF-8"?>\n<richValueRels xmlns='
                       '"http://schemas.microsoft.com/office/spreadsheetml/2022/richvaluerel" '
                       'xmlns:r="%s"><rel r:id="rId1"/></richValueRels>' % relations)
    sheet_type = relations + "/worksheet"
    return {
        "[Content_Types].xml": CONTENT_TYPES,
        "xl/workbook.xml": WORKBOOK,
        "xl/_rels/workbook.xml.rels": rels(
            ("rId1", sheet_type, "worksheets/sheet1.xml"),
            ("rId2", relations + "/sheetMetadata", "metadata.xml"),
            ("rId3", rich_types + "rdRichValue", "richData/rdrichvalue.xml"),
            ("rId4", rich_types + "rdRichValueStructure", "richData/rdrichvaluestructure.xml"),
            ("rId5", "http://schemas.microsoft.com/office/2022/10/relationships/richValueRel",
             "richData/richValueRel.xml")),
        "xl/worksheets/sheet1.xml": sheet,
        "xl/worksheets/_rels/sheet1.xml.rels": rels(
            ("rId1", relations + "/drawing", "../drawings/drawing1.xml")),
        "xl/drawings/drawing1.xml": drawing,
        "xl/drawings/_rels/drawing1.xml.rels": rels(
            ("rId1", relations + "/image", "../media/image2.gif")),
        "xl/metadata.xml": metadata,
        "xl/richData/rdrichvalue.xml": values,
        "xl/richData/rdrichvaluestructure.xml": structures,
        "xl/richData/richValueRel.xml": value_relations,
        "xl/richData/_rels/richValueRel.xml.rels": rels(
            ("rId1", relations + "/image", "../media/image1.png")),
        "xl/media/image1.png": image((12, 10), "PNG"),
        "xl/media/image2.gif": image((5, 4), "GIF"),
    }


def picture_bomb():
    """A sheet of 300 places that anchors one picture of 60 MB, which deflates to a few dozen kB,
    to each of them."""
    import struct
    import zlib

    places = 300
    header = (b"\x89PNG\r\n\x1a\n" + struct.pack(">I", 13) + b"IHDR"
              + struct.pack(">IIBBBBB", 4000, 5000, 8, 2, 0, 0, 0))
    header += struct.pack(">I", zlib.crc32(header[12:]))
    relations = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
    rows = ['<row r="1"><c r="A1" t="inlineStr"><is><t>place</t></is></c>'
            '<c r="B1" t="inlineStr"><is><t>photo</t></is></c></row>']
    rows += ['<row r="%d"><c r="A%d" t="inlineStr"><is><t>p%d</t></is></c></row>' % (r, r, r)
             for r in range(2, places + 2)]
    sheet = (SHEET_START.replace('">', '" xmlns:r="%s">' % relations) + "<sheetData>"
             + "".join(rows) + '</sheetData><drawing r:id="rId1"/></worksheet>')
    anchors = "".join(
        '<xdr:oneCellAnchor><xdr:from><xdr:col>1</xdr:col><xdr:colOff>0</xdr:colOff>'
        '<xdr:row>%d</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:from><xdr:ext cx="9525" '
        'cy="9525"/><xdr:pic><xdr:nvPicPr><xdr:cNvPr id="%d" name="p"/><xdr:cNvPicPr/>'
        '</xdr:nvPicPr><xdr:blipFill><a:blip r:embed="rId1"/></xdr:blipFill><xdr:spPr/>'
        '</xdr:pic><xdr:clientData/></xdr:oneCellAnchor>' % (r, r + 1) for r in range(1, places + 1))
    drawing = ('<?xml version="1.0" encoding="UTF-8"?>\n<xdr:wsDr xmlns:xdr='
               '"http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing" xmlns:a='
               '"http://schemas.openxmlformats.org/drawingml/2006/main" xmlns:r="%s">%s</xdr:wsDr>'
               % (relations, anchors))
    rels = ('<?xml version="1.0" encoding="UTF-8"?>\n<Relationships xmlns="http://schemas.'
            'openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="%s/%s" '
            'Target="%s"/></Relationships>')
    with zipfile.ZipFile(PATH, "w", zipfile.ZIP_DEFLATED) as archive:
        bare_workbook(archive)
        archive.writestr("xl/worksheets/sheet1.xml", sheet)
        archive.writestr("xl/worksheets/_rels/sheet1.xml.rels",
                         rels % (relations, "drawing", "../drawings/drawing1.xml"))
        archive.writestr("xl/drawings/drawing1.xml", drawing)
        archive.writestr("xl/drawings/_rels/drawing1.xml.rels",
                         rels % (relations, "image", "../media/image1.png"))
        with archive.open("xl/media/image1.png", "w") as image:
            image.write(header)
            zeros = bytes(1 << 20)
            for _ in range(60):
                image.write(zeros)


def write_cell_pictures():
    with zipfile.ZipFile(PATH, "w", zipfile.ZIP_DEFLATED) as archive:
        for name, content in cell_pictures().items():
            archive.writestr(name, content)


def write_cell_pictures_seed():
    """The same parts as the workbook fuzzer takes them: a byte that says "parts, with pictures",
    a byte of derived attributes, then name and content, each ended by a zero byte."""
    body = b"".join(name.encode() + b"\0" + (content if isinstance(content, bytes)
                                             else content.encode()) + b"\0"
                    for name, content in cell_pictures().items())
    with open(PATH, "wb") as seed:
        seed.write(b"\x02\x00" + body)


if KIND == "sample":
    sample()
elif KIND == "rows":
    rows(int(sys.argv[3]))
elif KIND == "bomb":
    bomb()
elif KIND == "wide":
    wide_areas()
elif KIND == "columns":
    many_columns()
elif KIND == "entities":
    entities()
elif KIND == "long-row":
    long_row(int(sys.argv[3]), *sys.argv[4:])
elif KIND == "dates":
    dates(sys.argv[3])
elif KIND == "as-written":
    as_written()
elif KIND == "iso-dates":
    iso_dates()
elif KIND == "dialog-sheet":
    dialog_sheet()
elif KIND == "filtered":
    filtered()
elif KIND == "pictures":
    pictures()
elif KIND == "picture-bomb":
    picture_bomb()
elif KIND == "cell-pictures":
    write_cell_pictures()
elif KIND == "cell-pictures-seed":
    write_cell_pictures_seed()
elif KIND == "sheets":
    many_sheets(int(sys.argv[3]))
else:
    sys.exit("unknown kind " + KIND)
