#!/usr/bin/python3
"""Translates sample datasets between every pair of formats that the engine reads and writes, as
the engine and as ogr2ogr, and reports each pair in which the engine ends successfully while its
output holds fewer features than the engine says it wrote.

usage: tests/vux/compare-with-ogr2ogr.py [--engine PATH] [--quick] [--jobs N] [--keep FOLDER]

Exits 1 if there is such a pair. --quick runs a representative table of pairs, as CI does."""

import argparse
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile

from osgeo import gdal

gdal.UseExceptions()

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
# Samples that Debian ships with one of its packages; used where they are installed.
DEBIAN_SAMPLES = "/usr/lib/R/site-library/sf"

# The engine's name of a format, GDAL's driver and the extension of a file of it, for each format
# that the engine reads; None where ogr2ogr cannot make a source of it.
READERS = {
    "GEOJSON": ("GeoJSON", ".geojson"),
    "GEOJSONSEQ": ("GeoJSONSeq", ".geojsonl"),
    "GEOPACKAGE": ("GPKG", ".gpkg"),
    "SHAPEFILE": ("ESRI Shapefile", ".shp"),
    "CSV2": ("CSV", ".csv"),
    "GML": ("GML", ".gml"),
    "KML21": ("LIBKML", ".kml"),
    "GPX": ("GPX", ".gpx"),
    "FLATGEOBUF": ("FlatGeobuf", ".fgb"),
    "MAPINFO": ("MapInfo File", ".tab"),
    "ACAD": ("DXF", ".dxf"),
    "SQLITE3": ("SQLite", ".sqlite"),
    "ODS": ("ODS", ".ods"),
    "XLSXR": ("XLSX", ".xlsx"),
    "FILEGDB": ("OpenFileGDB", ".gdb"),
    "IGDS": ("DGN", ".dgn"),
    "ESRIJSON": (None, ".json"),
    "TOPOJSON": (None, ".json"),
    "OSM": (None, ".osm"),
}

# Each writer: the engine's format, the destination's name (a file, or a folder), GDAL's driver
# to read it back with, or None for a format that GDAL cannot read, and ogr2ogr's driver.
WRITERS = [
    ("GEOJSON", "out.geojson", "GeoJSON"),
    ("GEOJSONSEQ", "out.geojsonl", "GeoJSONSeq"),
    ("GEOPACKAGE", "out.gpkg", "GPKG"),
    ("SHAPEFILE", "out", "ESRI Shapefile"),
    ("CSV2", "out", "CSV"),
    ("GML", "out.gml", "GML"),
    ("KML21", "out.kml", "LIBKML"),
    ("GPX", "out.gpx", "GPX"),
    ("FLATGEOBUF", "out.fgb", "FlatGeobuf"),
    ("MAPINFO", "out", "MapInfo File"),
    ("ACAD", "out.dxf", "DXF"),
    ("SQLITE3", "out.sqlite", "SQLite"),
    ("ODS", "out.ods", "ODS"),
    ("XLSXW", "out.xlsx", "XLSX"),
    ("FILEGDB", "out.gdb", "OpenFileGDB"),
    ("IGDS", "out.dgn", "DGN"),
    ("PGDUMP", "out.sql", "PGDump"),
    ("MVT", "out.mvt", "MVT"),
    # Archives, named in the pairs by the format and the extension.
    ("KML21.kmz", "out.kmz", "LIBKML"),
    ("GEOJSON.zip", "out.zip", "GeoJSON"),
    ("CSV2.zip", "out.zip", "CSV"),
    ("SHAPEFILE.zip", "out.zip", "ESRI Shapefile"),
]

# A representative table: each reader and each writer at least once, the formats counted from
# their bytes in both roles, and the samples that once gave an empty output.
QUICK = [
    ("parks", "GEOJSON", "CSV2"), ("parks", "CSV2", "GEOJSON"), ("parks", "GPX", "GML"),
    ("parks", "GML", "KML21"), ("parks", "KML21", "GEOJSONSEQ"), ("parks", "GEOPACKAGE", "PGDUMP"),
    ("parks", "SHAPEFILE", "ACAD"), ("parks", "FLATGEOBUF", "GPX"), ("parks", "ODS", "XLSXW"),
    ("parks", "XLSXR", "ODS"), ("parks", "GEOJSONSEQ", "IGDS"), ("city", "GEOPACKAGE", "CSV2"),
    ("city", "SQLITE3", "GML"), ("city", "MAPINFO", "KML21"), ("city", "FILEGDB", "GEOJSON"),
    ("city", "GPX", "GPX"), ("city", "GEOPACKAGE", "SQLITE3"), ("shapes", "GEOJSON", "GML"),
    ("shapes", "ACAD", "GEOJSON"), ("shapes", "IGDS", "CSV2"), ("shapes", "GEOJSONSEQ", "MAPINFO"),
    ("shapes", "GEOJSON", "KML21"), ("shapes", "GEOJSON", "PGDUMP"), ("shapes", "GML", "ACAD"),
    ("shapes", "GEOJSON", "GEOPACKAGE"), ("nc", "SHAPEFILE", "MVT"), ("nc", "SHAPEFILE", "FILEGDB"),
    ("nc", "SHAPEFILE", "FLATGEOBUF"), ("bare", "SHAPEFILE", "MVT"), ("bare", "SHAPEFILE", "ODS"),
    ("bare", "GEOPACKAGE", "XLSXW"), ("bare", "SHAPEFILE", "GEOJSON"),
    ("city", "GEOPACKAGE", "KML21.kmz"), ("city", "GEOPACKAGE", "CSV2.zip"),
    ("parks", "GML", "GEOJSON.zip"), ("city", "SQLITE3", "SHAPEFILE.zip"),
]

PARKS = """{"type": "FeatureCollection", "name": "parks", "features": [
{"type": "Feature", "properties": {"name": "Elm", "kind": "urban", "area": 1.5, "opened": "2001-02-03"},
 "geometry": {"type": "Point", "coordinates": [1, 1]}},
{"type": "Feature", "properties": {"name": "Oak Hill", "kind": "urban", "area": 20, "opened": null},
 "geometry": {"type": "Point", "coordinates": [2, 2]}},
{"type": "Feature", "properties": {"name": "\\u00dcmit", "kind": "forest", "area": 300,
 "opened": "2010-11-12", "note": "a \\"quoted\\"\\nline"},
 "geometry": {"type": "Point", "coordinates": [30, 30]}}]}"""

# Every kind of geometry, one without, and texts that a counter must pass over.
SHAPES = """{"type": "FeatureCollection", "name": "shapes", "features": [
{"type": "Feature", "properties": {"name": "point, \\"one\\""}, "geometry": {"type": "Point", "coordinates": [1, 1]}},
{"type": "Feature", "properties": {"name": "line\\n{features: [\\"x\\"]}"}, "geometry": {"type": "LineString", "coordinates": [[0, 0], [1, 1]]}},
{"type": "Feature", "properties": {"name": "area; INSERT INTO 'x'"}, "geometry": {"type": "Polygon", "coordinates": [[[0, 0], [1, 0], [1, 1], [0, 0]]]}},
{"type": "Feature", "properties": {"name": "points</ogr:featureMember>"}, "geometry": {"type": "MultiPoint", "coordinates": [[1, 1], [2, 2]]}},
{"type": "Feature", "properties": {"name": "lines"}, "geometry": {"type": "MultiLineString", "coordinates": [[[0, 0], [1, 1]], [[2, 2], [3, 3]]]}},
{"type": "Feature", "properties": {"name": "areas"}, "geometry": {"type": "MultiPolygon", "coordinates": [[[[0, 0], [1, 0], [1, 1], [0, 0]]], [[[5, 5], [6, 5], [6, 6], [5, 5]]]]}},
{"type": "Feature", "properties": {"name": "none"}, "geometry": null}]}"""


def run(arguments, **settings):
    return subprocess.run(arguments, capture_output=True, text=True, errors="replace", **settings)


def held_features(path, driver, written_types):
    """What GDAL reads from the output: the sum over its layers, or None if it cannot be read."""
    if driver == "PGDump":
        # No reader: a row is a line of COPY data or an INSERT statement.
        with open(path, encoding="utf-8", errors="replace") as script:
            text = script.read()
        rows = len(re.findall(r"^INSERT INTO ", text, re.M))
        for data in re.findall(r"FROM STDIN;\n(.*?)^\\\.$", text, re.M | re.S):
            rows += data.count("\n")
        return rows
    if driver == "MVT":
        return None
    # A table without geometry is listed only when asked for.
    options = ["LIST_ALL_TABLES=YES"] if driver == "SQLite" else []
    if path.endswith(".zip"):
        path = "/vsizip/" + path
    try:
        dataset = gdal.OpenEx(path, gdal.OF_VECTOR | gdal.OF_READONLY, allowed_drivers=[driver],
                              open_options=options)
    except RuntimeError:
        return None
    total = 0
    for i in range(dataset.GetLayerCount()):
        layer = dataset.GetLayer(i)
        # GPX lists the points of routes and tracks once more, unless they were written as such.
        if (driver == "GPX" and layer.GetName() in ("route_points", "track_points")
                and layer.GetName() not in written_types):
            continue
        if driver == "SQLite" and layer.GetName() in ("spatial_ref_sys", "sqlite_sequence"):
            continue
        total += layer.GetFeatureCount(True)
    return total


def make_samples(folder):
    """Base datasets, by name: the source file and the engine's settings for reading it."""
    def write(name, text):
        path = os.path.join(folder, name)
        with open(path, "w", encoding="utf-8") as file:
            file.write(text)
        return path

    samples = {"parks": write("parks.geojson", PARKS), "shapes": write("shapes.geojson", SHAPES)}
    city = os.path.join(folder, "city.gpkg")
    if os.path.exists(city):
        os.remove(city)
    run(["ogr2ogr", city, samples["parks"]], check=True)
    roads = write("main roads.geojson", """{"type": "FeatureCollection", "features": [
        {"type": "Feature", "properties": {"name": "A1", "lanes": 2}, "geometry": {"type": "LineString", "coordinates": [[0, 0], [1, 1]]}},
        {"type": "Feature", "properties": {"name": "A2", "lanes": 4}, "geometry": {"type": "LineString", "coordinates": [[1, 1], [2, 0]]}}]}""")
    run(["ogr2ogr", "-update", "-nln", "main roads", city, roads], check=True)
    samples["city"] = city
    if os.path.isdir(DEBIAN_SAMPLES):
        samples["nc"] = os.path.join(DEBIAN_SAMPLES, "shape", "nc.shp")
        # Three-dimensional lines without a coordinate system.
        bare = os.path.join(folder, "bare")
        shutil.copytree(os.path.join(DEBIAN_SAMPLES, "shape"), bare, dirs_exist_ok=True)
        samples["bare"] = os.path.join(bare, "storms_xyz.shp")
        samples["meuse"] = os.path.join(DEBIAN_SAMPLES, "sqlite", "meuse.sqlite")
        samples["overpass"] = os.path.join(DEBIAN_SAMPLES, "osm", "overpass.osm")
    else:
        samples["bare"] = os.path.join(folder, "bare", "shapes.shp")
        os.makedirs(os.path.dirname(samples["bare"]))
        run(["ogr2ogr", "-skipfailures", "-nlt", "LINESTRING", samples["bare"], samples["shapes"]])
        os.remove(samples["bare"][:-4] + ".prj")
    return samples


def make_source(folder, samples, sample, format):
    """The sample in the format, as ogr2ogr writes it: (path, settings) or None."""
    driver, extension = READERS[format]
    base = samples[sample]
    if format == "SHAPEFILE" and base.endswith(".shp"):
        return base, []
    # OpenStreetMap data is read only as it comes.
    if format == "OSM":
        return (base, []) if base.endswith(".osm") else None
    if driver is None:
        return None
    path = os.path.join(folder, "sources", format, sample + extension)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if not os.path.exists(path):
        options = {"CSV": ["-lco", "GEOMETRY=AS_WKT"], "GPX": ["-dsco", "GPX_USE_EXTENSIONS=YES"]}
        result = run(["ogr2ogr", "-f", driver, *options.get(driver, []), path, base])
        if result.returncode != 0 or not os.path.exists(path):
            return None
    settings = []
    if format == "CSV2":
        path = os.path.join(path, sample + ".csv") if os.path.isdir(path) else path
        settings = ["--SourceWKT_FIELD", "WKT"]
    return path, settings


def translate(engine, source, settings, reader, writer, destination):
    """The engine's exit code, whether it said it succeeded, and what it said it wrote."""
    result = run([engine, "Generate", reader, writer, source, "", "DEST_DATASET", destination,
                  "LOG_STANDARDOUT", "YES", *settings], cwd="/")
    counts = re.findall(r"Features of '(.*)': \d+ read, (\d+) written\.", result.stdout)
    return (result.returncode, "Translation was SUCCESSFUL" in result.stdout, counts,
            result.stdout)


def compare(engine, folder, pair, samples):
    sample, reader, writer = pair
    made = make_source(folder, samples, sample, reader)
    if made is None:
        return pair, "no source", None
    source, settings = made
    name, driver = next((name, driver) for label, name, driver in WRITERS if label == writer)
    place = os.path.join(folder, "runs", "-".join(pair))
    shutil.rmtree(place, ignore_errors=True)
    os.makedirs(place)
    destination = os.path.join(place, name)
    code, succeeded, counts, log = translate(engine, source, settings, reader,
                                             writer.split(".")[0], destination)
    written = sum(int(count) for _, count in counts)
    reference = os.path.join(place, "ogr2ogr-" + name)
    ogr2ogr = run(["ogr2ogr", "-f", driver, reference, source]).returncode == 0
    held = held_features(destination, driver, [name for name, _ in counts]) if succeeded else None
    return pair, (code, succeeded, written, held, ogr2ogr), log


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--engine", default=os.path.join(ROOT, "build", "dev", "vux", "vux"))
    parser.add_argument("--quick", action="store_true")
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--keep", help="a folder for the datasets, kept after the run")
    arguments = parser.parse_args()

    folder = arguments.keep or tempfile.mkdtemp(prefix="vux-comparison-")
    os.makedirs(folder, exist_ok=True)
    samples = make_samples(folder)
    if arguments.quick:
        pairs = [pair for pair in QUICK if pair[0] in samples]
    else:
        pairs = [(sample, reader, writer) for sample in samples for reader in READERS
                 for writer, _, _ in WRITERS]
    # Sources are made once, before the runs that share them.
    for sample, reader, _ in pairs:
        make_source(folder, samples, sample, reader)

    faults, succeeded, failed, both, failures = [], 0, 0, 0, []
    with concurrent.futures.ThreadPoolExecutor(arguments.jobs) as pool:
        for pair, outcome, log in pool.map(lambda pair: compare(arguments.engine, folder, pair,
                                                                samples), pairs):
            if outcome == "no source":
                continue
            code, success, written, held, ogr2ogr = outcome
            if success and code == 0:
                succeeded += 1
                both += ogr2ogr
                if held is not None and held < written:
                    faults.append((pair, written, held, log))
            else:
                failed += 1
                failures.append((pair, ogr2ogr, log.strip().splitlines()[-2:]))
    print(f"pairs run: {succeeded + failed}; engine successful: {succeeded} "
          f"(ogr2ogr too: {both}); engine failed: {failed} "
          f"(ogr2ogr successful: {sum(ogr2ogr for _, ogr2ogr, _ in failures)})")
    for pair, ogr2ogr, last in failures:
        print("engine failed" + (", ogr2ogr did not: " if ogr2ogr else ": "), " ".join(pair), "|",
              " / ".join(last))
    for pair, written, held, log in faults:
        print(f"SUCCESS WITH FEWER FEATURES: {' '.join(pair)}: {written} written, {held} held\n{log}")
    if not arguments.keep:
        shutil.rmtree(folder, ignore_errors=True)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
