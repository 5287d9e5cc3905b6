#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A Weibo owner of live photos, GIFs, videos, long posts and retweets on loopback, for
trying pictrove-cli by hand and for scripts/bench-weibo-media.sh.

Serves weibo.com (profile, timeline, picture wall, posts, long texts), photo.weibo.com
(a login page: the photo service wants a login, so the wall and the timeline are
listed) and the media hosts over plain HTTP and TLS (the test certificate in
tests/fixtures/tls), and prints the environment that routes pictrove-cli there. The
owner is https://weibo.com/u/1234567890: POSTS posts, newest first, twenty to a
timeline page (statuses/mymblog, paged by page and since_id) and twenty wall items to a
wall page. Every 45 posts (post k taken by (k - 1) % 45 + 1) are shaped as owners
archived in 2023-2026 are:
  1  a long post (isLongText; its whole text from statuses/longtext) with two pictures
  2  twelve pictures, of which the timeline lists nine (the post itself gives all)
  3  a retweet of another owner's post with two pictures (the owner's only with --retweets)
  4  text only
  5  a video as weibo.com gives it (page_info type "11"; the playback list has two MP4
     sizes, an HLS playlist and a JPEG scrubber strip; the larger MP4 is fetched)
  6  a mixed post: a picture, a video, a live photo
  7  a GIF and a picture
  8-45  odd: a live photo (a still and a .mov whose address carries Expires and ssig),
        even: two pictures
so 45 posts hold 20 live photos. Posts are an hour apart, and every post's id carries
its time. The wall names a live photo, a GIF, a video or a mixed post by its post only
(statuses/show is asked for each), and the other pictures by their ids.
Every answer waits LATENCY ms. Media bodies are SIZE bytes (videos 4 x SIZE).

  scripts/weibo-media-owner.py [--posts N] [--latency-ms N] [--size BYTES] [--http-media]
                               [--refuse-timeline] &
  eval "$(scripts/weibo-media-owner.py --env)"
  pictrove-cli download https://weibo.com/u/1234567890 --albums 1 --save /tmp/w

--refuse-timeline answers the timeline with the login answer, as for a viewer it does
not show it to: the program reads the picture wall instead. --http-media gives media
addresses over plain HTTP (the API stays HTTPS, as the program asks it); --list prints
every media address of the owner, one a line, for the peers of the benchmark (as
http://127.0.0.1:PORT/HOST/PATH, which this server also answers). Every request to
weibo.com is written, as its path, to /tmp/pictrove-weibo-media-owner.requests.
"""
import http.server
import json
import os
import socketserver
import ssl
import sys
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TLS = os.path.join(ROOT, "tests", "fixtures", "tls")
FIXTURES = os.path.join(ROOT, "tests", "fixtures", "sources")
HOSTS = ["weibo.com", "photo.weibo.com", "wx1.sinaimg.cn", "wx3.sinaimg.cn", "livephoto.us.sinaimg.cn",
         "f.video.weibocdn.com"]
PORTS_FILE = "/tmp/pictrove-weibo-media-owner.ports"
REQUESTS_FILE = "/tmp/pictrove-weibo-media-owner.requests"
REQUESTS_LOCK = threading.Lock()
UID = "1234567890"
PER_PAGE = 20


def option(name, default):
    return int(sys.argv[sys.argv.index(name) + 1]) if name in sys.argv else default


POSTS = option("--posts", 12)
LATENCY = option("--latency-ms", 0) / 1000.0
SIZE = option("--size", 3000)
SCHEME = "http" if "--http-media" in sys.argv else "https"

JPEG = b"\xff\xd8\xff\xe0" + b"\x00\x10JFIF"
GIF = b"GIF89a"
MOV = b"\x00\x00\x00\x14ftypqt  "
MP4 = b"\x00\x00\x00\x18ftypmp42"


NEWEST = 4984927802098910  # Sun Dec 31 08:34:26 +0800 2023
HOUR_IN_ID = 3600 << 22
LONG_TEXT = "一篇很长的游记，" * 40 + "完。"


def mid(k):
    return str(NEWEST - (k - 1) * HOUR_IN_ID)


def created_at(k):
    seconds = (int(mid(k)) >> 22) + 515483463
    return time.strftime("%a %b %d %H:%M:%S +0800 %Y", time.gmtime(seconds + 8 * 3600))


def shape(k):
    n = (k - 1) % 45 + 1
    if n <= 7:
        return ["long", "dozen", "retweet", "text", "video", "mixed", "gif"][n - 1]
    return "live" if n % 2 else "pictures"


def pid(k, n):
    return "4a1b2c3dgy1hp%05d%02d" % (k, n)


def picture(k, n, kind="pic"):
    p = pid(k, n)
    info = {"pic_id": p, "type": kind,
            "thumbnail": {"url": "%s://wx3.sinaimg.cn/wap180/%s.jpg" % (SCHEME, p), "width": 180, "height": 240},
            "largest": {"url": "%s://wx3.sinaimg.cn/large/%s.%s" % (SCHEME, p, "gif" if kind == "gif" else "jpg")}}
    if kind == "livephoto":
        info["video"] = "%s://livephoto.us.sinaimg.cn/%s.mov?Expires=1709620000&ssig=Zx%%2B%d&KID=unistore,video" % (
            SCHEME, p, k)
    return p, info


def video(k, n):
    base = "%s://f.video.weibocdn.com/o0/%s%02d" % (SCHEME, mid(k), n)
    play = lambda kind, mime, url, w, h: {"meta": {"type": kind}, "play_info": {
        "type": kind, "mime": mime, "url": url, "width": w, "height": h}}
    return {"type": "11", "object_type": "video", "object_id": "1034:%s%02d" % (mid(k), n), "media_info": {
        "media_id": "%s%02d" % (mid(k), n),
        "stream_url": base + "_ld.mp4?label=mp4_ld&Expires=1709620000&ssig=a",
        "playback_list": [
            play(1, "video/mp4", base + "_hd.mp4?label=mp4_720p&Expires=1709620000&ssig=b", 1280, 720),
            play(1, "video/mp4", base + "_ld.mp4?label=mp4_ld&Expires=1709620000&ssig=c", 640, 360),
            play(1, "video/mp2t", base + "_live.m3u8?label=hls", 1920, 1080),
            play(3, "image/jpeg", "%s://wx3.sinaimg.cn/large/%s%02dscrubber.jpg" % (SCHEME, mid(k), n), 8000, 4500)]}}


def with_pictures(status, k, kinds):
    for n, kind in enumerate(kinds):
        p, info = picture(k, n, kind)
        status["pic_ids"].append(p)
        status["pic_infos"][p] = info
    status["pic_num"] = len(kinds)


def post(k, listed=False):
    """Post k as statuses/show gives it, or as the timeline lists it (`listed`)."""
    status = {"ok": 1, "id": int(mid(k)), "idstr": mid(k), "mid": mid(k), "mblogid": "Nt%07d" % k,
              "created_at": created_at(k), "user": {"id": int(UID), "idstr": UID, "screen_name": "小明Ming"},
              "text_raw": "第%d条" % k, "pic_ids": [], "pic_infos": {}, "pic_num": 0, "isLongText": False}
    kind = shape(k)
    if kind == "long":
        status["text_raw"] = LONG_TEXT[:137] + "..."
        status["isLongText"] = True
        with_pictures(status, k, ["pic", "pic"])
    elif kind == "dozen":
        with_pictures(status, k, ["pic"] * 12)
        if listed:
            status["pic_ids"] = status["pic_ids"][:9]
            status["pic_infos"] = {p: status["pic_infos"][p] for p in status["pic_ids"]}
    elif kind == "retweet":
        status["text_raw"] = "转发微博"
        original = {"idstr": str(int(mid(k)) - 1000), "mid": str(int(mid(k)) - 1000), "mblogid": "Or%07d" % k,
                    "created_at": created_at(k), "user": {"id": 2000000001, "idstr": "2000000001", "screen_name": "原作者"},
                    "text_raw": "原作者的第%d条" % k, "pic_ids": [], "pic_infos": {}}
        for n in range(2):
            p, info = picture(k, 50 + n)
            original["pic_ids"].append(p)
            original["pic_infos"][p] = info
        original["pic_num"] = 2
        status["retweeted_status"] = original
    elif kind == "video":
        status["page_info"] = video(k, 0)
    elif kind == "mixed":
        items = [{"type": "pic", "id": pid(k, 0), "data": picture(k, 0)[1]},
                 {"type": "video", "data": video(k, 1)},
                 {"type": "pic", "id": pid(k, 2), "data": picture(k, 2, "livephoto")[1]}]
        status["mix_media_info"] = {"items": items}
    elif kind == "gif":
        with_pictures(status, k, ["gif", "pic"])
    elif kind == "live":
        with_pictures(status, k, ["livephoto"])
    elif kind == "pictures":
        with_pictures(status, k, ["pic", "pic"])
    return status


def timeline(page):
    first = (page - 1) * PER_PAGE + 1
    posts = [post(k, listed=True) for k in range(first, min(first + PER_PAGE, POSTS + 1))]
    since = "%skp%d" % (mid(first + PER_PAGE), page + 1) if posts else ""
    return {"ok": 1, "data": {"since_id": since, "list": posts, "total": POSTS}}


def wall_items(k):
    kind = shape(k)
    if kind in ("live", "video", "mixed", "gif"):
        return [{"mid": mid(k), "type": {"live": "livephoto", "gif": "gif"}.get(kind, kind)}]
    status = post(k)
    return [{"pid": p, "mid": mid(k), "type": "pic"} for p in status["pic_ids"]]


def wall(since):
    start = int(since or 0)
    items = []
    for k in range(1, POSTS + 1):
        items += wall_items(k)
    page = items[start:start + PER_PAGE]
    nxt = start + PER_PAGE
    return {"ok": 1, "data": {"since_id": str(nxt) if nxt < len(items) else 0, "list": page}}


def media_addresses(retweets=False):
    """Every file a whole download saves, once each, as the engine picks them."""
    found = []
    for k in range(1, POSTS + 1):
        status = post(k)
        if "retweeted_status" in status:
            if not retweets:
                continue
            status = status["retweeted_status"]
        for p in status["pic_ids"]:
            info = status["pic_infos"][p]
            found.append(info["largest"]["url"])
            if "video" in info and info["type"] == "livephoto":
                found.append(info["video"])
        if "page_info" in status:
            found.append(status["page_info"]["media_info"]["playback_list"][0]["play_info"]["url"])
        for item in status.get("mix_media_info", {}).get("items", []):
            data = item["data"]
            if item["type"] == "video":
                found.append(data["media_info"]["playback_list"][0]["play_info"]["url"])
            else:
                found.append(data["largest"]["url"])
                if "video" in data:
                    found.append(data["video"])
    return found


def body_for(path):
    name = path.rsplit("/", 1)[-1]
    if name.endswith(".mov"):
        return MOV + b"m" * (SIZE - len(MOV)), "video/quicktime"
    if name.endswith(".mp4"):
        return MP4 + b"v" * (4 * SIZE - len(MP4)), "video/mp4"
    if name.endswith(".gif"):
        return GIF + b"g" * (SIZE - len(GIF)), "image/gif"
    return JPEG + b"p" * (SIZE - len(JPEG)), "image/jpeg"


def fixture(name):
    with open(os.path.join(FIXTURES, name), "rb") as f:
        return f.read()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    # Head and body leave in one write, at once: written apart, Nagle's algorithm and the
    # client's delayed acknowledgement hold every kept-alive answer for 40 ms.
    disable_nagle_algorithm = True
    wbufsize = 1 << 16

    def log_message(self, fmt, *args):
        if "--quiet" not in sys.argv:
            sys.stderr.write("%s %s\n" % (self.headers.get("Host", "?"), fmt % args))

    def answer(self, status, body, content_type="application/json;charset=UTF-8"):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        if LATENCY:
            time.sleep(LATENCY)
        host = self.headers.get("Host", "").split(":")[0]
        path, _, query = self.path.partition("?")
        if host.startswith("127.0.0.1") or host == "":
            # The peers' form: /HOST/PATH.
            host, _, rest = path[1:].partition("/")
            path = "/" + rest
        params = dict(kv.split("=", 1) for kv in query.split("&") if "=" in kv)
        if host == "photo.weibo.com":
            return self.answer(200, fixture("weibo_login_page.html"), "text/html; charset=utf-8")
        if host == "weibo.com":
            with REQUESTS_LOCK, open(REQUESTS_FILE, "a") as log:
                log.write(path + "\n")
        if host == "weibo.com" and path == "/ajax/statuses/mymblog":
            if "--refuse-timeline" in sys.argv:
                return self.answer(200, fixture("weibo_api_login.json"))
            return self.answer(200, json.dumps(timeline(int(params.get("page", "1"))), ensure_ascii=False).encode())
        if host == "weibo.com" and path == "/ajax/statuses/longtext":
            return self.answer(200, json.dumps({"ok": 1, "data": {"longTextContent": LONG_TEXT}},
                                               ensure_ascii=False).encode())
        if host == "weibo.com" and path == "/ajax/profile/info":
            return self.answer(200, fixture("weibo_api_profile.json"))
        if host == "weibo.com" and path == "/ajax/profile/getImageWall":
            since = params.get("sinceid", "0")
            return self.answer(200, json.dumps(wall(since), ensure_ascii=False).encode())
        if host == "weibo.com" and path == "/ajax/statuses/show":
            k = (NEWEST - int(params.get("id", "0"))) // HOUR_IN_ID + 1
            if 1 <= k <= POSTS and mid(k) == params.get("id"):
                return self.answer(200, json.dumps(post(k), ensure_ascii=False).encode())
            return self.answer(200, b'{"ok":0,"message":"\xe6\x9a\x82\xe6\x97\xa0\xe6\x9f\xa5\xe7\x9c\x8b\xe6\x9d\x83\xe9\x99\x90","error_code":20112}')
        if host in HOSTS[2:]:
            body, content_type = body_for(path)
            return self.answer(200, body, content_type)
        return self.answer(404, b"")


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    request_queue_size = 64


def main():
    if "--env" in sys.argv:
        http_port, https_port = open(PORTS_FILE).read().split()
        entries = []
        for host in HOSTS:
            entries += ["%s:80:127.0.0.1:%s" % (host, http_port), "%s:443:127.0.0.1:%s" % (host, https_port)]
        print("export PICTROVE_TEST_CONNECT_TO=%s" % ",".join(entries))
        print("export PICTROVE_TEST_CA_FILE=%s" % os.path.join(TLS, "ca.pem"), flush=True)
        return
    if "--list" in sys.argv:
        http_port = open(PORTS_FILE).read().split()[0]
        for address in media_addresses("--retweets" in sys.argv):
            rest = address.split("://", 1)[1]
            print("http://127.0.0.1:%s/%s" % (http_port, rest))
        return
    plain = Server(("127.0.0.1", 0), Handler)
    secure = Server(("127.0.0.1", 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(os.path.join(TLS, "server.pem"), os.path.join(TLS, "server.key"))
    secure.socket = context.wrap_socket(secure.socket, server_side=True)
    open(REQUESTS_FILE, "w").close()
    with open(PORTS_FILE, "w") as ports:
        ports.write("%d %d\n" % (plain.server_port, secure.server_port))
    for server in (plain, secure):
        threading.Thread(target=server.serve_forever, daemon=True).start()
    sys.argv.append("--env")
    main()
    threading.Event().wait()


if __name__ == "__main__":
    main()
