// The browser build's page as the sandbox serves it: compressed in the coding the request
// allows, and revalidated by its tag. Real requests against the real server.
#include "tools/sandbox/ContentCoding.h"
#include "tools/sandbox/SandboxServer.h"

#include <brotli/decode.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <zlib.h>

#include <fstream>
#include <random>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using tools::ContentCoding;

// Unpacks through a 1 MiB buffer that is reused until inflate stops returning Z_OK. Input that is
// cut short ends the loop too, with an error code instead of Z_STREAM_END, so it fails the check
// below rather than looping on.
std::string Gunzip(const std::string& bytes) {
    z_stream stream{};
    // 15 is the largest window size, and adding 16 makes zlib accept a gzip wrapper only, so a
    // plain zlib or raw deflate body fails.
    EXPECT_EQ(inflateInit2(&stream, 15 + 16), Z_OK);
    std::string out(1 << 20, '\0'), whole;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(out.data());
        stream.avail_out = static_cast<uInt>(out.size());
        result = inflate(&stream, Z_NO_FLUSH);
        // avail_out is the room left over, so the difference is what this round produced.
        whole.append(out.data(), out.size() - stream.avail_out);
    }
    inflateEnd(&stream);
    EXPECT_EQ(result, Z_STREAM_END) << "not one whole gzip stream";
    EXPECT_EQ(stream.avail_in, 0u) << "bytes after the gzip stream";
    return whole;
}

// The whole input is handed over at once, so the loop goes on only while the decoder wants more
// room for output. A cut-off stream ends it asking for more input, and a damaged one ends it with
// an error; both fail the success check.
std::string Unbrotli(const std::string& bytes) {
    auto* state = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
    std::string whole;
    const auto* in = reinterpret_cast<const uint8_t*>(bytes.data());
    std::size_t inLeft = bytes.size();
    BrotliDecoderResult result = BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT;
    while (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) {
        uint8_t buffer[1 << 16];
        uint8_t* out = buffer;
        std::size_t outLeft = sizeof buffer;
        result = BrotliDecoderDecompressStream(state, &inLeft, &in, &outLeft, &out, nullptr);
        whole.append(reinterpret_cast<char*>(buffer), sizeof buffer - outLeft);
    }
    BrotliDecoderDestroyInstance(state);
    EXPECT_EQ(result, BROTLI_DECODER_RESULT_SUCCESS) << "not one whole brotli stream";
    EXPECT_EQ(inLeft, 0u) << "bytes after the brotli stream";
    return whole;
}

class PageCodingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A module-like file: repetitive enough to compress, with a random part that must
        // come through exactly.
        std::mt19937 random(31);
        // One byte in seven is random and the rest follow a cycle of 0 to 63. The fixed seed gives
        // the same 200000 bytes on each run.
        for (int i = 0; i < 200000; ++i) module += static_cast<char>(i % 7 == 0 ? random() : i % 64);
        Write("wrapling.wasm", module);
        Write("wrapling.html", "<!doctype html><title>Wrapling</title>" + std::string(4000, ' ') + "</html>");
        Write("wrapling.js", "var Module = {};\n" + std::string(3000, ';'));
        // 5000 equal bytes would shrink to almost nothing, so when this file goes out uncoded,
        // that can't be for lack of gain.
        Write("banner.png", std::string(5000, '\x89'));
        sandbox.ServePage(page.path());
        ASSERT_TRUE(sandbox.Start(0));
        // Made last, because port 0 leaves the choice of port to the system and the number is
        // known only once the server has started.
        client = std::make_unique<httplib::Client>("127.0.0.1", sandbox.port());
        client->set_decompress(false);  // the bytes as sent
    }
    void Write(const std::string& name, const std::string& bytes) {
        // Binary mode keeps newline bytes from being translated on platforms that do so; the tests
        // compare files byte for byte.
        std::ofstream(page.path() / name, std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) {
        std::ifstream in(page.path() / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    httplib::Result Get(const std::string& path, httplib::Headers headers) { return client->Get(path, headers); }

    testsupport::TempDir root, page;
    std::string module;
    // Declared after the folders, so it is built when `root` exists and destroyed before either
    // folder goes away.
    tools::SandboxServer sandbox{root.path()};
    std::unique_ptr<httplib::Client> client;
};

TEST_F(PageCodingTest, EachFileGoesOutInTheCodingTheRequestAllows) {
    struct Case {
        std::string path, acceptEncoding, encoding;
    };
    // The row with br;q=0 names brotli only to refuse it, so gzip must be chosen even though
    // brotli wins where both are allowed.
    const Case cases[] = {
        {"/wrapling.wasm", "gzip, deflate, br", "br"},
        {"/wrapling.wasm", "gzip, deflate", "gzip"},
        {"/wrapling.wasm", "br;q=0, gzip", "gzip"},
        {"/wrapling.wasm", "", ""},
        {"/wrapling.wasm", "identity", ""},
        {"/", "gzip, deflate, br", "br"},
        {"/wrapling.js", "gzip", "gzip"},
        {"/banner.png", "gzip, br", ""},  // compressed already
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + " for \"" + c.acceptEncoding + "\"");
        httplib::Headers headers;
        // An empty entry means that the header is not passed at all, rather than passed with an
        // empty value.
        if (!c.acceptEncoding.empty()) headers.emplace("Accept-Encoding", c.acceptEncoding);
        auto result = Get(c.path, headers);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200);
        EXPECT_EQ(result->get_header_value("Content-Encoding"), c.encoding);
        // Expected for uncoded answers too: a cache has to know that another Accept-Encoding may
        // bring other bytes for the same path.
        EXPECT_EQ(result->get_header_value("Vary"), "Accept-Encoding");
        EXPECT_EQ(result->get_header_value("Cache-Control"), "no-cache");
        // Decompression is off in the client, so body.size() counts the bytes as sent, which is
        // what Content-Length must state for a coded answer.
        EXPECT_EQ(result->get_header_value("Content-Length"), std::to_string(result->body.size()));
        const std::string file = Read(c.path == "/" ? "wrapling.html" : c.path.substr(1));
        const std::string sent = c.encoding == "br"     ? Unbrotli(result->body)
                                 : c.encoding == "gzip" ? Gunzip(result->body)
                                                        : result->body;
        EXPECT_EQ(sent, file);
        if (!c.encoding.empty()) {
            // For the module this means fewer than 100000 bytes out of 200000.
            EXPECT_LT(result->body.size(), file.size() / 2);
        }
    }
    EXPECT_EQ(Get("/wrapling.wasm", {})->get_header_value("Content-Type"), "application/wasm");
}

TEST_F(PageCodingTest, AnUnchangedFileIsAnsweredByItsTagAndAChangedOneAfresh) {
    const auto first = Get("/wrapling.wasm", {{"Accept-Encoding", "br"}});
    ASSERT_TRUE(first);
    const std::string tag = first->get_header_value("ETag");
    ASSERT_FALSE(tag.empty());
    // If the codings shared a tag, a client holding the gzip bytes could be told that they still
    // stand for the brotli answer.
    EXPECT_NE(tag, Get("/wrapling.wasm", {{"Accept-Encoding", "gzip"}})->get_header_value("ETag"))
        << "each coding is its own representation";

    // If-None-Match may list several tags. The matching one comes second, so comparing the header
    // as a whole, or only its first tag, would fail here.
    const auto again = Get("/wrapling.wasm", {{"Accept-Encoding", "br"}, {"If-None-Match", "\"other\", " + tag}});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 304);
    EXPECT_TRUE(again->body.empty());

    // A rebuild: a new size and time.
    Write("wrapling.wasm", module + "rebuilt");
    // Moves the write time two seconds on, so it differs from the first one even on a file system
    // that keeps coarse times.
    fs::last_write_time(page.path() / "wrapling.wasm", fs::last_write_time(page.path() / "wrapling.wasm") + std::chrono::seconds(2));
    const auto rebuilt = Get("/wrapling.wasm", {{"Accept-Encoding", "br"}, {"If-None-Match", tag}});
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rebuilt->status, 200);
    EXPECT_NE(rebuilt->get_header_value("ETag"), tag);
    EXPECT_EQ(Unbrotli(rebuilt->body), module + "rebuilt");
}

TEST_F(PageCodingTest, TheSandboxFolderIsServedAsItWas) {
    std::ofstream(root.path() / "config.txt") << std::string(3000, 'x');
    const auto result = Get("/config.txt", {});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->body, std::string(3000, 'x'));
    // The missing tag shows that the page's handling doesn't extend to files of the sandbox
    // folder, though one server answers for both.
    EXPECT_FALSE(result->has_header("ETag"));
}

TEST(ContentCodingTest, TheBestAcceptedCodingIsChosen) {
    // The highest q wins and brotli wins a tie; q=0 rules a coding out, and a q that isn't a
    // number does so as well. Names match in any case, x-gzip counts as gzip, and a star covers
    // codings not named: in "*;q=0.5, br;q=0" brotli is refused and gzip takes the 0.5.
    const std::pair<std::string, ContentCoding> cases[] = {
        {"gzip, deflate, br", ContentCoding::Brotli},
        {"BR", ContentCoding::Brotli},
        {"gzip;q=1.0, br;q=0.5", ContentCoding::Gzip},
        {"br;q=0.8, gzip;q=0.8", ContentCoding::Brotli},
        {"br;q=0, gzip;q=0.001", ContentCoding::Gzip},
        {"gzip;q=0", ContentCoding::Identity},
        {"*", ContentCoding::Brotli},
        {"*;q=0.5, br;q=0", ContentCoding::Gzip},
        {"deflate, identity", ContentCoding::Identity},
        {"", ContentCoding::Identity},
        {" x-gzip ; q=0.7 ", ContentCoding::Gzip},
        {"gzip;q=abc", ContentCoding::Identity},
    };
    for (const auto& [header, coding] : cases) EXPECT_EQ(tools::ChooseCoding(header), coding) << header;
}

}  // namespace
