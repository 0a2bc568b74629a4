/*
 * Runs web requests on libcurl's multi interface, driven from the frame start, so that no call
 * here waits on the network. Send builds a Transfer with the request, the answer so far and the
 * completion, and files it under a new handle. OnFrameStart lets curl move the transfers along,
 * notes which have ended, then takes those out of the map and runs their completions. Cancel and
 * the destructor drop transfers without a completion. The map owns the transfers, while curl holds
 * bare pointers into them until Release takes the easy handle away.
 */
#include "engine/online/http_client.h"

#include <curl/curl.h>

#include <map>
#include <mutex>

#include "engine/core/log.h"

namespace engine {

namespace {

// curl_global_init sets up the whole process and must come before the other curl calls, so several
// clients share one run of it.
void InitialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool WebAddress(std::string_view url) {
    auto starts = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        }
        return true;
    };
    return starts("http://") || starts("https://");
}

}  // namespace

struct HttpClient::Impl {
    struct Transfer {
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        HttpRequest request;
        HttpResponse response;
        Completion done;
        bool tooLong = false;
        // A refused transfer has no easy handle, so curl reports nothing about it and OnFrameStart
        // looks for this flag instead.
        bool refused = false;
    };

    CURLM* multi = nullptr;
    // Counts up and is not reused, so a stale handle finds nothing and 0 names no transfer.
    Handle next = 1;
    std::map<Handle, std::unique_ptr<Transfer>> transfers;

    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        // Checked before the append, which keeps the body within 8u << 20 = 8388608 bytes: with
        // 8388000 held, a chunk of 608 still fits and one of 609 ends the transfer.
        if (t->response.body.size() + bytes > MaxBodyBytes) {
            t->tooLong = true;
            return 0;  // ends the transfer with a write error
        }
        t->response.body.append(data, bytes);
        return bytes;
    }

    // The easy handle must leave the multi handle before its cleanup. The header list goes last,
    // because curl uses it in place without copying it.
    void Release(Transfer& t) {
        if (t.easy) {
            curl_multi_remove_handle(multi, t.easy);
            curl_easy_cleanup(t.easy);
            t.easy = nullptr;
        }
        if (t.headers) {
            curl_slist_free_all(t.headers);
            t.headers = nullptr;
        }
    }
};

HttpClient::HttpClient(Device& device) : device_(device), impl_(std::make_unique<Impl>()) {
    InitialiseCurlOnce();
    impl_->multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    for (auto& [handle, t] : impl_->transfers) impl_->Release(*t);
    curl_multi_cleanup(impl_->multi);
}

std::string WebForm::Encode() const {
    std::string body;
    for (const auto& [name, value] : fields_) {
        if (!body.empty()) body += '&';
        body += HttpClient::FormEscape(name) + '=' + HttpClient::FormEscape(value);
    }
    return body;
}

HttpClient& HttpClient::Of(Device& device) {
    if (HttpClient* found = device.Find<HttpClient>()) return *found;
    return device.Add<HttpClient>(device);
}

HttpClient::Handle HttpClient::Send(HttpRequest request, Completion done) {
    const Handle handle = impl_->next++;
    auto t = std::make_unique<Impl::Transfer>();
    t->request = std::move(request);
    t->done = std::move(done);
    if (!WebAddress(t->request.url)) {
        t->refused = true;
        t->response.error = "not a web address";
        impl_->transfers.emplace(handle, std::move(t));
        return handle;
    }
    CURL* easy = curl_easy_init();
    t->easy = easy;
    const HttpRequest& r = t->request;
    curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect therefore comes back as an ordinary answer, such as status 302 with no error
    // text, for which Ok() is false.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Certificates are always verified, against the request's own authority when it names one.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 makes curl require that the certificate names the host asked for.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!r.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, r.caFile.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeoutSeconds * 1000));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r.timeoutSeconds * 1000));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::Write);
    // The Transfer lives on the heap, so this address stays right when the unique_ptr moves into
    // the map below.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
    if (r.method == "POST" || r.method == "PUT") {
        // curl keeps this pointer and does not copy the body, so the request must stay unchanged
        // in its Transfer. The explicit size lets a body hold zero bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body.c_str());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
    }
    // GET is curl's default and POSTFIELDS implies POST. PUT sends its body the same way and has
    // the verb replaced here; DELETE goes out without a body.
    if (r.method != "GET" && r.method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, r.method.c_str());
    for (const auto& [name, value] : r.headers)
        t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
    if (t->headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);
    curl_multi_add_handle(impl_->multi, easy);
    impl_->transfers.emplace(handle, std::move(t));
    return handle;
}

void HttpClient::Cancel(Handle handle) {
    auto it = impl_->transfers.find(handle);
    if (it == impl_->transfers.end()) return;
    impl_->Release(*it->second);
    impl_->transfers.erase(it);
}

bool HttpClient::Pending(Handle handle) const { return impl_->transfers.count(handle) != 0; }

std::size_t HttpClient::OpenTransfers() const { return impl_->transfers.size(); }

std::string HttpClient::FormEscape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Works on bytes, so UTF-8 text is escaped byte by byte. '/' is 0x2F: the high half gives
        // '2', the low half 15 gives 'F', hence "%2F".
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
    return out;
}

void HttpClient::OnFrameStart() {
    if (impl_->transfers.empty()) return;
    int running = 0;
    curl_multi_perform(impl_->multi, &running);

    // Ended handles are gathered first and completed afterwards, since completions may change the
    // map and Release takes handles from curl while its messages are being read.
    std::vector<Handle> ended;
    for (auto& [handle, t] : impl_->transfers) {
        if (t->refused) ended.push_back(handle);
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(impl_->multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        Impl::Transfer* t = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &t);
        if (!t) continue;
        // CURLE_OK means that an answer came, whatever its status: a 404 lands here with its body
        // and no error text.
        if (message->data.result == CURLE_OK) {
            curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &t->response.status);
        } else {
            t->response.status = 0;
            // Part of an answer may already have arrived; a failed transfer does not hand it over.
            t->response.body.clear();
            t->response.error = t->tooLong ? "answer too long" : curl_easy_strerror(message->data.result);
        }
        for (auto& [handle, candidate] : impl_->transfers) {
            if (candidate.get() == t) ended.push_back(handle);
        }
    }
    for (Handle handle : ended) {
        auto it = impl_->transfers.find(handle);
        // An earlier completion in this same loop may have cancelled this one.
        if (it == impl_->transfers.end()) continue;
        std::unique_ptr<Impl::Transfer> t = std::move(it->second);
        impl_->transfers.erase(it);
        impl_->Release(*t);
        if (!t->response.error.empty()) Log::Info("web request ended: {}", t->response.error);
        // A completion may send or cancel others; the transfer is already off the books.
        if (t->done) device_.Guard("HttpClient completion", [&] { t->done(t->response); });
    }
}

}  // namespace engine
