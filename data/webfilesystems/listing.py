"""Paging, bounded search and signing in shared by the web file system modules (not a module itself)."""

import base64
import ipaddress
import re
import ssl
import threading
import urllib.parse
import urllib.request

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


MAX_NESTING = 64
# A JSON text without its strings: what is left holds no quote, so its brackets are structure.
_JSON_STRING = re.compile(rb'"[^"\\]*(?:\\.[^"\\]*)*"')
_NOT_BRACKET = re.compile(rb"[^\[\]{}]+")


class ListingTooDeep(ValueError):
    pass


def require_shallow_json(data):
    """Refuses JSON nested past MAX_NESTING levels before it is decoded, so that no decoder's own
    limit, or message, is ever reached. It stops at the first level too many."""
    brackets = _NOT_BRACKET.sub(b"", _JSON_STRING.sub(b"", data))
    depth = 0
    for byte in brackets:
        if byte in b"[{":
            depth += 1
            if depth > MAX_NESTING:
                raise ListingTooDeep("The server's listing is nested too deep, past %d levels."
                                     % MAX_NESTING)
        else:
            depth -= 1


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


def encoded_path(path):
    """A path as a user types it, with blanks and letters beyond ASCII, made fit for a request.
    Escapes that it holds already stay as they are."""
    return urllib.parse.quote(re.sub(r"%(?![0-9A-Fa-f]{2})", "%25", path),
                              safe="/%:@!$&'()*+,;=~")


def join_path(base_path, name, is_container):
    path = base_path if base_path.endswith("/") else base_path + "/"
    return path + urllib.parse.quote(name, safe="") + ("/" if is_container else "")


def is_loopback(host):
    """Whether the host is this machine's loopback, the one place plain http may carry secrets."""
    host = (host or "").strip("[]").lower()
    if host == "localhost":
        return True
    try:
        return ipaddress.ip_address(host).is_loopback
    except ValueError:
        return False


def origin(url):
    parts = urllib.parse.urlsplit(url)
    scheme = parts.scheme.lower()
    try:
        port = parts.port or {"http": 80, "https": 443}.get(scheme)
    except ValueError:
        port = None
    return scheme, (parts.hostname or "").lower(), port


def origin_text(url):
    scheme, host, port = origin(url)
    if scheme not in ("http", "https") or not host or port is None:
        raise ValueError("'%s' is not the address of a web server." % url)
    return "%s://%s:%d" % (scheme, "[%s]" % host if ":" in host else host, port)


class SignInNotAllowed(PermissionError):
    """The user has not yet let the connection's sign-in go to this origin. The dialogs ask, and
    the runner hands the origin back with the error."""

    def __init__(self, origin_name):
        super().__init__("The user name and password are not sent to %s until you allow it for "
                         "this connection." % origin_name)
        self.reply_fields = {"SIGN_IN_ORIGIN": origin_name}


class OriginPasswords(urllib.request.HTTPPasswordMgr):
    """The sign-in of one origin (scheme, host and port), given to no other, also not along a
    redirect."""

    def __init__(self, url, user, password):
        super().__init__()
        self._origin = origin(url)
        self._sign_in = (user, password)

    def add_password(self, realm, uri, user, passwd):
        pass

    def find_user_password(self, realm, authuri):
        if origin(authuri if "://" in authuri else "//" + authuri) == self._origin:
            return self._sign_in
        return None, None


class RedirectLoop(ConnectionError):
    pass


class SameOriginRedirects(urllib.request.HTTPRedirectHandler):
    """Follows a redirect of a WebDAV request within its origin with the same method and body, as
    a server answers a folder named without its closing "/". The standard handler follows only GET
    and POST, and stays in charge of those and of every redirect to another origin. A redirect
    back to an address already visited ends the request, naming the addresses."""

    def redirect_request(self, req, fp, code, msg, headers, newurl):
        visited = getattr(req, "vux_visited", [req.full_url])
        if newurl in visited or len(visited) > self.max_redirections:
            raise RedirectLoop("The server redirects in a loop: %s."
                               % " -> ".join(without_user_info(url) for url in visited + [newurl]))
        method = req.get_method()
        if method in ("GET", "HEAD", "POST") or origin(newurl) != origin(req.full_url):
            following = super().redirect_request(req, fp, code, msg, headers, newurl)
        else:
            following = urllib.request.Request(newurl, data=req.data, headers=req.headers,
                                               origin_req_host=req.origin_req_host,
                                               unverifiable=True, method=method)
        if following is not None:
            following.vux_visited = visited + [newurl]
        return following


def without_user_info(url):
    """The address as it may be shown: without a user name and password in it."""
    parts = urllib.parse.urlsplit(url)
    return urllib.parse.urlunsplit(parts._replace(netloc=parts.netloc.rpartition("@")[2]))


def split_user_info(url, credentials):
    """An address may carry a user name and password ("https://user:password@host/"): the address
    without them, and the credentials to use with it. Those of the address are for this request
    and its own origin only; the connection's stay as they are for any other address."""
    parts = urllib.parse.urlsplit(url)
    if "@" not in parts.netloc:
        return url, credentials
    plain = without_user_info(url)
    named = dict(credentials or {})
    named["user"] = urllib.parse.unquote(parts.username or "")
    named["password"] = urllib.parse.unquote(parts.password or "")
    named["method"] = named.get("method") or "any"
    try:
        named["origins"] = [origin_text(plain)]
    except ValueError:
        named["origins"] = []
    return plain, named


def open_url(request, credentials, timeout):
    """Opens the request with the credentials of its address. Over plain http they go to loopback
    only, and only to an origin the user allowed for the connection: for another, nothing is sent.
    Basic goes unasked only over https, Digest only when the server asks."""
    user = credentials.get("user") or ""
    password = credentials.get("password") or ""
    handlers = [SameOriginRedirects()]
    if credentials.get("verify") is False:
        # The connection's own choice, for a server whose certificate no authority signed.
        unverified = ssl.create_default_context()
        unverified.check_hostname = False
        unverified.verify_mode = ssl.CERT_NONE
        handlers.append(urllib.request.HTTPSHandler(context=unverified))
    if user or password:
        parts = urllib.parse.urlsplit(request.full_url)
        if parts.scheme.lower() != "https" and not is_loopback(parts.hostname):
            raise ConnectionError("The connection to %s is not encrypted, so the password is not "
                                  "sent over it." % parts.hostname)
        target = origin_text(request.full_url)
        allowed = credentials.get("origins")
        if not isinstance(allowed, list) or target not in allowed:
            raise SignInNotAllowed(target)
        method = credentials.get("method") or "any"
        passwords = OriginPasswords(request.full_url, user, password)
        handlers.append(urllib.request.HTTPDigestAuthHandler(passwords))
        if method != "digest":
            handlers.append(urllib.request.HTTPBasicAuthHandler(passwords))
        if method == "basic" and parts.scheme.lower() == "https":
            token = base64.b64encode(("%s:%s" % (user, password)).encode()).decode()
            # Unredirected: a redirect starts without it, and the handlers answer only the origin.
            request.add_unredirected_header("Authorization", "Basic " + token)
    return urllib.request.build_opener(*handlers).open(request, timeout=timeout)
