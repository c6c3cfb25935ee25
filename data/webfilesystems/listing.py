"""Paging and bounded search shared by the web file system modules (not a module itself)."""

import threading
import urllib.parse

MAX_LISTING_BYTES = 64 * 1024 * 1024
SEARCH_FOLDER_LIMIT = 500
SEARCH_DEPTH_LIMIT = 10
SEARCH_RESULT_LIMIT = 1000
CACHED_LISTINGS = 8
SEARCH_RESULTS = "Search Results"


class ListingTooLarge(Exception):
    pass


def read_bounded(response):
    data = response.read(MAX_LISTING_BYTES + 1)
    if len(data) > MAX_LISTING_BYTES:
        raise ListingTooLarge("The server's listing is larger than %d MB." % (MAX_LISTING_BYTES // 2**20))
    return data


def entry(name, identifier, is_container):
    return {"NAME": name, "ID": identifier, "IS_CONTAINER": bool(is_container)}


class PagedLister:
    """Keeps the last few listings, so that a further page does not ask the server again.

    `list_folder(args, credentials, container)` returns the entries of one container.
    """

    def __init__(self, list_folder):
        self._list_folder = list_folder
        self._lock = threading.Lock()
        self._cache = {}

    def contents(self, args, credentials):
        container = args.get("CONTAINER_ID", "") or ""
        query = args.get("QUERY")
        key = (args.get("URL", ""), container, query)
        offset = int(args.get("OFFSET", 0) or 0)
        with self._lock:
            entries = self._cache.get(key) if offset else None
        if entries is None:
            if container == SEARCH_RESULTS:
                entries = self._search(args, credentials, str(query or ""))
            else:
                entries = self._list_folder(args, credentials, container)
            with self._lock:
                self._cache[key] = entries
                while len(self._cache) > CACHED_LISTINGS:
                    self._cache.pop(next(iter(self._cache)))

        limit = int(args.get("LIMIT", 0) or 0)
        if limit <= 0:
            return {"CONTENTS": entries[offset:]}
        result = {"CONTENTS": entries[offset:offset + limit]}
        if offset + limit < len(entries):
            following = dict(args)
            following["OFFSET"] = offset + limit
            result["CONTINUE"] = {"ARGS": following}
        return result

    def _search(self, args, credentials, text):
        """A breadth-first walk from the root, bounded in folders, depth and matches."""
        needle = text.casefold()
        if not needle:
            return []
        found, queue, visited = [], [("", 0)], 0
        while queue and visited < SEARCH_FOLDER_LIMIT and len(found) < SEARCH_RESULT_LIMIT:
            container, depth = queue.pop(0)
            visited += 1
            for item in self._list_folder(args, credentials, container):
                if needle in item["NAME"].casefold():
                    found.append(item)
                if item["IS_CONTAINER"] and depth + 1 < SEARCH_DEPTH_LIMIT:
                    queue.append((item["ID"], depth + 1))
        return found[:SEARCH_RESULT_LIMIT]


def join_path(base_path, name, is_container):
    path = base_path if base_path.endswith("/") else base_path + "/"
    return path + urllib.parse.quote(name, safe="") + ("/" if is_container else "")
