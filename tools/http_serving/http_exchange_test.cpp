/*
 * Checks the reader against an in-memory stream and the answer builder against exact texts.
 * PieceStream decides how the bytes are cut, and ReadAll drives a reader over it until an outcome
 * other than a request appears. The tests then look at the collected outcomes, so no socket or
 * real waiting is involved.
 */
#include "tools/http_serving/http_exchange.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace tools::http_serving {
namespace {

using Outcome = RequestReader::Outcome;
using ::testing::ElementsAre;

// Hands out the given pieces one read at a time, then the end of the stream.
class PieceStream final : public ByteStream {
public:
    explicit PieceStream(std::vector<std::string> pieces) : pieces_(pieces.begin(), pieces.end()) {}
    bool Stopping() const override { return false; }
    bool Write(std::string_view data) override {
        written += data;
        return true;
    }
    // Adds one piece per call and ignores the timeout. Running out of pieces returns false, which
    // the reader takes as the end of the connection.
    bool ReadMore(std::string& buffer, std::chrono::milliseconds) override {
        if (pieces_.empty()) return false;
        buffer += pieces_.front();
        pieces_.pop_front();
        return true;
    }
    bool Readable(std::chrono::milliseconds) const override { return !pieces_.empty(); }
    std::string written;

private:
    std::deque<std::string> pieces_;
};

struct Read {
    Outcome outcome;
    Request request;
};

// The outcome that stops the loop is stored as well, so the result is never empty and its last
// entry tells why reading ended.
std::vector<Read> ReadAll(std::vector<std::string> pieces) {
    PieceStream stream(std::move(pieces));
    RequestReader reader(stream, std::chrono::seconds(1));
    std::vector<Read> reads;
    for (;;) {
        Read read;
        read.outcome = reader.Next(read.request);
        reads.push_back(read);
        if (read.outcome != Outcome::Request) return reads;
    }
}

TEST(RequestReaderTest, ReadsPipelinedRequestsWhateverTheCutsOfTheBytes) {
    const std::string two =
        "POST /api/x?y=1 HTTP/1.1\r\nHost: a\r\nContent-Length: 5\r\nX-A:  one \r\nx-a: two\r\n\r\nhello"
        "GET /b HTTP/1.1\r\n\r\n";
    // Whole, and cut into single bytes.
    std::vector<std::string> bytes;
    // Single bytes also split the blank line after the head and the body, so the reader must join
    // them over many reads.
    for (char c : two) bytes.emplace_back(1, c);
    for (const std::vector<std::string>& pieces : {std::vector<std::string>{two}, bytes}) {
        const std::vector<Read> reads = ReadAll(pieces);
        // Two requests, then the end that comes when the pieces run out.
        ASSERT_EQ(reads.size(), 3u);
        EXPECT_EQ(reads[0].outcome, Outcome::Request);
        EXPECT_EQ(reads[0].request.method, "POST");
        EXPECT_EQ(reads[0].request.target, "/api/x?y=1");
        EXPECT_EQ(reads[0].request.Path(), "/api/x");
        EXPECT_EQ(reads[0].request.body, "hello");
        // The two headers differ in case and in the blanks around their values, yet both are
        // found, trimmed and in the order sent.
        EXPECT_THAT(reads[0].request.Values("X-a"), ElementsAre("one", "two"));
        EXPECT_FALSE(reads[0].request.CloseAfter());
        EXPECT_EQ(reads[1].request.target, "/b");
        // No Content-Length means an empty body, and the five bytes of "hello" must not leak into
        // this request.
        EXPECT_EQ(reads[1].request.body, "");
        EXPECT_EQ(reads[2].outcome, Outcome::End);
    }
}

TEST(RequestReaderTest, TellsWhatEndsTheConnection) {
    struct Case {
        const char* what;
        std::string bytes;
        Outcome outcome;
        bool closeAfter;
    };
    // The value "Close" is capitalised on purpose, as it must match without case. In the body cut
    // short, 9 bytes are announced and 3 arrive. For outcomes other than Request, `closeAfter` is
    // not checked.
    const std::vector<Case> cases = {
        {"HTTP/1.0", "GET / HTTP/1.0\r\n\r\n", Outcome::Request, true},
        {"Connection: close", "GET / HTTP/1.1\r\nConnection: Close\r\n\r\n", Outcome::Request, true},
        {"a chunked body", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", Outcome::Unsupported, false},
        {"an unreadable length", "POST / HTTP/1.1\r\nContent-Length: x\r\n\r\n", Outcome::Unsupported, false},
        {"an oversized body", "POST / HTTP/1.1\r\nContent-Length: 999999999\r\n\r\n", Outcome::Unsupported, false},
        {"a body cut short", "POST / HTTP/1.1\r\nContent-Length: 9\r\n\r\nabc", Outcome::End, false},
        {"a request line without version", "GET\r\n\r\n", Outcome::End, false},
        {"a head never ended", "GET / HTTP/1.1\r\n", Outcome::End, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Read> reads = ReadAll({c.bytes});
        // Only the first outcome counts here; a case that yields a request is followed by an end.
        EXPECT_EQ(reads[0].outcome, c.outcome);
        if (c.outcome == Outcome::Request) {
            EXPECT_EQ(reads[0].request.CloseAfter(), c.closeAfter);
        }
    }
}

TEST(AnswerTextTest, SizesTheBodyUnlessAHeaderDoes) {
    // The body "{}" has two bytes, so a length of 2 is added after the given header.
    EXPECT_EQ(AnswerText(404, {{"KLD-Version", "1.2.0"}}, "{}"),
              "HTTP/1.1 404 Not Found\r\nKLD-Version: 1.2.0\r\nContent-Length: 2\r\n\r\n{}");
    // The lower-case header still counts as a length, so its 7 stays although the body is empty.
    // Code 299 has no phrase and falls back to "Status".
    EXPECT_EQ(AnswerText(299, {{"content-length", "7"}}, ""), "HTTP/1.1 299 Status\r\ncontent-length: 7\r\n\r\n");
}

}  // namespace
}  // namespace tools::http_serving
