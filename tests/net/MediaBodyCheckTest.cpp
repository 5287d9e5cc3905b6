// SPDX-License-Identifier: GPL-3.0-or-later
// What may be saved as a picture: the answer's head and the body's first bytes decide
// whether a body is clearly not media (empty, a page, a JSON answer), and whether a
// page sends the user to log in.
#include "net/MediaBodyCheck.h"
#include "support/LoopbackServer.h"

#include <gtest/gtest.h>

namespace pictrove {

namespace {

// Builds a 200 head with header lines only and no closing blank line; an empty contentType leaves
// the Content-Type line out, for rows that test bodies without a declared type.
QByteArray headWith(const QByteArray &contentType, const QByteArray &more = QByteArray())
{
    QByteArray head = "HTTP/1.1 200 OK\r\n";
    if (!contentType.isEmpty())
        head += "Content-Type: " + contentType + "\r\n";
    // more goes before Content-Length so a row can add a Content-Encoding line.
    return head + more + "Content-Length: 1\r\n";
}

// The size is given because the bytes contain a NUL, which would end a plain C string early.
const QByteArray kJpeg("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10);
// A page whose script sends the browser to a login host; rows expect LoginPage for it whether it
// is declared text/html or image/jpeg.
const QByteArray kLoginPage = "<!DOCTYPE html>\n<html><head><title>Sina Visitor System</title></head><body>"
                              "<script>location.replace('https://passport.weibo.com/visitor/visitor');</script>"
                              "</body></html>";
// A page with no login host in it, so rows expect WebPage rather than LoginPage.
const QByteArray kErrorPage = "<html><body><h1>502 Bad Gateway</h1></body></html>";

// The rows show that a known picture or video signature passes under any declared type, even
// text/html, JSON or text/plain. A page, JSON or text body is refused even under an image or video
// type. Bytes with no known signature pass unless the type is text/html, text/plain or a JSON
// type.
TEST(MediaBodyCheck, RefusesOnlyWhatIsClearlyNotAPictureOrVideo)
{
    // A login host is still found after twenty thousand blanks and in capitals, and a byte order
    // mark and whitespace before a page are skipped.
    const struct {
        const char *what;
        QByteArray head;
        QByteArray body;
        // None means the body may be saved; each other value names why it may not.
        BodyRefusal refusal;
    } cases[] = {
        {"empty", headWith("image/jpeg"), "", BodyRefusal::Empty},
        {"a JPEG", headWith("image/jpeg"), kJpeg, BodyRefusal::None},
        {"a JPEG sent as text/html", headWith("text/html; charset=utf-8"), kJpeg, BodyRefusal::None},
        {"a GIF sent as JSON", headWith("application/json"), "GIF89a\x01\x00", BodyRefusal::None},
        {"an MP4 video", headWith("video/mp4"), QByteArray("\0\0\0\x18" "ftypmp42", 12), BodyRefusal::None},
        {"an MP4 sent as text/html", headWith("text/html"), QByteArray("\0\0\0\x18" "ftypisom", 12),
         BodyRefusal::None},
        {"a QuickTime movie of the older kind sent as text/html", headWith("text/html"),
         QByteArray("\0\0\0\x08" "wide\0\0\x10\0mdat", 16), BodyRefusal::None},
        // No picture format is required: a format never seen passes unless it is a page.
        {"unknown bytes as a picture", headWith("image/x-new"), "\x01\x02\x03 whatever", BodyRefusal::None},
        {"unknown bytes without a type", headWith(""), QByteArray("\0\x01some bytes", 12), BodyRefusal::None},
        {"text without a type", headWith(""), "some bytes", BodyRefusal::Text},
        {"text declared text/plain", headWith("text/plain"), "404 Not Found", BodyRefusal::Text},
        {"text sent as a video", headWith("video/mp4"), "Access Denied\r\n", BodyRefusal::Text},
        {"text in UTF-8 sent as a picture", headWith("image/jpeg"), "\xE8\xAE\xBF\xE9\x97\xAE\xE8\xA2\xAB\xE6\x8B\x92\xE7\xBB\x9D", BodyRefusal::Text},
        {"text in GBK declared text/plain", headWith("text/plain; charset=gbk"), "\xB7\xC3\xCE\xCA\xB1\xBB\xBE\xDC\xBE\xF8", BodyRefusal::Text},
        {"high bytes that are no UTF-8", headWith(""), "\xFF\xD8pppppppp", BodyRefusal::None},
        {"binary declared text/plain", headWith("text/plain"), QByteArray("\x01\x02\x03", 3), BodyRefusal::Text},
        {"a JPEG declared text/plain", headWith("text/plain"), kJpeg, BodyRefusal::None},
        {"an SVG picture", headWith("image/svg+xml"), "<?xml version=\"1.0\"?>\n<svg xmlns=\"x\"></svg>",
         BodyRefusal::None},
        {"an SVG without a declaration", headWith(""), "<svg width=\"1\"></svg>", BodyRefusal::None},
        {"an error page", headWith("text/html"), kErrorPage, BodyRefusal::WebPage},
        {"a page sent as a picture", headWith("image/jpeg"), kErrorPage, BodyRefusal::WebPage},
        {"a page after a byte order mark and blanks", headWith("application/octet-stream"),
         "\xEF\xBB\xBF \r\n\t<!doctype HTML><p>gone", BodyRefusal::WebPage},
        {"XHTML", headWith(""), "<?xml version=\"1.0\"?>\n<html xmlns=\"x\"><body/></html>", BodyRefusal::WebPage},
        {"anything declared text/html", headWith("TEXT/HTML"), "not found", BodyRefusal::WebPage},
        {"the visitor page", headWith("text/html"), kLoginPage, BodyRefusal::LoginPage},
        {"a login page sent as a picture", headWith("image/jpeg"), kLoginPage, BodyRefusal::LoginPage},
        {"a login host after a long head", headWith("text/html"),
         "<html><head><style>" + QByteArray(20000, ' ') + "</style></head><a href=\"//passport.weibo.cn/\">",
         BodyRefusal::LoginPage},
        {"a login page in GBK", headWith("text/html; charset=gbk"),
         "<html><body>\xC7\xEB\xCF\xC8\xB5\xC7\xC2\xBC</body></html>", BodyRefusal::LoginPage},
        {"a login host in capitals", headWith("text/html"), "<html><a href=\"https://LOGIN.SINA.COM.CN/\">",
         BodyRefusal::LoginPage},
        {"a JSON error", headWith("application/json"), "{\"ok\":0,\"msg\":\"not found\"}", BodyRefusal::Json},
        {"a JSON error sent as text/html", headWith("text/html"), " {\"error\": 1}", BodyRefusal::Json},
        {"a JSON array sent as a picture", headWith("image/jpeg"), "[{\"a\":1}]", BodyRefusal::Json},
        {"anything declared JSON", headWith("application/problem+json"), "nothing", BodyRefusal::Json},
        {"JSON that asks for a login", headWith("application/json"),
         "{\"ok\":-100,\"url\":\"https://passport.weibo.com/sso/signin\"}", BodyRefusal::LoginPage},
        {"a gzip page", headWith("text/plain", "Content-Encoding: gzip\r\n"), gzipBytes(kLoginPage),
         BodyRefusal::LoginPage},
        {"a gzip picture", headWith("text/html", "Content-Encoding: gzip\r\n"), gzipBytes(kJpeg), BodyRefusal::None},
        {"a gzip empty body", headWith("image/jpeg", "Content-Encoding: gzip\r\n"), gzipBytes(""),
         BodyRefusal::Empty},
    };
    // SCOPED_TRACE adds c.what to any failure message, so the failing row can be named.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Rows marked Content-Encoding: gzip are judged on the inflated bytes. A gzipped login
        // page gives LoginPage, a gzipped JPEG passes, and an empty gzip stream gives Empty. JSON
        // that carries a login URL gives LoginPage, not Json.
        EXPECT_EQ(checkMediaBody(c.head, c.body), c.refusal);
    }
}

}  // namespace

}  // namespace pictrove
