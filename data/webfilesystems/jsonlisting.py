"""Folders served as plain JSON: GET of a folder's address returns its entries.

Arguments: "URL", the address of the root folder. A folder's answer is a JSON array of objects
with "name" (text) and "folder" (true for a sub-folder). Identifiers are percent-encoded paths
below the root, starting with "/"; folders end in "/".
"""

import importlib.util
import json
import os
import urllib.error
import urllib.parse
import urllib.request

_spec = importlib.util.spec_from_file_location(
    "vux_webfs_listing", os.path.join(os.path.dirname(os.path.abspath(__file__)), "listing.py"))
listing = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(listing)

TIMEOUT_SECONDS = 30


def _is_text(name):
    """Whether a name is made of characters only: JSON may escape one half of a surrogate pair
    alone, which no path can hold."""
    try:
        name.encode("utf-8")
    except UnicodeEncodeError:
        return False
    return True


class Module:
    def __init__(self, args, credentials):
        self._lister = listing.PagedLister(self._list_folder)

    def getContainerContents(self, args, credentials):
        return self._lister.contents(args, credentials)

    def _list_folder(self, args, credentials, container):
        root, credentials = listing.split_user_info(str(args.get("URL", "") or ""), credentials)
        parts = urllib.parse.urlsplit(root)
        if parts.scheme not in ("http", "https") or not parts.netloc:
            raise ValueError("'%s' is not the address of a folder listing."
                             % listing.without_user_info(root))
        folder = container if container not in ("", "/") else "/"
        if not folder.startswith("/") or ".." in urllib.parse.unquote(folder).split("/"):
            raise ValueError("'%s' is not a folder of this listing." % container)
        url = urllib.parse.urlunsplit(parts._replace(path=listing.encoded_path(parts.path)))
        url = url.rstrip("/") + folder
        try:
            request = urllib.request.Request(url, headers={"Accept": "application/json"})
            with listing.open_url(request, credentials, TIMEOUT_SECONDS) as response:
                body = listing.read_bounded(response)
        except urllib.error.HTTPError as error:
            raise ConnectionError("The server answered %d %s." % (error.code, error.reason)) from None
        except urllib.error.URLError as error:
            raise ConnectionError("The server cannot be reached: %s" % error.reason) from None
        listing.require_shallow_json(body)
        try:
            records = json.loads(body)
        except (ValueError, RecursionError):
            raise ValueError("The server's answer is not a JSON folder listing.") from None
        if not isinstance(records, list):
            raise ValueError("The server's answer is not a JSON folder listing.")
        entries = []
        for record in records:
            if not isinstance(record, dict) or not isinstance(record.get("name"), str):
                continue
            name, is_folder = record["name"], bool(record.get("folder"))
            if name in ("", ".", "..") or "/" in name or not _is_text(name):
                continue
            entries.append(listing.entry(name, listing.join_path(folder, name, is_folder), is_folder))
        return entries
