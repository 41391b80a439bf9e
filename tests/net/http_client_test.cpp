#include "net/http_client.h"

#include "support/publisher_stub.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <streambuf>
#include <thread>

namespace dorvanta {
namespace {

using test::PublisherStub;
using namespace std::chrono_literals;

// Sets (or clears) an environment variable for one test and restores it after.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        Set(name, value);
    }
    ~ScopedEnvironment() { Set(name_.c_str(), old_ ? old_->c_str() : nullptr); }

private:
    static void Set(const char* name, const char* value)
    {
#ifdef _WIN32
        _putenv_s(name, value ? value : "");
#else
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
#endif
    }

    std::string name_;
    std::optional<std::string> old_;
};

std::string AllByteValues()
{
    std::string bytes;
    for (int round = 0; round < 3; ++round) {
        for (int value = 0; value < 256; ++value) {
            bytes += static_cast<char>(value);
        }
    }
    return bytes + std::string(5, '\0') + "\r\n\r\n";
}

// Accepts `capacity` bytes, then refuses, as a full disk would.
class FullDiskBuffer : public std::streambuf
{
public:
    explicit FullDiskBuffer(std::size_t capacity) : capacity_(capacity) {}
    std::size_t written = 0;

protected:
    std::streamsize xsputn(const char*, std::streamsize count) override
    {
        const auto accepted =
            std::min<std::streamsize>(count, static_cast<std::streamsize>(capacity_ - written));
        written += static_cast<std::size_t>(accepted);
        return accepted;
    }
    int_type overflow(int_type c) override
    {
        if (written == capacity_) {
            return traits_type::eof();
        }
        ++written;
        return traits_type::not_eof(c);
    }

private:
    std::size_t capacity_;
};

HttpOptions ShortTimeouts()
{
    HttpOptions options;
    options.connectTimeout = 5s;
    options.lowSpeedWindow = 5s;
    return options;
}

TEST(HttpClient, SendsOnlyTheProgramsHeadersOverHttp11)
{
    PublisherStub stub;
    stub.SetManifest("!1;a.htm;http://x/a.htm\r\n");
    auto client = MakeCurlHttpClient(ShortTimeouts());

    EXPECT_EQ(client->Get(stub.BaseUrl() + "/ro/update.txt"), "!1;a.htm;http://x/a.htm\r\n");

    const auto requests = stub.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& request = requests[0];
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.version, "HTTP/1.1");
    EXPECT_EQ(request.target, "/ro/update.txt");
    EXPECT_EQ(request.Header("Accept"), "text/html, */*");
    EXPECT_EQ(request.Header("User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");
    // Nothing else: no compression, no authentication, no proxy headers, no body.
    std::vector<std::string> names;
    for (const auto& header : request.headers) {
        names.push_back(header.first);
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Accept", "Host", "User-Agent"}));
}

TEST(HttpClient, IgnoresProxyEnvironmentVariables)
{
    PublisherStub stub;
    PublisherStub proxy;
    stub.SetFile("/a.txt", "direct");
    const std::string proxyUrl = proxy.BaseUrl();
    ScopedEnvironment http("http_proxy", proxyUrl.c_str());
    ScopedEnvironment upper("HTTP_PROXY", proxyUrl.c_str());
    ScopedEnvironment all("ALL_PROXY", proxyUrl.c_str());
    ScopedEnvironment allLower("all_proxy", proxyUrl.c_str());
    ScopedEnvironment noProxy("no_proxy", nullptr);
    ScopedEnvironment noProxyUpper("NO_PROXY", nullptr);
    auto client = MakeCurlHttpClient(ShortTimeouts());

    EXPECT_EQ(client->Get(stub.BaseUrl() + "/a.txt"), "direct");
    EXPECT_TRUE(proxy.Requests().empty());
    EXPECT_EQ(stub.Requests().size(), 1u);
}

TEST(HttpClient, ReturnsTheBodyByteForByteAsTextAndIntoAStream)
{
    PublisherStub stub;
    const std::string bytes = AllByteValues();
    std::string large;
    for (std::uint32_t i = 0; i < 300'000; ++i) {
        large += static_cast<char>((i * 7919u) >> 3);
    }
    stub.SetFile("/files/all.bin", bytes);
    stub.SetFile("/files/large.bin", large);
    stub.SetFile("/files/empty.txt", "");
    test::TempDir dir;
    auto client = MakeCurlHttpClient(ShortTimeouts());

    EXPECT_EQ(client->Get(stub.BaseUrl() + "/files/all.bin"), bytes);
    EXPECT_EQ(client->Get(stub.BaseUrl() + "/files/empty.txt"), "");
    {
        std::ofstream file(dir / "large.bin", std::ios::binary);
        client->GetToStream(stub.BaseUrl() + "/files/large.bin", file);
    }
    EXPECT_EQ(test::ReadBytes(dir / "large.bin"), large);
    std::ostringstream text;
    client->GetToStream(stub.BaseUrl() + "/files/all.bin", text);
    EXPECT_EQ(text.str(), bytes);
}

TEST(HttpClient, EscapesWhatCannotStandInARequestLine)
{
    EXPECT_EQ(EscapeRequestUrl("http://h/ro/select_o.php?option=one&id= 42"),
              "http://h/ro/select_o.php?option=one&id=%2042");
    EXPECT_EQ(EscapeRequestUrl("/a\tb\x7f\xe3\"<>\\^`{|}"), "/a%09b%7F%E3%22%3C%3E%5C%5E%60%7B%7C%7D");
    // Valid escapes and reserved characters keep their meaning; a stray "%" does not start one.
    EXPECT_EQ(EscapeRequestUrl("/p%20q?a=1&b=%zz#f;x:@!$'()*+,"), "/p%20q?a=1&b=%25zz#f;x:@!$'()*+,");
    EXPECT_EQ(EscapeRequestUrl("/50%"), "/50%25");
    EXPECT_EQ(EscapeRequestUrl("/5%4"), "/5%254");

    PublisherStub stub;
    stub.SetAd(" 42", "ad with a space");
    stub.SetAd("\xe3\xee", "ad with cp1250 letters");
    auto client = MakeCurlHttpClient(ShortTimeouts());
    EXPECT_EQ(client->Get(stub.BaseUrl() + "/ro/select_o.php?option=one&id= 42"), "ad with a space");
    EXPECT_EQ(client->Get(stub.BaseUrl() + "/ro/select_o.php?option=one&id=\xe3\xee"),
              "ad with cp1250 letters");
    const auto requests = stub.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].query, "option=one&id=%2042");
    EXPECT_EQ(requests[0].decodedTarget, "/ro/select_o.php?option=one&id= 42");
    EXPECT_EQ(requests[1].query, "option=one&id=%E3%EE");
}

TEST(HttpClient, ReportsEveryKindOfFailedAnswerAsHttpError)
{
    PublisherStub stub;
    stub.SetFile("/ok.txt", "fine");
    stub.SetFile("/broken.txt", std::string(10'000, 'b'));
    stub.SetFile("/error.txt", "an error page");
    stub.SetFault("/error.txt", PublisherStub::Fault::Status500);
    stub.SetFault("/broken.txt", PublisherStub::Fault::DropMidBody);
    auto client = MakeCurlHttpClient(ShortTimeouts());

    try {
        client->Get(stub.BaseUrl() + "/error.txt");
        ADD_FAILURE() << "status 500 was taken for success";
    } catch (const HttpError& error) {
        EXPECT_NE(std::string(error.what()).find("500"), std::string::npos) << error.what();
    }
    // An error page never reaches the caller's file.
    std::ostringstream out;
    EXPECT_THROW(client->GetToStream(stub.BaseUrl() + "/error.txt", out), HttpError);
    EXPECT_EQ(out.str(), "");

    EXPECT_THROW(client->Get(stub.BaseUrl() + "/missing.txt"), HttpError);
    EXPECT_THROW(client->Get(stub.BaseUrl() + "/broken.txt"), HttpError);
    std::ostringstream partial;
    EXPECT_THROW(client->GetToStream(stub.BaseUrl() + "/broken.txt", partial), HttpError);
    EXPECT_LT(partial.str().size(), 10'000u);

    // Garbage is still a successful answer: the body comes back as it is.
    stub.SetFault("/ok.txt", PublisherStub::Fault::Garbage);
    EXPECT_EQ(client->Get(stub.BaseUrl() + "/ok.txt"), PublisherStub::GarbageBody());

    // After all that the same client still works.
    stub.SetFault("/ok.txt", PublisherStub::Fault::None);
    EXPECT_EQ(client->Get(stub.BaseUrl() + "/ok.txt"), "fine");
}

TEST(HttpClient, FailsWhenNoServerListens)
{
    std::string url;
    {
        PublisherStub gone;
        url = gone.BaseUrl() + "/ro/update.txt";
    }
    auto client = MakeCurlHttpClient(ShortTimeouts());
    EXPECT_THROW(client->Get(url), HttpError);
    EXPECT_FALSE(client->Connected());
}

TEST(HttpClient, RefusesAddressesItMustNotFetch)
{
    PublisherStub stub;
    stub.SetFile("/a.txt", "a");
    test::TempDir dir;
    test::WriteBytes(dir / "secret.txt", "local file");
    auto client = MakeCurlHttpClient(ShortTimeouts());

    EXPECT_THROW(client->Get("file://" + (dir / "secret.txt").string()), HttpError);
    EXPECT_THROW(client->Get("http://user:password@127.0.0.1:" + std::to_string(stub.Port()) + "/a.txt"),
                 HttpError);
    EXPECT_TRUE(stub.Requests().empty());
}

TEST(HttpClient, EnforcesTheBodyLimit)
{
    PublisherStub stub;
    stub.SetFile("/hundred.txt", std::string(100, 'h'));
    stub.SetFile("/more.txt", std::string(101, 'm'));
    HttpOptions options = ShortTimeouts();
    options.maxBodyBytes = 100;
    auto client = MakeCurlHttpClient(options);

    EXPECT_EQ(client->Get(stub.BaseUrl() + "/hundred.txt").size(), 100u);
    EXPECT_THROW(client->Get(stub.BaseUrl() + "/more.txt"), HttpError);
    std::ostringstream out;
    EXPECT_THROW(client->GetToStream(stub.BaseUrl() + "/more.txt", out), HttpError);
    EXPECT_EQ(out.str(), "");

    // Without a Content-Length the limit is counted while the body arrives.
    stub.SetFault("/", PublisherStub::Fault::Chunked);
    EXPECT_EQ(client->Get(stub.BaseUrl() + "/hundred.txt"), std::string(100, 'h'));
    EXPECT_THROW(client->GetToStream(stub.BaseUrl() + "/more.txt", out), HttpError);
    EXPECT_LE(out.str().size(), 100u);
}

TEST(HttpClient, FailsWhenTheStreamCannotBeWritten)
{
    PublisherStub stub;
    stub.SetFile("/big.bin", std::string(200'000, 'z'));
    auto client = MakeCurlHttpClient(ShortTimeouts());

    FullDiskBuffer full(1000);
    std::ostream fullStream(&full);
    EXPECT_THROW(client->GetToStream(stub.BaseUrl() + "/big.bin", fullStream), HttpError);
    EXPECT_EQ(full.written, 1000u);

    std::ostringstream alreadyFailed;
    alreadyFailed.setstate(std::ios::failbit);
    EXPECT_THROW(client->GetToStream(stub.BaseUrl() + "/big.bin", alreadyFailed), HttpError);
}

TEST(HttpClient, CallsTheIdleCallbackWhileWaiting)
{
    PublisherStub stub;
    stub.SetManifest("worth the wait");
    stub.SetFault("/ro/update.txt", PublisherStub::Fault::Slow, 600ms);
    std::vector<std::chrono::steady_clock::time_point> calls;
    HttpOptions options = ShortTimeouts();
    options.idle = [&calls] { calls.push_back(std::chrono::steady_clock::now()); };
    auto client = MakeCurlHttpClient(options);

    EXPECT_EQ(client->Get(stub.BaseUrl() + "/ro/update.txt"), "worth the wait");

    // Slices of 10 ms give about 60 calls; fewer than 12 means the wait was not sliced.
    ASSERT_GE(calls.size(), 12u);
    std::chrono::steady_clock::duration longestGap{};
    for (std::size_t i = 1; i < calls.size(); ++i) {
        longestGap = std::max(longestGap, calls[i] - calls[i - 1]);
    }
    EXPECT_LT(longestGap, 250ms);
}

TEST(HttpClient, IdleCallbackCanNeitherNestRequestsNorBreakTheClient)
{
    PublisherStub stub;
    stub.SetFile("/slow.txt", "slow");
    stub.SetFile("/other.txt", "other");
    stub.SetFault("/slow.txt", PublisherStub::Fault::Slow, 200ms);
    HttpClient* self = nullptr;
    int nestedFailures = 0;
    bool throwFromIdle = false;
    HttpOptions options = ShortTimeouts();
    options.idle = [&] {
        if (throwFromIdle) {
            throw std::runtime_error("window closed");
        }
        try {
            self->Get(stub.BaseUrl() + "/other.txt");
        } catch (const HttpError&) {
            ++nestedFailures;
        }
    };
    auto client = MakeCurlHttpClient(options);
    self = client.get();

    EXPECT_EQ(client->Get(stub.BaseUrl() + "/slow.txt"), "slow");
    EXPECT_GT(nestedFailures, 0);
    for (const auto& request : stub.Requests()) {
        EXPECT_EQ(request.path, "/slow.txt");
    }

    throwFromIdle = true;
    EXPECT_THROW(client->Get(stub.BaseUrl() + "/slow.txt"), std::runtime_error);
    throwFromIdle = false;
    stub.SetFault("/slow.txt", PublisherStub::Fault::None);
    EXPECT_EQ(client->Get(stub.BaseUrl() + "/slow.txt"), "slow");
}

TEST(HttpClient, TellsWhetherAConnectionIsStillOpen)
{
    auto stub = std::make_unique<PublisherStub>();
    stub->SetFile("/a.txt", "a");
    auto client = MakeCurlHttpClient(ShortTimeouts());
    EXPECT_FALSE(client->Connected());

    client->Get(stub->BaseUrl() + "/a.txt");
    EXPECT_TRUE(client->Connected());
    client->Get(stub->BaseUrl() + "/a.txt");
    EXPECT_TRUE(client->Connected());
    client->Disconnect();
    EXPECT_FALSE(client->Connected());
    client->Disconnect(); // closing twice is harmless
    client->Get(stub->BaseUrl() + "/a.txt");
    auto requests = stub->Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].remotePort, requests[1].remotePort) << "the connection was not kept alive";
    EXPECT_NE(requests[1].remotePort, requests[2].remotePort) << "Disconnect did not close the connection";

    stub->SetCloseConnections(true);
    client->Get(stub->BaseUrl() + "/a.txt");
    EXPECT_FALSE(client->Connected());

    // A kept-alive connection that the server closes later is no longer reported open.
    stub->SetCloseConnections(false);
    client->Get(stub->BaseUrl() + "/a.txt");
    EXPECT_TRUE(client->Connected());
    stub.reset();
    for (int i = 0; i < 200 && client->Connected(); ++i) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_FALSE(client->Connected());

    // A failed request leaves no connection behind either.
    EXPECT_THROW(client->Get("http://127.0.0.1:1/a.txt"), HttpError);
    EXPECT_FALSE(client->Connected());
}

TEST(HttpClient, ServerBaseAddressPrecedence)
{
    {
        ScopedEnvironment unset("DORVANTA_SERVER", nullptr);
        EXPECT_EQ(ServerBaseAddress(), "http://www.dorvanta.ro");
        EXPECT_EQ(ServerBaseAddress("http://127.0.0.1:8080/"), "http://127.0.0.1:8080");
    }
    {
        ScopedEnvironment empty("DORVANTA_SERVER", "");
        EXPECT_EQ(ServerBaseAddress(), "http://www.dorvanta.ro");
    }
    {
        ScopedEnvironment set("DORVANTA_SERVER", "http://mirror.example//");
        EXPECT_EQ(ServerBaseAddress(), "http://mirror.example");
        EXPECT_EQ(ServerBaseAddress("http://option.example"), "http://option.example");
    }
}

} // namespace
} // namespace dorvanta
