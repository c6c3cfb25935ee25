"""WebDAV folders: PROPFIND listings with Basic or Digest sign-in.

Arguments: "URL", the server's address (http or https). Identifiers are the absolute,
percent-encoded paths of the entries on the server; folders end in "/".
"""

import importlib.util
import os
import urllib.error
import urllib.parse
import urllib.request
import xml.etree.ElementTree as ElementTree
import xml.parsers.expat

_spec = importlib.util.spec_from_file_location(
    "vux_webfs_listing", os.path.join(os.path.dirname(os.path.abspath(__file__)), "listing.py"))
listing = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(listing)

TIMEOUT_SECONDS = 30
DAV = "{DAV:}"
PROPFIND_BODY = (b'<?xml version="1.0" encoding="utf-8"?>'
                 b'<d:propfind xmlns:d="DAV:"><d:prop><d:displayname/><d:resourcetype/>'
                 b'</d:prop></d:propfind>')


class Module:
    def __init__(self, args, credentials):
        self._lister = listing.PagedLister(self._list_folder)

    def getContainerContents(self, args, credentials):
        return self._lister.contents(args, credentials)

    @staticmethod
    def _base(url):
        parts = urllib.parse.urlsplit(url)
        if parts.scheme not in ("http", "https") or not parts.netloc:
            raise ValueError("'%s' is not the address of a WebDAV server."
                             % listing.without_user_info(url))
        return parts

    def _list_folder(self, args, credentials, container):
        url, credentials = listing.split_user_info(str(args.get("URL", "") or ""), credentials)
        base = self._base(url)
        path = container if container not in ("", "/") else listing.encoded_path(base.path or "/")
        if not path.startswith("/"):
            raise ValueError("'%s' is not a folder of this server." % container)
        url = urllib.parse.urlunsplit((base.scheme, base.netloc, path, "", ""))
        headers = {"Depth": "1", "Content-Type": "application/xml; charset=utf-8"}
        request = urllib.request.Request(url, data=PROPFIND_BODY, headers=headers,
                                         method="PROPFIND")
        try:
            with listing.open_url(request, credentials, TIMEOUT_SECONDS) as response:
                body = listing.read_bounded(response)
                answered = response.geturl()
        except urllib.error.HTTPError as error:
            if error.code == 401:
                raise PermissionError("The server refused the user name or password.") from None
            if error.code == 404:
                raise FileNotFoundError("The folder '%s' does not exist."
                                        % urllib.parse.unquote(path)) from None
            raise ConnectionError("The server answered %d %s." % (error.code, error.reason)) from None
        except urllib.error.URLError as error:
            raise ConnectionError("The server cannot be reached: %s" % error.reason) from None
        return self._parse(body, url, answered)

    @staticmethod
    def _refuse_document_type(body):
        # Entities could make a small answer enormous, and a listing never declares any. The
        # check reads the answer as XML does, so that no encoding hides a declaration.
        def refuse(*_):
            raise ValueError("The server's answer declares a document type, which a WebDAV "
                             "listing never has.")
        detector = xml.parsers.expat.ParserCreate()
        detector.StartDoctypeDeclHandler = refuse
        detector.EntityDeclHandler = refuse
        try:
            detector.Parse(body, True)
        except xml.parsers.expat.ExpatError:
            raise ValueError("The server's answer is not a WebDAV listing.") from None

    def _parse(self, body, requested, answered):
        """Entries are read relative to the address that answered, which after a redirect is not
        the one asked for; neither of them is an entry of itself."""
        self._refuse_document_type(body)
        try:
            root = ElementTree.fromstring(body)
        except ElementTree.ParseError:
            raise ValueError("The server's answer is not a WebDAV listing.") from None
        if root.tag != DAV + "multistatus":
            raise ValueError("The server's answer is not a WebDAV listing.")
        own = {urllib.parse.unquote(urllib.parse.urlsplit(address).path).rstrip("/")
               for address in (requested, answered)}
        entries = []
        for response in root.findall(DAV + "response"):
            href = (response.findtext(DAV + "href") or "").strip()
            path = urllib.parse.urlsplit(urllib.parse.urljoin(answered, href)).path
            plain = urllib.parse.unquote(path)
            if not plain or plain.rstrip("/") in own:
                continue
            is_folder = response.find(".//" + DAV + "collection") is not None
            name = (response.findtext(".//" + DAV + "displayname") or "").strip()
            if not name:
                name = plain.rstrip("/").rsplit("/", 1)[-1]
            identifier = urllib.parse.quote(plain.rstrip("/"), safe="/") + ("/" if is_folder else "")
            entries.append(listing.entry(name, identifier, is_folder))
        return entries
