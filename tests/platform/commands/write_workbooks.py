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
elif KIND == "filtered":
    filtered()
elif KIND == "pictures":
    pictures()
elif KIND == "sheets":
    many_sheets(int(sys.argv[3]))
else:
    sys.exit("unknown kind " + KIND)
